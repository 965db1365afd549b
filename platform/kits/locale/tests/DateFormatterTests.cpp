/*
 * Checks date texts, decimal separators, zone lookup and the device-wide defaults against fixed
 * moments and exact expected strings. The formatter tests name their locale and zone, so the
 * machine's own settings don't affect them. The test that does change the process-wide settings
 * runs in a fixture that saves them first and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/kits/locale/DateFormatter.h"

namespace {

using kits::DateFormatter;
using kits::Locale;
using kits::TimeZone;

// An unknown identifier makes value() throw, so a misspelt zone fails the test instead of passing
// as UTC.
TimeZone zone(const char* identifier) {
    return TimeZone::named(identifier).value();
}

// 2021-03-05 11:07 UTC, and 22:00 UTC of the same day, when most of Russia is already on the next day.
constexpr double morningOfMarch5 = 1614942420;
// Vladivostok, ten hours ahead, reads this as 08:00 on 6 March, Moscow as 01:00 on 6 March and New
// York as 17:00 on 5 March, so one number tests the change of day both ways.
constexpr double lateOnMarch5 = 1614981600;
// 2021-07-01 00:00 UTC, in summer time where a zone has one.
constexpr double julyFirst = 1625097600;

// Every test leaves the device settings as it found them.
class DeviceRegionTest : public ::testing::Test {
protected:
    // Runs after the test body even when an expectation failed, so later tests don't inherit its
    // locale or zone.
    ~DeviceRegionTest() override {
        Locale::setCurrent(savedLocale_);
        TimeZone::setCurrent(savedZone_);
    }

private:
    // These initialisers run while the fixture is constructed, before the test body can change
    // either setting.
    Locale savedLocale_ = Locale::current();
    TimeZone savedZone_ = TimeZone::current();
};

TEST(DateFormatterTest, WritesThePatternsOfTheScreensAcrossTimeZones) {
    struct Case {
        const char* name;
        const char* pattern;
        const char* locale;
        const char* zone;
        double seconds;
        std::string expected;
    };
    // The rows pair one moment with several zones to show shifts of hour and day: midnight UTC on
    // 1 July is 20:00 on 30 June in New York, which is four hours behind in summer.
    const Case cases[] = {
        {"request date, Moscow", "dd MMMM yyyy, HH:mm", "ru_RU", "Europe/Moscow", morningOfMarch5,
         "05 марта 2021, 14:07"},
        {"request date, UTC", "dd MMMM yyyy, HH:mm", "ru_RU", "UTC", morningOfMarch5, "05 марта 2021, 11:07"},
        {"request date, next day in Vladivostok", "dd MMMM yyyy, HH:mm", "ru_RU", "Asia/Vladivostok", lateOnMarch5,
         "06 марта 2021, 08:00"},
        {"request date, summer in New York", "dd MMMM yyyy, HH:mm", "ru_RU", "America/New_York", julyFirst,
         "30 июня 2021, 20:00"},
        {"shipping date", "dd MMMM yyyy", "ru_RU", "Europe/Moscow", julyFirst, "01 июля 2021"},
        {"transaction date, short month", "dd MMM yyyy, HH:mm", "ru_RU", "Europe/Moscow", morningOfMarch5,
         "05 мар. 2021, 14:07"},
        {"promotion end, Cyrillic literal", "До dd.MM.yyyy", "ru_RU", "Europe/Moscow", lateOnMarch5, "До 06.03.2021"},
        {"promotion end, same moment in New York", "До dd.MM.yyyy", "ru_RU", "America/New_York", lateOnMarch5,
         "До 05.03.2021"},
        {"fixed-format expiry", "dd.MM.yyyy", "en_US_POSIX", "Europe/Berlin", julyFirst, "01.07.2021"},
        {"English month names", "dd MMMM yyyy", "en_US_POSIX", "UTC", morningOfMarch5, "05 March 2021"},
        {"start of the epoch", "dd.MM.yyyy HH:mm", "ru_RU", "UTC", 0, "01.01.1970 00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new formatter for each row keeps a format built for one row from serving the next.
        const DateFormatter formatter(c.pattern, Locale(c.locale), zone(c.zone));
        EXPECT_EQ(formatter.string(c.seconds), c.expected);
    }
}

// Writes once before each change, so an ICU format already exists when a setter runs; a setter
// that failed to discard it would show the old zone, language or pattern here.
TEST(DateFormatterTest, OneFormatterFollowsItsChangedSettings) {
    DateFormatter formatter("dd MMMM yyyy, HH:mm", Locale("ru_RU"), zone("UTC"));
    EXPECT_EQ(formatter.string(morningOfMarch5), "05 марта 2021, 11:07");
    formatter.setTimeZone(zone("Europe/Moscow"));
    EXPECT_EQ(formatter.string(morningOfMarch5), "05 марта 2021, 14:07");
    formatter.setLocale(Locale("en_US_POSIX"));
    EXPECT_EQ(formatter.string(morningOfMarch5), "05 March 2021, 14:07");
    formatter.setDateFormat("dd.MM.yyyy");
    EXPECT_EQ(formatter.string(morningOfMarch5), "05.03.2021");
}

TEST(LocaleTest, WritesTheDecimalSeparatorOfItsLanguageAndRegion) {
    EXPECT_EQ(Locale("ru_RU").decimalSeparator(), ",");
    EXPECT_EQ(Locale("en_US").decimalSeparator(), ".");
}

TEST(TimeZoneTest, KnowsOnlyTheZonesOfTheDatabase) {
    EXPECT_EQ(TimeZone::named("Europe/Moscow")->identifier(), "Europe/Moscow");
    EXPECT_TRUE(TimeZone::named("UTC"));
    EXPECT_TRUE(TimeZone::named("GMT+03:00"));
    EXPECT_FALSE(TimeZone::named("Europe/Atlantis"));
    EXPECT_FALSE(TimeZone::named(""));
}

// The first formatter writes only after the device zone has moved to New York, so its 6 March
// shows that it kept the zone from its creation rather than reading it at first use.
TEST_F(DeviceRegionTest, NewFormattersTakeTheDeviceSettingsOfTheirCreation) {
    Locale::setCurrent(Locale("ru_RU"));
    TimeZone::setCurrent(zone("Asia/Vladivostok"));
    const DateFormatter vladivostok("До dd.MM.yyyy");
    TimeZone::setCurrent(zone("America/New_York"));
    const DateFormatter newYork("dd MMM yyyy");

    EXPECT_EQ(TimeZone::current(), zone("America/New_York"));
    EXPECT_EQ(vladivostok.locale(), Locale("ru_RU"));
    EXPECT_EQ(vladivostok.string(lateOnMarch5), "До 06.03.2021");
    EXPECT_EQ(newYork.string(lateOnMarch5), "05 мар. 2021");
}

}  // namespace
