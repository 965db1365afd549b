#pragma once

#include <optional>
#include <string>

#include "Corvel/Common/Codecs.h"

namespace corvel {

// A person who may place requests under the customer's contract; `isLoggedUser` marks the signed-in customer.
// `title` and `isLoggedUser` may change after construction.
struct Applicant {
    std::string id;
    std::optional<std::string> title{};
    bool isLoggedUser = false;

    static MappingResult<Applicant> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
