/*
 * Pins the records of a payment's start and of transactions: what the payment answer needs, what
 * its parameters encode to, and how transactions read singly and in a page. A transaction is
 * strict, so even an optional key fails the reading when its value has the wrong type. A page
 * absorbs such a failure by giving up its items.
 */
#include <gtest/gtest.h>

#include <string>

#include "Corvel/API/APIParams/Payments/InitPaymentParams.h"
#include "Corvel/API/APIResponce/GetObjectListResponse.h"
#include "Corvel/API/APIResponce/InitPaymentResponce.h"
#include "Corvel/Transaction/TransactionModel.h"
#include "Corvel/tests/RecordCases.h"

namespace corvel {
namespace {

using testing::expectReadings;
using testing::expectRoundTrip;
using testing::failsAt;
using testing::json;
using testing::reads;

// The address is required and must be a text; null or a list that holds one is refused. The query,
// "id=1&lang=ru", has to come through reading and writing unchanged.
TEST(InitPaymentTest, AnswerNeedsTheFormAddress) {
    expectReadings<InitPaymentResponce>({
        reads("address", R"({"formUrl":"https://pay.example.com/form?id=1&lang=ru"})",
              R"({"formUrl":"https://pay.example.com/form?id=1&lang=ru"})"),
        failsAt("no address", R"({"orderId":"o1"})", "formUrl"),
        failsAt("null address", R"({"formUrl":null})", "formUrl"),
        failsAt("address not a text", R"({"formUrl":["https://pay.example.com"]})", "formUrl"),
    });
}

// None of the three members is optional, so empty texts are still sent as "" and no key is left
// out.
TEST(InitPaymentTest, ParamsAlwaysEncodeAllThreeMembers) {
    struct Case {
        const char* name;
        // The rows share one parameter type, so the table keeps the parameters and the loop
        // encodes them.
        InitPaymentParams params;
        const char* expected;
    };
    const Case cases[] = {
        {"addresses",
         {.orderId = "o1",
          .returnUrl = "https://app.example.com/success",
          .failUrl = "https://app.example.com/failure"},
         R"({"orderId":"o1","returnUrl":"https://app.example.com/success","failUrl":"https://app.example.com/failure"})"},
        {"empty texts",
         {.orderId = "", .returnUrl = "", .failUrl = ""},
         R"({"orderId":"","returnUrl":"","failUrl":""})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(json(jsonText(c.params.encode())), json(c.expected));
    }
}

// The smallest transaction that reads; each case adds or replaces members.
std::string transactionWith(std::string_view extra) {
    Json transaction = json(R"({"id":"t1","total":12345,"requestNumber":"0042","number":"T-7"})");
    // Keeps a given null as an explicit null, which the case with a null date and order number
    // relies on. It cannot remove a key, so the cases without a number write out their object.
    transaction.update(json(extra));
    return jsonText(transaction);
}

// "date" and "orderNumber" may be absent or null, and are then left out of the writing, but a
// value of another type fails the reading. The total must be a whole number: 123.45 is refused,
// not rounded, and "12345" is not converted.
TEST(TransactionModelTest, Readings) {
    // Serves as both input and expected writing, since a transaction adds no defaults of its own
    // when written. The date carries a half second that must survive.
    const std::string whole = transactionWith(R"({"date":1614942420.5,"orderNumber":"0042-1"})");
    expectReadings<TransactionModel>({
        reads("only the required keys", transactionWith("{}"), transactionWith("{}")),
        reads("whole", whole, whole),
        reads("null date and order number", transactionWith(R"({"date":null,"orderNumber":null})"),
              transactionWith("{}")),
        failsAt("date as text", transactionWith(R"({"date":"1614942420"})"), "date"),
        failsAt("fractional total", transactionWith(R"({"total":123.45})"), "total"),
        failsAt("total as text", transactionWith(R"({"total":"12345"})"), "total"),
        failsAt("numeric order number", transactionWith(R"({"orderNumber":15})"), "orderNumber"),
        failsAt("no number", R"({"id":"t1","total":1,"requestNumber":"0042"})", "number"),
        failsAt("no request number", R"({"id":"t1","total":1,"number":"T"})", "requestNumber"),
        // The order number is read before the date, so its failure is the one reported.
        failsAt("both strict keys broken", transactionWith(R"({"date":"x","orderNumber":15})"), "orderNumber"),
    });
    // Possible with the same text for that reason: the writing has exactly the keys that were
    // read.
    expectRoundTrip<TransactionModel>(whole);

    const auto transaction = TransactionModel::fromJson(json(transactionWith("{}")));
    ASSERT_TRUE(transaction.ok());
    // Checks the typed field, which a comparison of writings does not show.
    EXPECT_EQ(transaction->total, 12345);
}

// The second transaction lacks "number", so the first is dropped along with it. The page itself
// still reads and keeps its "isLastPage", so an empty list here does not mean a failed reading.
TEST(TransactionModelTest, PageWithATransactionWithoutNumberIsEmpty) {
    const auto page = GetObjectListResponse<TransactionModel>::fromJson(json(
        "{\"items\":[" + transactionWith("{}") + R"(,{"id":"t2","total":1,"requestNumber":"1"}],"isLastPage":true})"));
    ASSERT_TRUE(page.ok());
    EXPECT_TRUE(page->items.empty());
    EXPECT_TRUE(page->isLastPage);
}

// Being a field of the record does not make a name sortable: "total" is refused. Case counts as
// well.
TEST(TransactionModelTest, SortableFieldIsDateOnly) {
    EXPECT_EQ(toString(TransactionModel::SortableField::date), "date");
    EXPECT_EQ(enumFromString<TransactionModel::SortableField>("date"), TransactionModel::SortableField::date);
    EXPECT_FALSE(enumFromString<TransactionModel::SortableField>("DATE"));
    EXPECT_FALSE(enumFromString<TransactionModel::SortableField>("total"));
}

}  // namespace
}  // namespace corvel
