#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Corvel/Common/Codecs.h"

namespace corvel {

// One of the supplier's promotions; only ever made by reading the server's answer. `endDate` is in seconds since
// 1970; `image` (the list's picture) and `images` (the card's pictures, in display order) are relative paths.
struct Promotion {
    std::string id;
    std::string title;
    std::optional<std::string> shortDescription;
    std::optional<std::string> description;
    std::optional<double> endDate;
    std::optional<std::string> image;
    std::optional<std::vector<std::string>> images;

    static MappingResult<Promotion> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;

    // Texts compare by Unicode canonical equivalence: "é" as one code point equals "e" with a combining accent.
    friend bool operator==(const Promotion& a, const Promotion& b);
};

}  // namespace corvel
