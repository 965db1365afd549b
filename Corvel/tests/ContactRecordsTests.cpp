/*
 * Feeds JSON text to the office and contact records and compares what they write back, or the key
 * at which reading fails, with table rows. A `reads` row holds a name, the input and the expected
 * writing; a `failsAt` row ends with the failing key instead. Required members stop the reading,
 * while optional members of a wrong type simply vanish from the writing. The last test reads
 * offices through a page, which answers a broken record differently from a contact.
 */
#include <gtest/gtest.h>

#include <string>

#include "Corvel/API/APIResponce/GetObjectListResponse.h"
#include "Corvel/Contact/Contact.h"
#include "Corvel/Contact/Office.h"
#include "Corvel/tests/RecordCases.h"

namespace corvel {
namespace {

using testing::expectReadings;
using testing::expectRoundTrip;
using testing::failsAt;
using testing::json;
using testing::reads;

TEST(OfficeTest, Readings) {
    // Coordinates may arrive as text or as a number but are written as text, so 37 becomes "37.0".
    // Text has to be a number from its first character to its last: "59,93" drops the latitude,
    // yet the longitude of the same office stays.
    expectReadings<Office>({
        reads("id and title only", R"({"id":"o1","title":"Склад"})", R"({"id":"o1","title":"Склад"})"),
        reads(
            "whole",
            R"({"id":"o1","title":"Склад","workingHours":"9–18","address":"ул. Ленина, 1","phone":"+7 495 000-00-00",)"
            R"("email":"o@example.com","lat":55.75,"lon":37})",
            R"({"id":"o1","title":"Склад","workingHours":"9–18","address":"ул. Ленина, 1","phone":"+7 495 000-00-00",)"
            R"("email":"o@example.com","lat":"55.75","lon":"37.0"})"),
        reads("latitude as text, longitude as number", R"({"id":"o1","title":"t","lat":"59.93","lon":30.31})",
              R"({"id":"o1","title":"t","lat":"59.93","lon":"30.31"})"),
        reads("latitude with a comma", R"({"id":"o1","title":"t","lat":"59,93","lon":"30.31"})",
              R"({"id":"o1","title":"t","lon":"30.31"})"),
        reads("latitude with a blank before it", R"({"id":"o1","title":"t","lat":" 59.93"})",
              R"({"id":"o1","title":"t"})"),
        reads("coordinates of other types", R"({"id":"o1","title":"t","lat":[59.93],"lon":{}})",
              R"({"id":"o1","title":"t"})"),
        reads("optional texts of another type",
              R"({"id":"o1","title":"t","phone":79990000000,"email":false,"address":1})", R"({"id":"o1","title":"t"})"),
        failsAt("no title", R"({"id":"o1","lat":"59.93"})", "title"),
        failsAt("numeric id", R"({"id":1,"title":"t"})", "id"),
    });
}

TEST(OfficeTest, WritesCoordinatesAsTextThatReadsBack) {
    const Office office{.id = "o1",
                        .title = "Склад",
                        .workingHours = std::nullopt,
                        .address = std::nullopt,
                        .phone = std::nullopt,
                        .email = std::nullopt,
                        .lat = 59.9311,
                        .lon = 30.0};
    const Json written = office.toJson();
    EXPECT_EQ(written["lat"], "59.9311");
    // A whole number keeps its ".0" in the text.
    EXPECT_EQ(written["lon"], "30.0");
    const auto back = Office::fromJson(written);
    // The assertion ends the test here on failure, before `back` is dereferenced.
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->lat, 59.9311);
    EXPECT_EQ(back->lon, 30.0);
    // The longitude is the double next to -180 and needs all 17 digits; shorter text would read
    // back as another value.
    expectRoundTrip<Office>(R"({"id":"o1","title":"t","lat":"0.1","lon":"-179.99999999999997"})");
}

TEST(ContactTest, Readings) {
    // A contact is strict about its offices: one bad entry fails the whole contact, and the key
    // reported is "offices", not the "title" missing inside. An empty list is valid, a missing one
    // is not.
    expectReadings<Contact>({
        reads("offices", R"({"id":"c1","title":"Москва","offices":[{"id":"o1","title":"Склад","lat":55.75}]})",
              R"({"id":"c1","title":"Москва","offices":[{"id":"o1","title":"Склад","lat":"55.75"}]})"),
        reads("no offices in the list", R"({"id":"c1","title":"Москва","offices":[]})",
              R"({"id":"c1","title":"Москва","offices":[]})"),
        failsAt("one office without title",
                R"({"id":"c1","title":"М","offices":[{"id":"o1","title":"t"},{"id":"o2"}]})", "offices"),
        failsAt("an office that is not an object", R"({"id":"c1","title":"М","offices":[null]})", "offices"),
        failsAt("no offices", R"({"id":"c1","title":"М"})", "offices"),
    });
}

TEST(OfficePageTest, OneBrokenOfficeEmptiesThePage) {
    const auto page = GetObjectListResponse<Office>::fromJson(
        json(R"({"items":[{"id":"o1","title":"A"},{"title":"B"}],"isLastPage":true})"));
    ASSERT_TRUE(page.ok());
    // The good office "A" is dropped together with the broken one, while the reading succeeds and
    // keeps `isLastPage`.
    EXPECT_TRUE(page->items.empty());
    EXPECT_TRUE(page->isLastPage);
}

}  // namespace
}  // namespace corvel
