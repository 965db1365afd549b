/*
 * Pins how the request records read from JSON and write back, and what bodies their request
 * parameters encode to. The reading tables go through expectReadings, which reads each input and
 * then compares either the failing key or the record's writing. Comparing writings says little
 * about C++ types, so separate tests look at the fields themselves, at pages that hold several
 * records and at the exact strings of the enumerations. No test shares state with another; what
 * they have in common is requestWith, which builds inputs and expected writings alike.
 */
#include <gtest/gtest.h>

#include <string>

#include "Corvel/API/APIParams/Request/CreateQuestionParams.h"
#include "Corvel/API/APIParams/Request/CreateRequestParams.h"
#include "Corvel/API/APIParams/Request/RateRequestParams.h"
#include "Corvel/API/APIResponce/GetObjectListResponse.h"
#include "Corvel/Request/Applicant.h"
#include "Corvel/Request/RequestItemModel.h"
#include "Corvel/Request/RequestModel.h"
#include "Corvel/Request/RequestStatus.h"
#include "Corvel/tests/RecordCases.h"

namespace corvel {
namespace {

using testing::expectReadings;
using testing::expectRoundTrip;
using testing::failsAt;
using testing::json;
using testing::reads;

// The smallest request that reads; each case adds or replaces members.
std::string requestWith(std::string_view extra) {
    // Leaving out "date", "regionId" or "items" fails the reading, as cases below show, so these
    // have to be in the base.
    Json request = json(R"({"id":"r1","date":1614942420,"regionId":"77","items":[]})");
    // update works on top-level members and replaces them whole: {"items":[...]} takes the place
    // of the empty array, and {"deliveryAddress":null} leaves an explicit null in the object. It
    // cannot remove a member, which is why the cases for a missing key spell out their whole
    // object.
    request.update(json(extra));
    return jsonText(request);
}

// An order that reads has the status "payed". The case about dropped orders puts it beside one
// whose status is "paid", which does not read.
constexpr const char* payedOrder = R"({"id":"o1","number":"1-1","items":[],"status":"payed"})";

// Wrong input has two outcomes here. A missing required key fails the reading, and so does a
// number as the delivery address, although a null or absent address is accepted. A status, rating,
// total or optional text that does not fit is dropped instead, and the request still reads without
// it.
TEST(RequestModelTest, Readings) {
    // The two nested lists differ. An order that does not read costs the request all its orders
    // but not the reading, while a line that does not read fails the request under "items", the
    // outer key, not under "product". Numbers are converted only where nothing is lost or guessed:
    // a rating of 4.0 reads as 4, 4.5 and "4" are dropped, and a line's quantity "1.5" is written
    // back as the number 1.5.
    expectReadings<RequestModel>({
        reads("only the required keys", requestWith("{}"), requestWith("{}")),
        reads("whole",
              requestWith(R"({"title":"Заявка","number":"0042","contractId":"c1","deliveryAddress":"ул. Ленина, 1",)"
                          R"("items":[{"quantity":"1.5","product":{"id":"p1","title":"Цемент"}}],"status":"completed",)"
                          R"("deliveryComment":"до 18:00","total":150000,"statusTextColor":"#FFFFFF",)"
                          R"("statusBackgroundColor":"#E30613","agent":"Петров","rating":4,"orders":[)" +
                          std::string(payedOrder) + "]}"),
              requestWith(R"({"title":"Заявка","number":"0042","contractId":"c1","deliveryAddress":"ул. Ленина, 1",)"
                          R"("items":[{"quantity":1.5,"product":{"id":"p1","title":"Цемент"}}],"status":"completed",)"
                          R"("deliveryComment":"до 18:00","total":150000,"statusTextColor":"#FFFFFF",)"
                          R"("statusBackgroundColor":"#E30613","agent":"Петров","rating":4,"orders":[)" +
                          std::string(payedOrder) + "]}")),
        reads("null delivery address", requestWith(R"({"deliveryAddress":null})"), requestWith("{}")),
        reads("status that matches no case", requestWith(R"({"status":"archived"})"), requestWith("{}")),
        reads("status with a capital letter", requestWith(R"({"status":"Completed"})"), requestWith("{}")),
        reads("fractional rating", requestWith(R"({"rating":4.5})"), requestWith("{}")),
        reads("rating as text", requestWith(R"({"rating":"4"})"), requestWith("{}")),
        reads("whole rating written with a fraction", requestWith(R"({"rating":4.0})"), requestWith(R"({"rating":4})")),
        reads("total as text", requestWith(R"({"total":"150000"})"), requestWith("{}")),
        reads("optional texts of another type", requestWith(R"({"title":1,"number":42,"contractId":{},"agent":[]})"),
              requestWith("{}")),
        reads("one order that does not read drops every order",
              requestWith(R"({"orders":[)" + std::string(payedOrder) +
                          R"(,{"id":"o2","number":"1-2","items":[],"status":"paid"}]})"),
              requestWith("{}")),
        failsAt("no region", R"({"id":"r1","date":1,"items":[]})", "regionId"),
        failsAt("date as text", requestWith(R"({"date":"1614942420"})"), "date"),
        failsAt("no date", R"({"id":"r1","regionId":"77","items":[]})", "date"),
        failsAt("numeric delivery address", requestWith(R"({"deliveryAddress":12})"), "deliveryAddress"),
        failsAt("a line without product", requestWith(R"({"items":[{"quantity":1}]})"), "items"),
        failsAt("no lines", R"({"id":"r1","date":1,"regionId":"77"})", "items"),
    });
}

// Looks at the fields directly, because expectReadings compares JSON and would not show that a
// status became an enumerator or a quantity a Decimal.
TEST(RequestModelTest, FieldsReadAsTheirTypes) {
    const auto request = RequestModel::fromJson(json(requestWith(
        R"({"date":1614942420.5,"status":"processing","total":150000,"items":[{"quantity":0.1,"product":{"id":"p","title":"t"}}]})")));
    ASSERT_TRUE(request.ok());
    // The half second must survive the reading. 1614942420.5 has an exact double representation,
    // so comparing with == is sound.
    EXPECT_EQ(request->date, 1614942420.5);
    EXPECT_EQ(request->status, RequestStatus::processing);
    EXPECT_EQ(request->total, 150000);
    ASSERT_EQ(request->items.size(), 1u);
    // The JSON number 0.1 must give the same Decimal as the text "0.1". A reading that took over
    // the digits of the nearest double, 0.1000000000000000055..., would fail here.
    EXPECT_EQ(request->items[0].quantity, *Decimal::parse("0.1"));
    EXPECT_EQ(request->items[0].product.id, "p");
    // Missing orders read as no value, which is not the same as an empty list.
    EXPECT_FALSE(request->orders);
}

// The first request reads and the second has a line without a product. One broken element does not
// fail the page, but it empties the list, so the good request is lost with it.
TEST(RequestModelTest, PageWithABrokenRequestIsEmpty) {
    const auto page = GetObjectListResponse<RequestModel>::fromJson(json("{\"items\":[" + requestWith("{}") + "," +
                                                                         requestWith(R"({"items":[{"quantity":1}]})") +
                                                                         "],\"isLastPage\":false}"));
    ASSERT_TRUE(page.ok());
    EXPECT_TRUE(page->items.empty());
}

// A failure inside the product is reported as "product", the key of the line itself, so "product
// without id" and "no product" give the same key. The quantity may be a number or a text that
// holds one, and is written as a number either way.
TEST(RequestItemModelTest, Readings) {
    expectReadings<RequestItemModel>({
        reads("quantity as text", R"({"quantity":"2.5","product":{"id":"p1","title":"t"}})",
              R"({"quantity":2.5,"product":{"id":"p1","title":"t"}})"),
        failsAt("no quantity", R"({"product":{"id":"p1","title":"t"}})", "quantity"),
        failsAt("quantity without a number", R"({"quantity":"abc","product":{"id":"p1","title":"t"}})", "quantity"),
        failsAt("no product", R"({"quantity":1})", "product"),
        failsAt("product without id", R"({"quantity":1,"product":{"title":"t"}})", "product"),
    });
}

// The flag must be a JSON boolean: 1 is refused, not taken as true. A null title counts as absent
// and is left out of the writing, whereas a title of another type fails the reading.
TEST(ApplicantTest, Readings) {
    expectReadings<Applicant>({
        reads("whole", R"({"id":"a1","title":"Иванов И.","isLoggedUser":true})",
              R"({"id":"a1","title":"Иванов И.","isLoggedUser":true})"),
        reads("null title", R"({"id":"a1","title":null,"isLoggedUser":false})", R"({"id":"a1","isLoggedUser":false})"),
        failsAt("no logged-user flag", R"({"id":"a1","title":"t"})", "isLoggedUser"),
        failsAt("logged-user flag as a number", R"({"id":"a1","isLoggedUser":1})", "isLoggedUser"),
        failsAt("numeric title", R"({"id":"a1","title":7,"isLoggedUser":false})", "title"),
        failsAt("no id", R"({"title":"t","isLoggedUser":false})", "id"),
    });
    // Goes beyond the table by writing compact text, reading it again and expecting the second
    // writing to match the first character for character.
    expectRoundTrip<Applicant>(R"({"id":"a1","title":"Иванов И.","isLoggedUser":true})");
}

// The answer has no "isLastPage" and the page still reads. The second applicant checks that a
// title lands on its own element.
TEST(ApplicantTest, PageOfApplicants) {
    const auto page = GetObjectListResponse<Applicant>::fromJson(
        json(R"({"items":[{"id":"a1","isLoggedUser":true},{"id":"a2","title":"Петров","isLoggedUser":false}]})"));
    ASSERT_TRUE(page.ok());
    // Has to stop the test on a wrong size, since the lines below index both elements.
    ASSERT_EQ(page->items.size(), 2u);
    EXPECT_TRUE(page->items[0].isLoggedUser);
    EXPECT_EQ(page->items[1].title, "Петров");
}

// Only the id is named in the initializer, so the other two members take their defaults.
TEST(ApplicantTest, DefaultsToNoTitleAndNotTheSignedInCustomer) {
    const Applicant applicant{.id = "a1"};
    EXPECT_FALSE(applicant.title);
    EXPECT_FALSE(applicant.isLoggedUser);
}

TEST(RequestEnumerationsTest, MatchTheirStringsExactly) {
    // Compares the whole array, so adding, removing or reordering a status fails here.
    EXPECT_EQ(allCases<RequestStatus>(), (std::array{RequestStatus::created, RequestStatus::processing,
                                                     RequestStatus::cancelled, RequestStatus::completed}));
    for (const RequestStatus status : allCases<RequestStatus>()) {
        EXPECT_EQ(enumFromString<RequestStatus>(toString(status)), status);
    }
    // The loop above would pass with any spelling that toString and enumFromString share. These
    // fixed strings pin the spelling itself.
    EXPECT_EQ(enumFromString<RequestStatus>("processing"), RequestStatus::processing);
    EXPECT_EQ(toString(RequestStatus::cancelled), "cancelled");
    EXPECT_EQ(toString(RequestModel::SortableField::date), "date");
    EXPECT_EQ(enumFromString<RequestModel::SortableField>("date"), RequestModel::SortableField::date);
    // Near misses: no text, a capital letter, a single "l" and a trailing blank. Matching neither
    // trims nor folds case.
    for (const char* other : {"", "Processing", "canceled", "created "}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(enumFromString<RequestStatus>(other));
    }
    EXPECT_FALSE(enumFromString<RequestModel::SortableField>("Date"));
    EXPECT_FALSE(enumFromString<RequestModel::SortableField>("number"));
}

// An optional that is not set leaves its key out of the body, while an empty text is a value and
// is sent: deliveryComment = "" gives "deliveryComment":"". With nothing set, CreateRequestParams
// encodes to an empty object.
TEST(RequestBodyTest, Encodings) {
    struct Case {
        const char* name;
        // Encoded while the table is built, because the rows come from three different parameter
        // types and JSON is what they have in common.
        Json encoded;
        const char* expected;
    };
    const Case cases[] = {
        {"contract only",
         CreateRequestParams{.officeId = std::nullopt,
                             .contractId = "c1",
                             .deliveryAddress = std::nullopt,
                             .deliveryComment = std::nullopt}
             .encode(),
         R"({"contractId":"c1"})"},
        {"nothing at all", CreateRequestParams{}.encode(), "{}"},
        {"delivery",
         CreateRequestParams{
             .officeId = std::nullopt, .contractId = "c1", .deliveryAddress = "ул. Ленина, 1", .deliveryComment = ""}
             .encode(),
         R"({"contractId":"c1","deliveryAddress":"ул. Ленина, 1","deliveryComment":""})"},
        {"pickup",
         CreateRequestParams{
             .officeId = "o1", .contractId = "c1", .deliveryAddress = std::nullopt, .deliveryComment = std::nullopt}
             .encode(),
         R"({"officeId":"o1","contractId":"c1"})"},
        {"rating without comment", RateRequestParams{.requestId = "r1", .rating = 5, .comment = std::nullopt}.encode(),
         R"({"requestId":"r1","rating":5})"},
        {"rating with comment", RateRequestParams{.requestId = "r1", .rating = 3, .comment = "долго"}.encode(),
         R"({"requestId":"r1","rating":3,"comment":"долго"})"},
        {"empty question",
         CreateQuestionParams{.orderId = std::nullopt, .question = "", .email = std::nullopt}.encode(),
         R"({"question":""})"},
        {"question about an order",
         CreateQuestionParams{.orderId = "o1", .question = "Когда?", .email = "i@example.com"}.encode(),
         R"({"orderId":"o1","question":"Когда?","email":"i@example.com"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The encoded body goes through text and back, so both sides are compared as parsed JSON
        // and spacing does not count.
        EXPECT_EQ(json(jsonText(c.encoded)), json(c.expected));
    }
    // JSON comparison takes 5 and 5.0 as equal, so the table would not notice a rating encoded as
    // a floating-point number.
    const Json rating = RateRequestParams{.requestId = "r1", .rating = 5}.encode();
    EXPECT_TRUE(rating["rating"].is_number_integer());
}

}  // namespace
}  // namespace corvel
