/*
 * Checks how order JSON is read into records and how a readable history is built from the orders.
 * Most tests are tables: a JSON text goes through the record's fromJson, and the row gives either
 * the text expected back or the key that must be reported as the failure. The rows separate
 * members whose bad value fails the record from members whose bad value is merely left out. The
 * later tests pass orders read this way to HistoryOrder::fromOrders, where the time zone decides
 * the text of each date.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Corvel/Order/HistoryOrder.h"
#include "Corvel/Order/OrderHistoryModel.h"
#include "Corvel/Order/OrderItem.h"
#include "Corvel/Order/OrderModel.h"
#include "Corvel/Order/OrderStatus.h"
#include "Corvel/Request/RequestModel.h"
#include "Corvel/tests/RecordCases.h"

namespace corvel {
namespace {

using testing::expectReadings;
using testing::expectRoundTrip;
using testing::failsAt;
using testing::json;
using testing::reads;

// The smallest order that reads; each case adds or replaces members.
std::string orderWith(std::string_view extra) {
    // Members can only be added or replaced on this base, not removed, so the cases for a missing
    // key spell out their own JSON.
    Json order = json(R"({"id":"o1","number":"0042-1","items":[],"status":"waitingForPayment"})");
    // The update works on whole top-level members: a case that gives "items" replaces the empty
    // list, and one that gives null leaves the key present with a null value.
    order.update(json(extra));
    return jsonText(order);
}

TEST(OrderModelTest, Readings) {
    const std::string whole = orderWith(
        R"({"status":"payed","items":[{"product":"Цемент М500","quantity":2}],"toPay":1250050,"paymentDate":1614942420,)"
        R"("files":[{"title":"Счёт","value":"f1"}],"history":[{"date":1614942420,"changes":"Оплачен"}]})");
    // A null toPay counts as absent, while text or a fraction there fails the order; a wrongly
    // typed paymentDate is only dropped. Files and history are all or nothing, so one bad entry
    // removes the list, yet an empty history stays an empty list instead of becoming absent. A
    // fault inside a line is reported under the outer key "items", not under "product".
    expectReadings<OrderModel>({
        reads("only the required keys", orderWith("{}"), orderWith("{}")),
        reads("whole", whole, whole),
        reads("null amount", orderWith(R"({"toPay":null})"), orderWith("{}")),
        reads("payment date as text", orderWith(R"({"paymentDate":"1614942420"})"), orderWith("{}")),
        reads("a file without value drops every file",
              orderWith(R"({"files":[{"title":"Счёт","value":"f1"},{"title":"Акт"}]})"), orderWith("{}")),
        reads("a history entry that is not an object drops the history",
              orderWith(R"({"history":[{"date":1,"changes":"c"},7]})"), orderWith("{}")),
        reads("empty history", orderWith(R"({"history":[]})"), orderWith(R"({"history":[]})")),
        failsAt("status that matches no case", orderWith(R"({"status":"paid"})"), "status"),
        failsAt("status with a capital letter", orderWith(R"({"status":"WaitingForPayment"})"), "status"),
        failsAt("amount as text", orderWith(R"({"toPay":"1250050"})"), "toPay"),
        failsAt("fractional amount", orderWith(R"({"toPay":12500.5})"), "toPay"),
        failsAt("a line without product", orderWith(R"({"items":[{"quantity":1}]})"), "items"),
        failsAt("no number", R"({"id":"o1","items":[],"status":"payed"})", "number"),
        failsAt("no lines", R"({"id":"o1","number":"1","status":"payed"})", "items"),
    });
    // The round trip takes the text with optional members filled in, because a member that is
    // absent from the text could not reveal a loss in writing.
    expectRoundTrip<OrderModel>(whole);
}

// An order that cannot be read must not fail the request around it. The request still reads, but
// its order list is absent as a whole.
TEST(OrderModelTest, AnOrderThatFailsTakesAwayTheRequestsOrdersOnly) {
    // Puts the given JSON array under "orders" in a fixed request, so the orders are the only
    // thing that differs between the readings below.
    const auto read = [](std::string_view orders) {
        Json request = json(R"({"id":"r1","date":1,"regionId":"77","items":[]})");
        request["orders"] = json(orders);
        return RequestModel::fromJson(request);
    };
    // A readable order comes first as a control: without it, the absent lists below could also
    // mean that orders are never read.
    const auto good = read("[" + orderWith(R"({"status":"payed"})") + "]");
    ASSERT_TRUE(good.ok());
    ASSERT_TRUE(good->orders);
    ASSERT_EQ(good->orders->size(), 1u);
    EXPECT_EQ((*good->orders)[0].status, OrderStatus::payed);

    // Four different faults: an unknown status, an amount as text, a line without product, and an
    // order with nothing but an id.
    for (const std::string& broken : {orderWith(R"({"status":"paid"})"), orderWith(R"({"toPay":"1"})"),
                                      orderWith(R"({"items":[{"price":1}]})"), std::string(R"({"id":"o2"})")}) {
        SCOPED_TRACE(broken);
        // The broken order follows a good one, so an absent list also proves that the good order
        // was not kept on its own.
        const auto request = read("[" + orderWith("{}") + "," + broken + "]");
        ASSERT_TRUE(request.ok());
        // This tests for absence. A list that is present but empty would fail here.
        EXPECT_FALSE(request->orders);
    }
}

// In these rows only product can fail the line. A bad status, unit, quantity, price or date is
// left out and the line still reads, which differs from OrderModel, where an unknown status is a
// failure. A quantity given as the text "1.5" is accepted and written back as the number 1.5.
TEST(OrderItemTest, Readings) {
    expectReadings<OrderItem>({
        reads("product only", R"({"product":"Цемент"})", R"({"product":"Цемент"})"),
        reads("whole",
              R"({"product":"Цемент","measureUnit":{"id":"u","shortTitle":"меш","count":50},"quantity":"1.5",)"
              R"("price":45000,"status":"shipped","shippingDate":1614942420})",
              R"({"product":"Цемент","measureUnit":{"id":"u","shortTitle":"меш","count":50},"quantity":1.5,)"
              R"("price":45000,"status":"shipped","shippingDate":1614942420})"),
        reads("status that matches neither case", R"({"product":"p","status":"delivered"})", R"({"product":"p"})"),
        reads("measure unit without short title", R"({"product":"p","measureUnit":{"id":"u"}})", R"({"product":"p"})"),
        reads("quantity without a number", R"({"product":"p","quantity":"много"})", R"({"product":"p"})"),
        reads("price and date of other types", R"({"product":"p","price":"1","shippingDate":"1614942420"})",
              R"({"product":"p"})"),
        failsAt("no product", R"({"quantity":1})", "product"),
        failsAt("product as an object", R"({"product":{"id":"p1","title":"t"}})", "product"),
    });
}

// Neither member is required, so an entry may arrive without its date or its change. HistoryOrder
// has to cope with such entries, as the skipping case further down shows.
TEST(OrderHistoryModelTest, Readings) {
    expectReadings<OrderHistoryModel>({
        reads("both", R"({"date":1614942420,"changes":"Создан"})", R"({"date":1614942420,"changes":"Создан"})"),
        reads("date as text", R"({"date":"1614942420","changes":"Создан"})", R"({"changes":"Создан"})"),
        reads("nothing", "{}", "{}"),
    });
}

// The arrays are compared element by element, so adding, removing or reordering a case breaks this
// test. Lookup is case-sensitive, and the string for the paid state is "payed"; "paid" finds
// nothing.
TEST(OrderEnumerationsTest, MatchTheirStringsExactly) {
    EXPECT_EQ(allCases<OrderStatus>(), (std::array{OrderStatus::payed, OrderStatus::waitingForPayment,
                                                   OrderStatus::processing, OrderStatus::expired}));
    EXPECT_EQ(allCases<OrderItemStatus>(), (std::array{OrderItemStatus::shipping, OrderItemStatus::shipped}));
    EXPECT_EQ(enumFromString<OrderStatus>("waitingForPayment"), OrderStatus::waitingForPayment);
    EXPECT_EQ(toString(OrderStatus::payed), "payed");
    EXPECT_FALSE(enumFromString<OrderStatus>("WaitingForPayment"));
    EXPECT_FALSE(enumFromString<OrderStatus>("paid"));
    EXPECT_EQ(enumFromString<OrderItemStatus>("shipping"), OrderItemStatus::shipping);
    EXPECT_FALSE(enumFromString<OrderItemStatus>("Shipped"));
}

std::vector<OrderModel> ordersFrom(std::string_view orders) {
    std::vector<OrderModel> result;
    for (const Json& order : json(orders)) {
        auto read = OrderModel::fromJson(order);
        // EXPECT is needed because the ASSERT macros return void and cannot be used in a function
        // that returns a value. The failure text is evaluated only when the check fails. An
        // unreadable order is then left out and the remaining ones are still read.
        EXPECT_TRUE(read.ok()) << read.failure().description();
        if (read) result.push_back(std::move(read).value());
    }
    return result;
}

// A comparable copy of a title and value, so that a whole expected history can be checked with one
// EXPECT_EQ.
struct HistoryPair {
    std::string title;
    std::string value;
    bool operator==(const HistoryPair&) const = default;
};

// One row: orders is the text of a JSON array, and expected lists each order number with its date
// and change pairs. Both levels are compared in sequence.
struct HistoryCase {
    std::string name;
    std::string orders;
    std::string timeZone;
    std::vector<std::pair<std::string, std::vector<HistoryPair>>> expected;
};

TEST(HistoryOrderTest, BuildsOnePerOrderWithHistoryAndFormatsDatesInRussian) {
    // The moment 1614942420 is 11:07 UTC on 5 March 2021, hence 14:07 in Moscow at UTC+3. In the
    // skipping case five entries shrink to two: a date given as text is already lost when the
    // entry is read, so it counts as missing. The fraction in 1625097600.9 does not move the time
    // past 00:00. Date 0 is a real date, not a missing one.
    const std::vector<HistoryCase> cases = {
        {"entry with date and change in Moscow",
         "[" + orderWith(R"({"history":[{"date":1614942420,"changes":"Оплачен"}]})") + "]",
         "Europe/Moscow",
         {{"0042-1", {{"05 марта 2021, 14:07", "Оплачен"}}}}},
        {"same moment in UTC",
         "[" + orderWith(R"({"history":[{"date":1614942420,"changes":"Оплачен"}]})") + "]",
         "UTC",
         {{"0042-1", {{"05 марта 2021, 11:07", "Оплачен"}}}}},
        {"entries lacking a date or a change are skipped, order kept",
         "[" +
             orderWith(R"({"history":[{"date":1609459200,"changes":"Создан"},{"changes":"Без даты"},)"
                       R"({"date":"1609459200","changes":"Дата текстом"},{"date":1609459200},)"
                       R"({"date":1625097600.9,"changes":"Отгружен"}]})") +
             "]",
         "UTC",
         {{"0042-1", {{"01 января 2021, 00:00", "Создан"}, {"01 июля 2021, 00:00", "Отгружен"}}}}},
        {"empty history gives an order without pairs, absent history gives none",
         "[" + orderWith(R"({"number":"A","history":[]})") + "," + orderWith(R"({"number":"B"})") + "," +
             orderWith(R"({"number":"C","history":[{"date":0,"changes":"Эпоха"}]})") + "]",
         "UTC",
         {{"A", {}}, {"C", {{"01 января 1970, 00:00", "Эпоха"}}}}},
        {"no orders", "[]", "UTC", {}},
    };
    for (const HistoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<HistoryOrder> history =
            HistoryOrder::fromOrders(ordersFrom(c.orders), kits::TimeZone::named(c.timeZone).value());
        std::vector<std::pair<std::string, std::vector<HistoryPair>>> got;
        for (const HistoryOrder& order : history) {
            std::vector<HistoryPair> pairs;
            for (const TitledValue& pair : order.history) pairs.push_back({pair.title, pair.value});
            got.emplace_back(order.numberOrder, std::move(pairs));
        }
        EXPECT_EQ(got, c.expected);
    }
}

// Without a zone argument fromOrders formats in the current zone, which is process-wide state that
// the test has to change and put back.
TEST(HistoryOrderTest, DatesAreInTheDeviceTimeZoneUnlessTold) {
    const kits::TimeZone saved = kits::TimeZone::current();
    kits::TimeZone::setCurrent(kits::TimeZone::named("Asia/Vladivostok").value());
    const auto history = HistoryOrder::fromOrders(
        ordersFrom("[" + orderWith(R"({"history":[{"date":1614942420,"changes":"a"}]})") + "]"));
    // Restored before the assertions, because a failing ASSERT leaves the test at once and would
    // otherwise leave the changed zone in place for later tests.
    kits::TimeZone::setCurrent(saved);
    ASSERT_EQ(history.size(), 1u);
    ASSERT_EQ(history[0].history.size(), 1u);
    // Vladivostok is at UTC+10, so 11:07 UTC becomes 21:07.
    EXPECT_EQ(history[0].history[0].title, "05 марта 2021, 21:07");
}

// Seconds of this size do not fit a 64-bit integer, and converting such a double directly to one
// is undefined in C++. Only a non-empty title is required; the exact text is left open, but
// neither entry may be skipped.
TEST(HistoryOrderTest, FarDatesStillFormat) {
    const auto history = HistoryOrder::fromOrders(
        ordersFrom("[" + orderWith(R"({"history":[{"date":1e300,"changes":"a"},{"date":-1e300,"changes":"b"}]})") +
                   "]"),
        kits::TimeZone::named("UTC").value());
    ASSERT_EQ(history.size(), 1u);
    ASSERT_EQ(history[0].history.size(), 2u);
    EXPECT_FALSE(history[0].history[0].title.empty());
    EXPECT_FALSE(history[0].history[1].title.empty());
}

}  // namespace
}  // namespace corvel
