#pragma once

#include <string>

#include "Corvel/Common/Codecs.h"

namespace corvel {

// A contract of the customer with the supplier; requests are made under the current one, stored as JSON text.
struct Contract {
    std::string id;
    std::string title;
    std::string number;

    static MappingResult<Contract> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;

    friend bool operator==(const Contract&, const Contract&) = default;
};

}  // namespace corvel
