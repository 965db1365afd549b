/*
 * Checks how a bundle finds a resource among its language folders and how strings tables are
 * parsed, along with a small check of a call counter. The bundle tests build real files in a
 * temporary folder, while the parser tests mostly pass bytes directly.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/TemporaryDirectory.h"
#include "platform/kits/Bundle.h"
#include "platform/kits/ReportingKit.h"
#include "platform/kits/StringsTable.h"

namespace {

namespace fs = std::filesystem;

void write(const fs::path& path, std::string_view contents) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
}

class BundleResources : public testing::Test {
protected:
    void SetUp() override {
        bundle.resourceDirectory = folder.path();
        // The order matters: Russian is looked up before English.
        bundle.preferredLocalizations = {"ru", "en"};
    }

    platform::TemporaryDirectory folder;
    kits::Bundle bundle;
};

// Files are added from lower to higher priority with a lookup after each step: "en" wins over
// "Base", then "ru" over "en", then the file outside the language folders over them all. The
// changing answers also show that an earlier result is not kept.
TEST_F(BundleResources, FindsTheUnlocalisedFileBeforeTheLanguagesAndBase) {
    write(folder.path() / "en.lproj" / "Localizable.strings", "");
    write(folder.path() / "Base.lproj" / "Localizable.strings", "");
    EXPECT_EQ(bundle.path("Localizable", "strings"), folder.path() / "en.lproj" / "Localizable.strings");
    write(folder.path() / "ru.lproj" / "Localizable.strings", "");
    EXPECT_EQ(bundle.path("Localizable", "strings"), folder.path() / "ru.lproj" / "Localizable.strings");
    write(folder.path() / "Localizable.strings", "");
    EXPECT_EQ(bundle.path("Localizable", "strings"), folder.path() / "Localizable.strings");
}

// The outside file really exists, so "../outside" is refused for its place and not for being
// missing. An empty name and a bundle without a folder find nothing either.
TEST_F(BundleResources, FindsNothingMissingOrOutsideTheFolder) {
    write(folder.path().parent_path() / "outside.strings", "");
    EXPECT_FALSE(bundle.path("Localizable", "strings"));
    EXPECT_FALSE(bundle.path("../outside", "strings"));
    EXPECT_FALSE(bundle.path("", "strings"));
    EXPECT_FALSE(kits::Bundle{}.path("Localizable", "strings"));
    // This file lies beside the temporary folder, so it has to be removed separately.
    fs::remove(folder.path().parent_path() / "outside.strings");
}

// The table begins with a UTF-8 byte order mark and mixes both comment styles. The escape \U0416
// becomes "Ж", a key may stand without quotes, and a key without a value gets itself as the value.
TEST(StringsTable, ReadsTheEntriesOfATable) {
    const auto table = kits::parseStringsTable(
        "\xEF\xBB\xBF/* Main menu */\n"
        "\"mainMenu_cart\" = \"Корзина\";\n"
        "// a line comment\n"
        "\"quote\" = \"say \\\"hi\\\"\\n\\U0416\";\n"
        "bare_key = \"value\";\n"
        "\"alone\";\n");
    ASSERT_TRUE(table);
    const std::map<std::string, std::string> expected{
        {"mainMenu_cart", "Корзина"}, {"quote", "say \"hi\"\nЖ"}, {"bare_key", "value"}, {"alone", "alone"}};
    EXPECT_EQ(*table, expected);
}

// The length 18 is given because the text holds zero bytes that would end a C string early: two
// bytes for the mark and eight characters of two bytes each.
TEST(StringsTable, ReadsUtf16WithItsByteOrderMark) {
    // "a" = "Ж"; in UTF-16 little endian.
    const std::string bytes("\xFF\xFE\"\0a\0\"\0=\0\"\0\x16\x04\"\0;\0", 18);
    const auto table = kits::parseStringsTable(bytes);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->at("a"), "Ж");
}

TEST(StringsTable, RefusesWhatIsNoTableOfTexts) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"missing semicolon", "\"a\" = \"b\""},
        {"unterminated text", "\"a\" = \"b;"},
        {"array value", "\"a\" = (\"b\", \"c\");"},
        {"dictionary value", "\"a\" = {\"b\" = \"c\";};"},
        {"unterminated comment", "\"a\" = \"b\"; /* open"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(kits::parseStringsTable(c.text));
    }
    // A file that cannot be found gives no table, just as a malformed one does.
    EXPECT_FALSE(kits::readStringsTable("/nonexistent/Localizable.strings"));
}

TEST(ReportingKit, ConfigureOnlyRecordsTheCall) {
    // The count lasts for the whole process, so it is reset before being compared with 1.
    kits::ReportingKit::resetForTesting();
    kits::ReportingKit::configure();
    EXPECT_EQ(kits::ReportingKit::configureCount(), 1);
}

}  // namespace
