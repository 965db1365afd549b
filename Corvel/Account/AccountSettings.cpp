/*
 * Reads AccountSettings from JSON and writes it back, with one static table behind both calls.
 */
#include "Corvel/Account/AccountSettings.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& accountSettingsMapping() {
    // lastSyncDate is a 64-bit signed field, so an unsigned JSON number above INT64_MAX does not
    // read.
    static const auto declaration = mapping<AccountSettings>(             //
        field(&AccountSettings::lastSyncDate, "lastSyncDate", required),  //
        field(&AccountSettings::accountId, "accountId", required),        //
        field(&AccountSettings::pdaId, "pdaId", strictOptional));
    return declaration;
}

}  // namespace

MappingResult<AccountSettings> AccountSettings::fromJson(const Json& object) {
    return accountSettingsMapping().read(object);
}

Json AccountSettings::toJson(const WriteOptions& options) const {
    return accountSettingsMapping().write(*this, options);
}

}  // namespace corvel
