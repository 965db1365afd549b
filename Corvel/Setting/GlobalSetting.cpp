/*
 * Reads the global settings from JSON and writes them back through one field table, so that stored
 * settings read again under the same keys. Only the sync date, the regions and the messages can
 * fail the settings. Renaming one of those keys would make settings stored earlier unreadable.
 */
#include "Corvel/Setting/GlobalSetting.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& globalSettingMapping() {
    // With defaulted(emptyValue) a text that does not read becomes empty, so users of
    // passwordComplexity or pdaId cannot tell a bad value from an empty one. JSON keys are
    // case-sensitive: "InfoPartition1" keeps its capital although the member starts with a small
    // letter.
    static const auto declaration = mapping<GlobalSetting>(                                          //
        field(&GlobalSetting::lastSyncDate, "lastSyncDate", required),                               //
        field(&GlobalSetting::pdaId, "pdaId", defaulted(emptyValue)),                                //
        field(&GlobalSetting::serviceTerms, "serviceTerms", defaulted(emptyValue)),                  //
        field(&GlobalSetting::privacyPolicy, "privacyPolicy", defaulted(emptyValue)),                //
        field(&GlobalSetting::availableRegions, "availableRegions", required),                       //
        field(&GlobalSetting::uiMessages, "uiMessages", required),                                   //
        field(&GlobalSetting::passwordComplexity, "passwordComplexity", defaulted(emptyValue)),      //
        field(&GlobalSetting::promotionIcon, "promotionIcon", optional),                             //
        field(&GlobalSetting::fileFragmentSize, "fileTransferSettings.fileFragmentSize", optional),  //
        field(&GlobalSetting::logo, "logo", optional),                                               //
        field(&GlobalSetting::infoPartition1, "InfoPartition1", optional),                           //
        field(&GlobalSetting::infoPartition2, "InfoPartition2", optional));
    return declaration;
}

}  // namespace

MappingResult<GlobalSetting> GlobalSetting::fromJson(const Json& object) {
    return globalSettingMapping().read(object);
}

Json GlobalSetting::toJson(const WriteOptions& options) const {
    return globalSettingMapping().write(*this, options);
}

}  // namespace corvel
