#pragma once

#include <string>
#include <vector>

#include "Corvel/Common/Codecs.h"
#include "Corvel/Contact/Office.h"

namespace corvel {

// A titled group of offices on the contacts screen.
struct Contact {
    std::string id;
    std::string title;
    std::vector<Office> offices{};

    static MappingResult<Contact> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
