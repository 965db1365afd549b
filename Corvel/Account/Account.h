#pragma once

#include <optional>
#include <string>

#include "Corvel/Account/Region.h"
#include "Corvel/Common/Codecs.h"

namespace corvel {

// The account data of the signed-in customer. Read from the server it always has a region; a copy made after the
// customer saves new data may have none.
struct Account {
    std::string login;
    std::optional<std::string> email{};
    std::string firstName;
    std::optional<std::string> lastName{};
    std::optional<std::string> patronymic{};
    std::optional<Region> region{};
    std::optional<bool> isTester{};

    static MappingResult<Account> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
