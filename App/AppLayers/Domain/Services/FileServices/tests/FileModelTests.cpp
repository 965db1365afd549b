/*
 * Checks how a download's byte range is read, advanced and taken from HTTP headers, how the file
 * record survives a trip through JSON text, and how titles, content types and ids from the server
 * turn into file name parts. The tests share no state, and the table-driven ones label a failing
 * row with its input.
 */
#include <gtest/gtest.h>

#include "App/AppLayers/Domain/Services/FileServices/FileModel.h"
#include "App/AppLayers/Domain/Services/FileServices/FileNames.h"
#include "Corvel/Common/RecordText.h"

namespace {

FileModel withRange(std::string range) {
    return FileModel{
        .fileId = "f", .fileTitle = "t", .contentType = "", .contentRange = std::move(range), .contentLenght = ""};
}

TEST(FileModelTest, RangeBoundsAndNextRange) {
    using Bounds = FileModel::RangeBounds;
    struct Case {
        const char* range;
        Bounds bounds;
        std::optional<std::string> next;  // with a fragment of 15000000
    };
    // The end is exclusive, so the next range starts on the number where the last one ended and is
    // capped at the total: 30000000 + 15000000 would pass 40000000, so it ends there. In the last
    // row only 807 bytes remain, and adding the whole fragment would overflow int64.
    const std::vector<Case> cases = {
        {"0-15000000/40000000", {0, 15000000, 40000000}, "15000000-30000000"},
        {"15000000-30000000/40000000", {15000000, 30000000, 40000000}, "30000000-40000000"},
        {"30000000-40000000/40000000", {30000000, 40000000, 40000000}, std::nullopt},
        {"", {0, 0, 0}, std::nullopt},
        {"bytes 0-10/20", {0, 10, 20}, "10-20"},
        {"x-y/z", {0, 0, 0}, std::nullopt},
        {"0-9223372036854775000/9223372036854775807",
         {0, 9223372036854775000, INT64_MAX},
         "9223372036854775000-9223372036854775807"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        const auto model = withRange(c.range);
        EXPECT_EQ(model.contentRangeBounds(), c.bounds);
        EXPECT_EQ(model.nextRange(15000000), c.next);
    }
}

TEST(FileModelTest, MadeFromHeadersWhateverTheirCase) {
    kits::HttpHeaders headers;
    headers.add("content-type", "application/pdf");
    headers.add("CONTENT-RANGE", "0-5/5");
    const auto model = FileModel::make("f1", "Invoice", headers);
    EXPECT_EQ(model.contentType, "application/pdf");
    EXPECT_EQ(model.contentRange, "0-5/5");
    EXPECT_EQ(model.contentLenght, "");

    // HTTP's last byte is recorded as the download's exclusive end; what does not read is kept as it came.
    kits::HttpHeaders http;
    // The added one comes from make(): contentRangeBounds() reads "bytes 0-10/20" above as ending
    // at 10, so converting there as well would count a byte twice.
    http.add("Content-Range", "bytes 1000-1999/2500");
    EXPECT_EQ(FileModel::make("f1", "Invoice", http).contentRange, "1000-2000/2500");
    kits::HttpHeaders unreadable;
    unreadable.add("Content-Range", "bytes */2500");
    EXPECT_EQ(FileModel::make("f1", "Invoice", unreadable).contentRange, "bytes */2500");
}

TEST(FileModelTest, StoredTextRoundTripsAndNeedsEveryText) {
    FileModel model = withRange("0-5/5");
    // The optional fields are filled so that the round trip covers them too, with a path outside
    // ASCII.
    model.chunkUrls = std::vector<std::string>{"/cache/f.1"};
    model.fileUrl = "/cache/f/Счёт 1.pdf";
    const auto text = corvel::toJsonText(std::vector{model});
    EXPECT_EQ(corvel::recordsFromJsonText<FileModel>(text), std::vector{model});
    // The stored key has the field's own spelling; changing it would make records already stored
    // unreadable.
    EXPECT_NE(text.find("\"contentLenght\""), std::string::npos);

    // Only "contentLenght" is missing here. The record is dropped instead of being read with a
    // blank, while a text that is present but empty is accepted.
    EXPECT_EQ(corvel::recordsFromJsonText<FileModel>(
                  R"([{"fileId":"f","fileTitle":"t","contentType":"","contentRange":""}])"),
              std::vector<FileModel>{});
}

TEST(FileNamesTest, ServerTextsBecomeOneComponent) {
    using namespace std::string_literals;
    struct Case {
        // A std::string keeps the zero byte of the last row, where a plain C string would end.
        std::string title;
        std::string contentType;
        std::string expected;
    };
    // The extension is the last non-empty part of a content type that has a slash, so "pdf" alone
    // adds none. Slashes and zero bytes become "_", and a title that is empty, "." or ".." becomes
    // "document".
    const std::vector<Case> cases = {
        {"Invoice 12", "application/pdf", "Invoice 12.pdf"},
        {"Invoice 12", "pdf", "Invoice 12"},
        {"Invoice", "/application//pdf/", "Invoice.pdf"},
        {"../../.ssh/authorized_keys", "text/plain", ".._.._.ssh_authorized_keys.plain"},
        {"..", "", "document"},
        {".", "application/pdf", "document.pdf"},
        {"", "", "document"},
        {"a\0b"s, "x/y\0z"s, "a_b.y_z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(FileNames::documentFileName(c.title, c.contentType), c.expected);
    }
    // Long titles are cut at a character boundary, within what a file name may hold.
    std::string cyrillic;
    // Each letter takes two bytes in UTF-8, so the title has 400 bytes; 200 of them (100 letters)
    // are kept, and ".pdf" makes 204.
    for (int i = 0; i < 200; ++i) cyrillic += "ж";
    const auto name = FileNames::documentFileName(cyrillic, "application/pdf");
    EXPECT_LE(name.size(), 255u);
    EXPECT_EQ(name, cyrillic.substr(0, 200) + ".pdf");
}

TEST(FileNamesTest, IdsStayApart) {
    EXPECT_EQ(FileNames::idComponent("f-1_A"), "f-1_A");
    EXPECT_EQ(FileNames::idComponent("../x"), "%2E%2E%2Fx");
    // Unlike titles, ids must not collapse into one name, so "/" cannot simply become "_". The "%"
    // needs escaping as well, or the id "a%2Fb" would match the escaped form of "a/b".
    EXPECT_NE(FileNames::idComponent("a/b"), FileNames::idComponent("a_b"));
    EXPECT_NE(FileNames::idComponent("a%2Fb"), FileNames::idComponent("a/b"));
}

}  // namespace
