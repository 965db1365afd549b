/*
 * Pins the reading and writing of the global settings and of the small records around them, the
 * encoding of the settings request and the strings of the file transfer ways. For the settings,
 * one helper builds the smallest answer with a case's changes, a second turns it into input text,
 * and a third builds the expected writing. Input and writing need separate helpers because four
 * texts default to empty and are written even when the answer lacks them. Each test builds its own
 * data, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "Corvel/API/APIParams/FileTransferWay.h"
#include "Corvel/API/APIResponce/CountryCodeResponce.h"
#include "Corvel/Setting/GetGlobalSettingsParams.h"
#include "Corvel/Setting/GlobalSetting.h"
#include "Corvel/Setting/PDAModel.h"
#include "Corvel/Setting/SettingRegion.h"
#include "Corvel/tests/RecordCases.h"

namespace corvel {
namespace {

using testing::expectReadings;
using testing::expectRoundTrip;
using testing::failsAt;
using testing::json;
using testing::reads;

// The smallest settings answer that reads; each case adds or replaces members.
Json settingsWith(std::string_view extra) {
    // These three keys are required: leaving one out fails the reading, as the cases below show.
    Json settings = json(R"({"lastSyncDate":1614942420,"availableRegions":[],"uiMessages":{}})");
    // Replaces top-level members whole, so a case that gives "availableRegions" or "uiMessages"
    // swaps out the empty one.
    settings.update(json(extra));
    return settings;
}

// ReadCase holds its input as text. The test that calls GlobalSetting::fromJson directly uses
// settingsWith instead.
std::string settingsText(std::string_view extra) {
    return jsonText(settingsWith(extra));
}

// What the smallest answer writes back: the defaulted texts are always written.
std::string writtenSettings(std::string_view extra) {
    Json written =
        json(R"({"lastSyncDate":1614942420,"pdaId":"","serviceTerms":"","privacyPolicy":"","passwordComplexity":"",)"
             R"("availableRegions":[],"uiMessages":{}})");
    // Applied after the defaults so that a case's own value wins: {"pdaId":"p1"} replaces the
    // empty "pdaId" and leaves the other three texts empty.
    written.update(json(extra));
    return jsonText(written);
}

// Three degrees of strictness meet in this record. The four defaulted texts fall back to empty on
// a value of another type, and the optional members are dropped, but a required member that does
// not read fails the whole answer. A single message that is not a text, or a single region that
// does not read, is enough for that, and the key reported is the outer one.
TEST(GlobalSettingTest, Readings) {
    // The fragment size sits inside "fileTransferSettings" and is all that is kept of it: "way" is
    // not written back. A size given as text is not converted, so the whole member disappears from
    // the writing. Keys match by case, so "infoPartition1" is ignored while "InfoPartition2" is
    // read.
    expectReadings<GlobalSetting>({
        reads("only the required keys", settingsText("{}"), writtenSettings("{}")),
        reads("defaulted texts given a number, null or false",
              settingsText(R"({"pdaId":5,"serviceTerms":null,"privacyPolicy":false,"passwordComplexity":[1]})"),
              writtenSettings("{}")),
        reads("defaulted texts given", settingsText(R"({"pdaId":"p1","passwordComplexity":"^.{8,}$"})"),
              writtenSettings(R"({"pdaId":"p1","passwordComplexity":"^.{8,}$"})")),
        reads("regions and messages",
              settingsText(
                  R"({"availableRegions":[{"objectId":{"id":"77","title":"Москва"},"phone":"+7 495","timeOffset":3}],)"
                  R"("uiMessages":{"common_ok":"Ок","common_cancel":"Отмена"}})"),
              writtenSettings(
                  R"({"availableRegions":[{"objectId":{"id":"77","title":"Москва"},"phone":"+7 495","timeOffset":3}],)"
                  R"("uiMessages":{"common_ok":"Ок","common_cancel":"Отмена"}})")),
        reads("fragment size", settingsText(R"({"fileTransferSettings":{"fileFragmentSize":1000000,"way":"Direct"}})"),
              writtenSettings(R"({"fileTransferSettings":{"fileFragmentSize":1000000}})")),
        reads("fragment size as text", settingsText(R"({"fileTransferSettings":{"fileFragmentSize":"1000000"}})"),
              writtenSettings("{}")),
        reads("transfer settings not an object", settingsText(R"({"fileTransferSettings":7})"), writtenSettings("{}")),
        reads("info partitions only with a capital I",
              settingsText(R"({"infoPartition1":"a","InfoPartition2":"b","logo":"/l.png","promotionIcon":"/p.png"})"),
              writtenSettings(R"({"InfoPartition2":"b","logo":"/l.png","promotionIcon":"/p.png"})")),
        reads("optional texts of another type", settingsText(R"({"InfoPartition1":1,"logo":{},"promotionIcon":true})"),
              writtenSettings("{}")),
        failsAt("no messages", R"({"lastSyncDate":1,"availableRegions":[]})", "uiMessages"),
        failsAt("one message not a text", settingsText(R"({"uiMessages":{"a":"x","b":2}})"), "uiMessages"),
        failsAt("no regions", R"({"lastSyncDate":1,"uiMessages":{}})", "availableRegions"),
        failsAt("a region without title",
                settingsText(R"({"availableRegions":[{"objectId":{"id":"77"},"phone":"+7","timeOffset":3}]})"),
                "availableRegions"),
        failsAt("a region without time offset",
                settingsText(R"({"availableRegions":[{"objectId":{"id":"77","title":"М"},"phone":"+7"}]})"),
                "availableRegions"),
        failsAt("no sync date", R"({"availableRegions":[],"uiMessages":{}})", "lastSyncDate"),
    });
}

TEST(GlobalSettingTest, StoredTextReadsBackFieldByField) {
    // Spells out all four defaulted texts, even the empty "pdaId". expectRoundTrip wants the
    // writing to equal this text, and a default left out here would show up there as an extra
    // member.
    const std::string answer = settingsText(
        R"({"pdaId":"","serviceTerms":"terms","privacyPolicy":"policy","passwordComplexity":"^\\d+$",)"
        R"("availableRegions":[{"objectId":{"id":"77","title":"Москва"},"phone":"+7","timeOffset":3},)"
        R"({"objectId":{"id":"78","title":"Санкт-Петербург"},"phone":"+7 812","timeOffset":3}],)"
        R"("uiMessages":{"common_ok":"Ок"},"promotionIcon":"/i.png","logo":"/l.png",)"
        R"("fileTransferSettings":{"fileFragmentSize":524288},"InfoPartition1":"one","InfoPartition2":"two"})");
    expectRoundTrip<GlobalSetting>(answer);

    // The round trip compares only text, so two fields swapped both in reading and in writing
    // would pass it. Reading once more and checking each field by name catches that.
    const auto settings = recordFromJsonText<GlobalSetting>(answer);
    ASSERT_TRUE(settings);
    const auto back = recordFromJsonText<GlobalSetting>(toJsonText(*settings));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->lastSyncDate, 1614942420);
    EXPECT_EQ(back->pdaId, "");
    // The raw string above holds two backslashes, which JSON decodes to one; the ordinary literal
    // here also stands for one.
    EXPECT_EQ(back->passwordComplexity, "^\\d+$");
    // Guards the index below, which takes the second region to show that the order of the list is
    // kept.
    ASSERT_EQ(back->availableRegions.size(), 2u);
    EXPECT_EQ(back->availableRegions[1].objectId, (Region{.id = "78", .title = "Санкт-Петербург"}));
    EXPECT_EQ(back->availableRegions[1].phone, "+7 812");
    EXPECT_EQ(back->uiMessages, settings->uiMessages);
    // Nested in the JSON, but a direct member of the record.
    EXPECT_EQ(back->fileFragmentSize, 524288);
    EXPECT_EQ(back->infoPartition1, "one");
    EXPECT_EQ(back->infoPartition2, "two");
    EXPECT_EQ(back->promotionIcon, "/i.png");
    EXPECT_EQ(back->logo, "/l.png");
}

// Without a fragment size the writing must leave out the enclosing object too, not write it empty.
TEST(GlobalSettingTest, WritingWithoutFragmentSizeHasNoTransferSettingsMember) {
    const auto settings = GlobalSetting::fromJson(settingsWith("{}"));
    ASSERT_TRUE(settings.ok());
    EXPECT_FALSE(settings->toJson().contains("fileTransferSettings"));
    // Starts from writtenSettings, not settingsText, since only a text that already has the four
    // defaults can equal its own writing.
    expectRoundTrip<GlobalSetting>(writtenSettings("{}"));
}

// The region must be an object with an id and a title; a bare id is refused. The time offset is a
// whole number that may be negative: -2 reads, while 3.5 fails and is not rounded.
TEST(SettingRegionTest, Readings) {
    expectReadings<SettingRegion>({
        reads("whole", R"({"objectId":{"id":"77","title":"Москва"},"phone":"+7","timeOffset":-2})",
              R"({"objectId":{"id":"77","title":"Москва"},"phone":"+7","timeOffset":-2})"),
        failsAt("region as its id", R"({"objectId":"77","phone":"+7","timeOffset":3})", "objectId"),
        failsAt("fractional offset", R"({"objectId":{"id":"77","title":"М"},"phone":"+7","timeOffset":3.5})",
                "timeOffset"),
        failsAt("no phone", R"({"objectId":{"id":"77","title":"М"},"timeOffset":3})", "phone"),
    });
}

// An empty text is a valid value for a required key, but null is not.
TEST(SmallAnswersTest, Readings) {
    expectReadings<PDAModel>({
        reads("text", R"({"pdaText":"Согласие на обработку"})", R"({"pdaText":"Согласие на обработку"})"),
        reads("empty text", R"({"pdaText":""})", R"({"pdaText":""})"),
        failsAt("null text", R"({"pdaText":null})", "pdaText"),
    });
    // A number is not turned into text here, so 7 fails just as a missing code does.
    expectReadings<CountryCodeResponce>({
        reads("code", R"({"countryCode":"RU"})", R"({"countryCode":"RU"})"),
        failsAt("numeric code", R"({"countryCode":7})", "countryCode"),
        failsAt("no code", "{}", "countryCode"),
    });
}

// The absent push token leaves its key out of the nested object, while a sync date of 0 is still
// sent.
TEST(GetGlobalSettingsParamsTest, EncodesTheDeviceAsANestedObject) {
    const GetGlobalSettingsParams params{
        .lastSyncDate = 0,
        .appVersion = "1.4(12)",
        .device = {.appInstanceId = "1.4(12)", .pushToken = std::nullopt, .platform = "IOS", .model = "iPhone 15"}};
    EXPECT_EQ(json(jsonText(params.encode())),
              json(R"j({"lastSyncDate":0,"appVersion":"1.4(12)",)j"
                   R"j("device":{"appInstanceId":"1.4(12)","platform":"IOS","model":"iPhone 15"}})j"));
    // Comparing JSON would accept 0.0 for 0, so the integer type is checked on its own.
    EXPECT_TRUE(params.encode()["lastSyncDate"].is_number_integer());
}

// The strings differ from the enumerators' own names in case, so neither can be derived from the
// other by spelling.
TEST(FileTransferWayTest, MatchesItsStringsExactly) {
    EXPECT_EQ(enumFromString<FileTransferWay>("Direct"), FileTransferWay::direct);
    EXPECT_EQ(enumFromString<FileTransferWay>("Via_GFR"), FileTransferWay::via_gfr);
    EXPECT_EQ(toString(FileTransferWay::via_gfr), "Via_GFR");
    // Includes the enumerator names "direct" and "via_gfr", which must not match either.
    for (const char* other : {"direct", "DIRECT", "via_gfr", "Via_Gfr", "", "Direct "}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(enumFromString<FileTransferWay>(other));
    }
}

}  // namespace
}  // namespace corvel
