#pragma once

#include <string>

#include "Corvel/Common/Codecs.h"

namespace corvel {

// The country that the server reports for the client.
struct CountryCodeResponce {
    std::string countryCode;

    static MappingResult<CountryCodeResponce> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
