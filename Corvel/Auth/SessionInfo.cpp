/*
 * Maps SessionInfo to and from JSON through one table in which each field is required.
 */
#include "Corvel/Auth/SessionInfo.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& sessionInfoMapping() {
    // ttl goes through the integer codec: 60.0 reads as 60, while 60.5 and "60" do not read.
    static const auto declaration = mapping<SessionInfo>(       //
        field(&SessionInfo::sessionId, "sessionId", required),  //
        field(&SessionInfo::message, "message", required),      //
        field(&SessionInfo::ttl, "ttl", required));
    return declaration;
}

}  // namespace

MappingResult<SessionInfo> SessionInfo::fromJson(const Json& object) {
    return sessionInfoMapping().read(object);
}

Json SessionInfo::toJson(const WriteOptions& options) const {
    return sessionInfoMapping().write(*this, options);
}

}  // namespace corvel
