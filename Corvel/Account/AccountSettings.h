#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Corvel/Common/Codecs.h"

namespace corvel {

// The account's settings as the server answers them.
struct AccountSettings {
    std::int64_t lastSyncDate = 0;
    std::string accountId;
    std::optional<std::string> pdaId{};

    static MappingResult<AccountSettings> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;

    friend bool operator==(const AccountSettings&, const AccountSettings&) = default;
};

}  // namespace corvel
