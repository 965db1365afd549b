#pragma once

#include <cstdint>
#include <string>

#include "Corvel/Common/Codecs.h"

namespace corvel {

// The server's answer when a confirmation by one-time code starts. `sessionId` goes back in the matching end
// request; `ttl` is the number of seconds before a new code may be asked for.
struct SessionInfo {
    std::string sessionId;
    std::string message;
    std::int64_t ttl = 0;

    static MappingResult<SessionInfo> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
