#pragma once

#include <optional>
#include <string>

#include "Corvel/Common/Json.h"

namespace corvel {

// New account data: names always sent (an empty text stays an empty string), the region only when chosen.
struct SaveAccountDataParams {
    std::string firstName;
    std::string lastName;
    std::string patronymic;
    std::optional<std::string> regionId{};

    Json encode() const;
};

}  // namespace corvel
