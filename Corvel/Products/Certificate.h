#pragma once

#include <string>

#include "Corvel/Common/Codecs.h"

namespace corvel {

// A product's certificate document; `url` is the document's address as the server gives it.
struct Certificate {
    std::string title;
    std::string url;

    static MappingResult<Certificate> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
