#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Corvel/Common/Codecs.h"
#include "Corvel/Setting/SettingRegion.h"

namespace corvel {

// The server's global settings: the localisation table, the regions to choose from, the documents' names, the
// password rule and the download chunk size. Stored as JSON text and read back the same.
struct GlobalSetting {
    std::int64_t lastSyncDate = 0;
    std::string pdaId;
    std::string serviceTerms;
    std::string privacyPolicy;
    std::vector<SettingRegion> availableRegions{};
    std::map<std::string, std::string> uiMessages{};
    // A regular expression that a new password must match.
    std::string passwordComplexity;
    std::optional<std::string> promotionIcon{};
    // Bytes per chunk of a file download.
    std::optional<std::int64_t> fileFragmentSize{};
    std::optional<std::string> logo{};
    std::optional<std::string> infoPartition1{};
    std::optional<std::string> infoPartition2{};

    static MappingResult<GlobalSetting> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
