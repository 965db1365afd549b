/*
 * Runs a customer's client against a seeded store server and checks that the demo data agrees with
 * itself: amounts, offices, promotions, request states, accounts and one message text. The fixture
 * signs the client in before each of its tests, and its helpers read whole paged lists, fetch one
 * request anew or pay an order through the payment page. Models returned by the client are
 * snapshots, so a test reads again after it pays or moves the clock. Expected sums are computed in
 * this code from prices and quantities, apart from the store's own arithmetic.
 */
#include <map>
#include <set>

#include "Corvel/API/APIParams/ObjectList/ListQueryEnvelope.h"
#include "Corvel/API/APIParams/Payments/TransactionsListParams.h"
#include "Corvel/API/APIParams/Product/ProductListParams.h"
#include "Corvel/API/APIParams/Promotion/PromotionListParams.h"
#include "Corvel/API/APIParams/Request/RequestListParams.h"
#include "Corvel/Setting/GetGlobalSettingsParams.h"
#include "server/store/StoreRows.h"
#include "server/testing/StoreServerTest.h"

namespace loopback::testing {
namespace {

using corvel::Decimal;

// Kopecks of `price` × `quantity`, worked out here as on paper: half a kopeck and more counts as a kopeck.
std::int64_t byHand(std::int64_t price, const Decimal& quantity) {
    // The product is kept as a decimal until the end and rounded once: 101 × 0.5 is 50.5 and gives
    // 51. Rounding the quantity first would give another amount. The result is dereferenced
    // unchecked, so it has to fit 64 bits.
    return *(Decimal(price) * quantity).rounded(0).toInt64();
}

TEST(AmountTest, ALineCostsItsPriceTimesItsQuantityRoundedToWholeKopecksOnce) {
    struct Case {
        const char* name;
        std::int64_t price;
        const char* quantity;
        std::int64_t amount;
    };
    const std::vector<Case> cases{
        {"2.5 м² at 1 234.56", 123456, "2.5", 308640},
        {"3 шт. at 333.33", 33333, "3", 99999},
        {"0.125 т at 12 345.67, 154 320.875 kopecks", 1234567, "0.125", 154321},
        {"half a kopeck goes up", 101, "0.5", 51},
        {"less than half goes down", 1, "0.333", 0},
        {"nothing", 99999, "0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Dereferencing the parsed quantity relies on the table holding well-formed decimals.
        // Quantities are kept as text so that 0.333 is taken digit for digit, not through a binary
        // fraction.
        EXPECT_EQ(lineAmount(c.price, *Decimal::parse(c.quantity)), c.amount);
    }
}

class StoreDemoDataTest : public StoreServerTest {
protected:
    void SetUp() override { signInAs(client); }

    // Collects the pages into one list, using the id of the last item received as the cursor for
    // the next page. The empty check also keeps back() from being called on an empty page. The cap
    // of 50 pages ends the loop if no page is ever marked as last; what was gathered by then is
    // returned without an error.
    static std::vector<corvel::RequestModel> allRequests(LoopbackClient& of) {
        std::vector<corvel::RequestModel> requests;
        corvel::RequestListParams params;
        for (int page = 0; page < 50; ++page) {
            const auto answer = await(of.requests.getRequests(params));
            requests.insert(requests.end(), answer.items.begin(), answer.items.end());
            if (answer.isLastPage || answer.items.empty()) break;
            params.lastFetchedId = answer.items.back().id;
        }
        return requests;
    }

    // Walks the pages by the same cursor as allRequests and keeps the server's order, which
    // matters to callers: they take front() as the payment made last.
    static std::vector<corvel::TransactionModel> allTransactions(LoopbackClient& of) {
        std::vector<corvel::TransactionModel> transactions;
        corvel::TransactionsListParams params;
        for (int page = 0; page < 50; ++page) {
            const auto answer = await(of.payments.transactions(params));
            transactions.insert(transactions.end(), answer.items.begin(), answer.items.end());
            if (answer.isLastPage || answer.items.empty()) break;
            params.lastFetchedId = answer.items.back().id;
        }
        return transactions;
    }

    // Asks the server by id on each call, so the result shows the state after a payment or a clock
    // change. An unknown id makes at(0) throw, which fails the test.
    corvel::RequestModel requestById(const std::string& id) {
        return await(client.requests.getRequests({.conditions = {corvel::referenceCondition("id", id, "Request")}})).items.at(0);
    }

    // The parameters are taken by value because the cursor is written into them; the caller's
    // category or promotion filter stays in force from page to page.
    std::vector<corvel::ProductShort> allProducts(corvel::ProductListParams params) {
        std::vector<corvel::ProductShort> products;
        for (int page = 0; page < 100; ++page) {
            const auto answer = await(client.products.getProducts(params));
            products.insert(products.end(), answer.items.begin(), answer.items.end());
            if (answer.isLastPage || answer.items.empty()) break;
            params.lastFetchedId = answer.items.back().id;
        }
        return products;
    }

    // Pays `orderId` on the payment page as the customer would.
    void pay(const std::string& orderId) {
        // Opens the form first, then follows its pay address; the redirect to the success address,
        // not the failure one, is the sign that the payment went through. It acts as the first
        // client, so the order has to be that customer's.
        const auto form = await(client.payments.initPayment(
            {.orderId = orderId, .returnUrl = "https://pay.vedra.example/success", .failUrl = "https://pay.vedra.example/failure"}));
        EXPECT_EQ(browse(form.formUrl).status, 200);
        EXPECT_EQ(browse(form.formUrl + "/pay").headers.value("Location"), "https://pay.vedra.example/success");
    }
};

TEST_F(StoreDemoDataTest, ARequestsTotalItsOrderAndItsPaymentAreTheCartsLinesPriceTimesQuantity) {
    auto priced = await(client.products.getProducts({.type = "Product", .parentId = std::string(longCategoryId)})).items;
    // Products without a price are dropped because the expected sum dereferences the price. Three
    // must remain, since the cases below use indexes 0 to 2.
    std::erase_if(priced, [](const auto& product) { return !product.price; });
    ASSERT_GE(priced.size(), 3u);
    struct Line {
        std::size_t product;
        const char* quantity;
    };
    struct Case {
        const char* name;
        std::vector<Line> lines;
    };
    const std::vector<Case> cases{
        {"2.5 м²", {{0, "2.5"}}},
        {"3 шт.", {{1, "3"}}},
        {"0.125 т", {{2, "0.125"}}},
        {"all three", {{0, "2.5"}, {1, "3"}, {2, "0.125"}}},
    };
    const auto office = await(client.requests.getOffices()).items.at(0).id;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto cart = await(client.cart.getCart());
        // Empties the cart so that lines of an earlier case cannot enter this total. The loop runs
        // over the fetched copy, so removing items on the server does not disturb it.
        for (const auto& item : cart->items) await(client.cart.removeCartItem(item.product.id));
        std::int64_t expected = 0;
        for (const auto& line : c.lines) {
            const auto quantity = *Decimal::parse(line.quantity);
            await(client.cart.addCartItem(priced[line.product].id, quantity));
            // Each line is rounded before it is added, as two lines of 50.5 kopecks come to 51 +
            // 51 = 102, not 101. The cart, the request, the order and the payment are all held to
            // this one sum.
            expected += byHand(*priced[line.product].price, quantity);
        }
        EXPECT_EQ(await(client.cart.getCart())->totalPrice, expected);
        const auto created = await(client.requests.createRequest({.officeId = office}));
        EXPECT_EQ(created.total, expected);

        // Taken into work, its order is to be paid with the same amount, and paying records that amount.
        clock->setCurrentDate(clock->currentDate() + std::chrono::minutes(2));
        signInAs(client);
        const auto taken = requestById(created.id);
        ASSERT_EQ(taken.orders->size(), 1u);
        EXPECT_EQ(taken.total, expected);
        EXPECT_EQ(taken.orders->at(0).toPay, expected);
        pay(taken.orders->at(0).id);
        // Every case adds a payment, so this also requires the list to begin with the newest one;
        // otherwise a payment from an earlier case would be compared.
        EXPECT_EQ(allTransactions(client).front().total, expected);
    }
}

TEST_F(StoreDemoDataTest, EverySeededOrderAndItsPaymentComeToItsLines) {
    LoopbackClient second(*server);
    signInAs(second, std::string(secondPhone));
    for (auto* of : {&client, &second}) {
        // Filled from the orders and read by the payments below. It is made anew for each
        // customer, so a payment naming the other customer's order finds no entry.
        std::map<std::string, std::int64_t> toPay;
        int orders = 0;
        for (const auto& request : allRequests(*of)) {
            SCOPED_TRACE(request.id);
            std::int64_t lines = 0;
            for (const auto& item : request.items) lines += byHand(*item.product.price, item.quantity);
            EXPECT_EQ(request.total, lines);
            // A request without orders gives an empty list here and is passed over, though its
            // total has already been checked against its lines.
            for (const auto& order : request.orders.value_or(std::vector<corvel::OrderModel>{})) {
                std::int64_t ordered = 0;
                for (const auto& item : order.items) ordered += byHand(*item.price, *item.quantity);
                EXPECT_EQ(order.toPay, ordered);
                EXPECT_EQ(order.toPay, lines) << "the request's one order holds all of its lines";
                toPay[order.number] = *order.toPay;
                ++orders;
            }
        }
        // Without this count, and the one for payments below, a customer with no data would pass
        // because the loops had nothing to compare.
        EXPECT_GT(orders, 0);
        int payments = 0;
        for (const auto& transaction : allTransactions(*of)) {
            if (!transaction.orderNumber) continue;
            SCOPED_TRACE(transaction.id);
            // Checked before the lookup because operator[] would insert a missing number with an
            // amount of 0 and hide the real cause.
            ASSERT_TRUE(toPay.contains(*transaction.orderNumber));
            EXPECT_EQ(transaction.total, toPay[*transaction.orderNumber]);
            ++payments;
        }
        EXPECT_GT(payments, 0);
    }
}

TEST_F(StoreDemoDataTest, PickupOfficesAndTheFeedbackContactAreThoseOfTheAccountsRegion) {
    const auto contacts = await(client.settings.getContacts());
    const auto settings = await(client.settings.getGlobalSetting({.lastSyncDate = 0, .appVersion = "1.0", .device = {}}));
    ASSERT_TRUE(settings);
    // The feedback form shows the phones of the contact whose id is the customer's region's.
    for (const auto& region : settings->availableRegions) {
        SCOPED_TRACE(region.objectId.id);
        const auto contact = std::find_if(contacts.begin(), contacts.end(),
                                          [&](const auto& candidate) { return candidate.id == region.objectId.id; });
        ASSERT_NE(contact, contacts.end());
        ASSERT_FALSE(contact->offices.empty());
        // A missing phone is treated as an empty one, so either fails the check.
        for (const auto& office : contact->offices) EXPECT_FALSE(office.phone.value_or("").empty()) << office.id;
    }

    LoopbackClient second(*server);
    signInAs(second, std::string(secondPhone));
    struct Case {
        const char* name;
        LoopbackClient* of;
        std::optional<std::string> movesTo;
        std::string region;
        std::string city;
    };
    // The order matters: the last case moves the first customer to another region, so it has to
    // follow the case that expects the region that customer starts with.
    const std::vector<Case> cases{
        {"the demo customer", &client, std::nullopt, "reg-msk", "Москва"},
        {"the second customer", &second, std::nullopt, "reg-spb", "Санкт-Петербург"},
        {"a customer who moved", &client, "reg-ekb", "reg-ekb", "Екатеринбург"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.movesTo) {
            await(c.of->account.saveAccountData({.firstName = "Иван", .lastName = "Петров", .patronymic = "", .regionId = c.movesTo}));
        }
        const auto contact = std::find_if(contacts.begin(), contacts.end(), [&](const auto& k) { return k.id == c.region; });
        ASSERT_NE(contact, contacts.end());
        std::set<std::string> ofRegion;
        for (const auto& office : contact->offices) ofRegion.insert(office.id);
        const auto offices = await(c.of->requests.getOffices()).items;
        ASSERT_FALSE(offices.empty());
        for (const auto& office : offices) {
            // Checks that nothing from another region is offered; an office of the region left out
            // of the list would not be noticed. The address check ties the region id to a city as
            // well.
            EXPECT_TRUE(ofRegion.contains(office.id)) << office.id;
            EXPECT_TRUE(office.address.value_or("").starts_with(c.city)) << office.address.value_or("");
        }
    }
}

TEST_F(StoreDemoDataTest, EveryPromotionHoldsProductsOfItsOwnCategory) {
    // Titles are matched exactly, so a promotion added or renamed in the demo data needs its entry
    // here, or the assertion below stops the test. An entry whose promotion no longer exists is
    // not reported.
    const std::map<std::string, std::string> categoryOf{
        {"Весенние скидки на кровлю", "cat-2"},
        {"Тёплый дом: утеплители -15%", "cat-4-1"},
        {"Крепёж по оптовой цене", "cat-6"},
        {"Кирпич месяца", "cat-1-1"},
    };
    const auto promotions = await(client.promotions.promotions({})).items;
    ASSERT_FALSE(promotions.empty());
    for (const auto& promotion : promotions) {
        SCOPED_TRACE(promotion.title);
        ASSERT_TRUE(categoryOf.contains(promotion.title));
        std::set<std::string> ofCategory;
        for (const auto& product : allProducts({.type = "Product", .parentId = categoryOf.at(promotion.title)})) {
            ofCategory.insert(product.id);
        }
        // The two lists come from separate queries, one by category and one by promotion, and the
        // second has to be a non-empty subset of the first.
        const auto held = allProducts({.type = "ProductsInPromotion", .promotionId = promotion.id});
        EXPECT_FALSE(held.empty());
        for (const auto& product : held) EXPECT_TRUE(ofCategory.contains(product.id)) << product.title;
    }
}

TEST_F(StoreDemoDataTest, EveryStateOfARequestCanBeTriedAndOneUnderNoContractIsPaidOnThePaymentPage) {
    const auto requests = allRequests(client);
    std::set<corvel::RequestStatus> underNone, underOne;
    std::optional<corvel::RequestModel> withDocuments, withoutDocuments;
    for (const auto& request : requests) {
        (request.contractId ? underOne : underNone).insert(*request.status);
        // The status has been recorded by now, so skipping here affects only the search for
        // payable requests. It also guards front() against a missing or empty order list.
        if (request.contractId || !request.orders || request.orders->empty()) continue;
        const auto& order = request.orders->front();
        if (order.status != corvel::OrderStatus::waitingForPayment) continue;
        (order.files->empty() ? withoutDocuments : withDocuments) = request;
    }
    const std::set<corvel::RequestStatus> every{corvel::RequestStatus::created, corvel::RequestStatus::processing,
                                                corvel::RequestStatus::cancelled, corvel::RequestStatus::completed};
    // Equality works both ways: all four statuses have to occur, and a status outside them would
    // fail too. Requests with and without a contract are held to this separately.
    EXPECT_EQ(underNone, every);
    EXPECT_EQ(underOne, every);
    ASSERT_TRUE(withDocuments) << "a request under no contract waiting for payment, with its documents";
    ASSERT_TRUE(withoutDocuments) << "a request under no contract waiting for payment, without documents";
    EXPECT_TRUE(withoutDocuments->orders->front().paymentDate) << "the date to pay by";

    const auto order = withDocuments->orders->front();
    pay(order.id);
    EXPECT_EQ(allTransactions(client).front().orderNumber, order.number);
}

TEST_F(StoreDemoDataTest, APaidRequestStaysInWorkUntilItsOrderShipsAndOnlyThenIsDoneAndRated) {
    // The loop does not stop at a match, so the last suitable request in the list is the one used.
    std::optional<corvel::RequestModel> toPay;
    for (const auto& request : allRequests(client)) {
        if (request.status == corvel::RequestStatus::processing && request.orders && !request.orders->empty() &&
            request.orders->front().status == corvel::OrderStatus::waitingForPayment) {
            toPay = request;
        }
    }
    ASSERT_TRUE(toPay) << "a request in work waiting for payment";
    const auto shipments = [](const corvel::OrderModel& order) {
        return std::count_if(order.history->begin(), order.history->end(),
                             [](const auto& entry) { return entry.changes == "Заказ отгружен"; });
    };
    // Sends the rating anew on each call, so the same question can be put before and after
    // shipping. The checks below expect 409 for a refusal and 0 for success.
    const auto rate = [&] { return statusOf(client.requests.sendRateRequest({.requestId = toPay->id, .rating = 5})); };
    pay(toPay->orders->front().id);

    const auto paid = requestById(toPay->id);
    EXPECT_EQ(paid.status, corvel::RequestStatus::processing);
    const auto& paidOrder = paid.orders->front();
    EXPECT_EQ(paidOrder.status, corvel::OrderStatus::payed);
    ASSERT_TRUE(paidOrder.paymentDate);
    // While the order waited, this field could hold the date to pay by; once paid it has to equal
    // the clock's time in whole seconds. The shipping checks below count from it.
    EXPECT_EQ(*paidOrder.paymentDate, double(std::chrono::duration_cast<std::chrono::seconds>(
                                          clock->currentDate().time_since_epoch()).count()));
    for (const auto& item : paidOrder.items) EXPECT_EQ(item.status, corvel::OrderItemStatus::shipping);
    EXPECT_EQ(shipments(paidOrder), 0);
    EXPECT_EQ(rate(), 409) << "work not yet delivered";

    clock->setCurrentDate(clock->currentDate() + std::chrono::minutes(1));
    signInAs(client);
    const auto shipped = requestById(toPay->id);
    EXPECT_EQ(shipped.status, corvel::RequestStatus::completed);
    const auto& shippedOrder = shipped.orders->front();
    for (const auto& item : shippedOrder.items) {
        EXPECT_EQ(item.status, corvel::OrderItemStatus::shipped);
        // The clock moved by one minute, so the date has to be the payment time plus 60 seconds.
        // paidOrder still refers to the snapshot read before shipping, which keeps that time
        // available.
        EXPECT_EQ(item.shippingDate, *paidOrder.paymentDate + 60);
    }
    ASSERT_FALSE(shippedOrder.history->empty());
    EXPECT_EQ(shippedOrder.history->back().changes, "Заказ отгружен");
    EXPECT_EQ(shippedOrder.history->back().date, *paidOrder.paymentDate + 60);
    EXPECT_EQ(shipments(shippedOrder), 1);
    // The request is read once more because a second reading must not add another shipping entry
    // to the history.
    EXPECT_EQ(shipments(requestById(toPay->id).orders->front()), 1) << "shipped once";
    EXPECT_EQ(rate(), 0);
}

TEST_F(StoreDemoDataTest, TheFirstDemoCustomerIsAnOrdinaryOneAndTheSecondATesterEachWithAPatronymicOfTheirOwn) {
    LoopbackClient second(*server);
    signInAs(second, std::string(secondPhone));
    struct Case {
        const char* name;
        LoopbackClient* of;
        bool tester;
        std::string fullName;
    };
    const std::vector<Case> cases{{"the first", &client, false, "Иван Петрович Петров"},
                                  {"the second", &second, true, "Мария Андреевна Соколова"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto account = await(c.of->account.getAccountData("RU"));
        // Both values of the flag are expected across the two cases, so a server that marked
        // everyone alike would fail one of them.
        EXPECT_EQ(account.isTester, c.tester);
        // Joined as first name, patronymic, last name. A missing patronymic would leave two spaces
        // in a row and fail the comparison.
        EXPECT_EQ(account.firstName + " " + account.patronymic.value_or("") + " " + account.lastName.value_or(""),
                  c.fullName);
    }
}

TEST_F(StoreDemoDataTest, TheResendCountdownReadsRightWithSecondsAndWithMinutesAndSeconds) {
    const auto settings = await(client.settings.getGlobalSetting({.lastSyncDate = 0, .appVersion = "1.0", .device = {}}));
    ASSERT_TRUE(settings);
    const std::string frame = settings->uiMessages.at("auth_otpCode_resendTimeout");
    const auto placeholder = frame.find("%s");
    ASSERT_NE(placeholder, std::string::npos);
    // The app fills in "57" below a minute and "01:00" from one on.
    for (const std::string time : {"57", "01:00"}) {
        SCOPED_TRACE(time);
        // The 2 is the length of the %s placeholder. Each round replaces it in a fresh copy, so
        // the position found above stays right: 57 gives the Russian text ending in 57, and the
        // next round starts from the untouched frame.
        EXPECT_EQ(std::string(frame).replace(placeholder, 2, time), "До запроса нового кода: " + time);
    }
}

}  // namespace
}  // namespace loopback::testing
