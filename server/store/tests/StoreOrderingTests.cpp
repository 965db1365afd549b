/*
 * Exercises ordering through the client's gateways: cart arithmetic, requests made from the cart,
 * their filters and ratings, payment pages, the transaction list and ranged downloads. Each test
 * begins signed in and shares the demo data, so tests that depend on the cart's content empty it
 * first. A request consumes the cart, which is why products are added again before each
 * `createRequest` that should get past the empty-cart refusal. Helpers use `await`, so an
 * unexpected refusal throws and fails the test at that point.
 */
#include <fstream>
#include <set>

#include "Corvel/API/APIParams/Payments/TransactionsListParams.h"
#include "Corvel/API/APIParams/Product/ProductListParams.h"
#include "Corvel/API/APIParams/Request/RequestFilterParams.h"
#include "Corvel/API/APIParams/Request/RequestListParams.h"
#include "Corvel/API/APIParams/ObjectList/ListQueryEnvelope.h"
#include "server/testing/StoreServerTest.h"

namespace loopback::testing {
namespace {

using corvel::Decimal;

class StoreOrderingTest : public StoreServerTest {
protected:
    // Signs in under the default login. A test that moves the clock past the token's life has to
    // do this again.
    void SetUp() override { signInAs(client); }

    void emptyCart() {
        const auto cart = await(client.cart.getCart());
        // Walks the answer fetched beforehand, so removing lines on the server does not disturb
        // the loop.
        for (const auto& item : cart->items) await(client.cart.removeCartItem(item.product.id));
    }

    std::vector<corvel::ProductShort> pricedProducts() {
        auto items = await(client.products.getProducts({.type = "Product", .parentId = std::string(longCategoryId)})).items;
        // Drops products without a price, so callers can dereference `price` without a check. The
        // rest keep their order, and callers still check or assume that enough are left.
        std::erase_if(items, [](const auto& product) { return !product.price; });
        return items;
    }

    corvel::RequestModel requestById(const std::string& id) {
        const auto page = await(client.requests.getRequests(
            {.conditions = {corvel::referenceCondition("id", id, "Request")}}));
        // Anything but exactly one match is an error; the throw stands in for ASSERT, which a
        // function returning a value can't use.
        if (page.items.size() != 1) throw std::runtime_error("no request " + id);
        return page.items[0];
    }

    // An order of the demo account that waits for payment.
    std::optional<corvel::OrderModel> orderToPay() {
        corvel::RequestListParams params;
        // The cap ends the search even if no page says it is the last.
        for (int page = 0; page < 20; ++page) {
            const auto answer = await(client.requests.getRequests(params));
            for (const auto& request : answer.items) {
                for (const auto& order : request.orders.value_or(std::vector<corvel::OrderModel>{})) {
                    if (order.status == corvel::OrderStatus::waitingForPayment) return order;
                }
            }
            if (answer.isLastPage) break;
            // The id of the last item read is the cursor from which the next page continues.
            params.lastFetchedId = answer.items.back().id;
        }
        return std::nullopt;
    }
};

TEST_F(StoreOrderingTest, CartTotalsComeFromDecimalQuantitiesInWholeKopecks) {
    emptyCart();
    const auto products = pricedProducts();
    ASSERT_GE(products.size(), 2u);
    // Quantities are parsed from text because 0.1 has no exact binary floating-point form.
    await(client.cart.addCartItem(products[0].id, *Decimal::parse("2.5")));
    const auto cart = await(client.cart.addCartItem(products[1].id, *Decimal::parse("0.1")));
    ASSERT_TRUE(cart);
    ASSERT_EQ(cart->items.size(), 2u);
    EXPECT_EQ(cart->items[0].quantity, *Decimal::parse("2.5"));
    EXPECT_EQ(cart->items[1].quantity, *Decimal::parse("0.1"));
    // Each line is rounded to whole kopecks before the sum, not the sum at the end. With prices of
    // 1000 and 1234, the lines are 2500 and 123.4, which rounds to 123, and the total is 2623.
    const Decimal expected = (Decimal(*products[0].price) * *Decimal::parse("2.5")).rounded(0) +
                             (Decimal(*products[1].price) * *Decimal::parse("0.1")).rounded(0);
    EXPECT_EQ(cart->totalPrice, expected.toInt64());
    EXPECT_FALSE(cart->suggestions->empty());
    // Setting a quantity replaces it; zero takes the line out.
    EXPECT_EQ(await(client.cart.addCartItem(products[0].id, Decimal(3)))->items[0].quantity, Decimal(3));
    // The one line left is the second product's, which the next call removes.
    EXPECT_EQ(await(client.cart.addCartItem(products[0].id, Decimal(0)))->items.size(), 1u);
    const auto empty = await(client.cart.removeCartItem(products[1].id));
    EXPECT_TRUE(empty->items.empty());
    EXPECT_EQ(empty->totalPrice, 0);
}

TEST_F(StoreOrderingTest, ARefusedQuantitySaysWhyAndATooLargeOneTheLargestAllowed) {
    emptyCart();
    const auto product = pricedProducts().at(0);
    struct Case {
        const char* name;
        const char* quantity;
        std::string refusal;  // empty: taken
    };
    const Case cases[] = {
        {"the largest allowed", "1000000", ""},
        {"just over it", "1000000.001", "Слишком большое количество: можно не больше 1\u00A0000\u00A0000"},
        {"far over it", "123456789012", "Слишком большое количество: можно не больше 1\u00A0000\u00A0000"},
        {"below zero", "-1", "Неверное количество"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case sets the same product's quantity, so an earlier case leaves at most that one
        // line in the cart.
        EXPECT_EQ(refusalOf(client.cart.addCartItem(product.id, *Decimal::parse(c.quantity))), c.refusal);
    }
}

TEST_F(StoreOrderingTest, ARequestIsMadeFromTheCartWhichItEmpties) {
    emptyCart();
    const auto products = pricedProducts();
    await(client.cart.addCartItem(products[0].id, *Decimal::parse("1.5")));
    const auto offices = await(client.requests.getOffices()).items;
    ASSERT_FALSE(offices.empty());
    const auto created = await(client.requests.createRequest({.officeId = offices[0].id}));
    EXPECT_EQ(created.status, corvel::RequestStatus::created);
    ASSERT_EQ(created.items.size(), 1u);
    EXPECT_EQ(created.items[0].quantity, *Decimal::parse("1.5"));
    EXPECT_TRUE(await(client.cart.getCart())->items.empty());
    // Reads the request back by its id, to show that it was stored and not just returned.
    EXPECT_EQ(requestById(created.id).number, created.number);
    // Same office and account as before, so the empty cart is what brings the 409.
    EXPECT_EQ(statusOf(client.requests.createRequest({.officeId = offices[0].id})), 409) << "the cart is empty now";

    // The office takes it into work a while later, with an order to pay.
    clock->setCurrentDate(clock->currentDate() + std::chrono::minutes(2));
    // The two minutes outlast the access token, so the client needs a new one before it asks
    // again.
    signInAs(client);
    const auto taken = requestById(created.id);
    EXPECT_EQ(taken.status, corvel::RequestStatus::processing);
    ASSERT_EQ(taken.orders->size(), 1u);
    EXPECT_EQ(taken.orders->at(0).status, corvel::OrderStatus::waitingForPayment);

    // Repeating puts the request's line back into the cart, which was empty since the request was
    // made.
    await(client.requests.repeatRequest(created.id));
    EXPECT_EQ(await(client.cart.getCart())->items.size(), 1u);
    // There is no value to check: `await` throws if the question is refused.
    await(client.requests.createQuestion({.orderId = taken.orders->at(0).id, .question = "Когда доставка?", .email = std::nullopt}));
}

TEST_F(StoreOrderingTest, ARequestKeepsTheContractItNamesAndOneUnderNoneIsTheAccountsOwn) {
    emptyCart();
    const auto products = pricedProducts();
    const auto offices = await(client.requests.getOffices()).items;
    const auto contracts = await(client.account.getContracts()).items;
    // The test uses the second contract, so a server that just took the first would be noticed.
    ASSERT_GE(contracts.size(), 2u);
    await(client.cart.addCartItem(products[0].id, Decimal(1)));
    const auto underContract =
        await(client.requests.createRequest({.officeId = offices[0].id, .contractId = contracts[1].id}));
    EXPECT_EQ(underContract.contractId, contracts[1].id);
    // The request above emptied the cart, so it is filled again before the next one.
    await(client.cart.addCartItem(products[0].id, Decimal(1)));
    const auto own = await(client.requests.createRequest({.officeId = offices[0].id}));
    EXPECT_EQ(own.contractId, std::nullopt) << "paid by card, not by invoice";

    // Asking by the account's own id must find the request made under no contract as well.
    const auto mine = await(client.requests.getRequests(
        {.conditions = {{.property = "accountId",
                         .value = std::vector<corvel::Json>{corvel::referenceJson(std::string(demoAccountId), "Account")},
                         .comparisonOperator = "IN"}}}));
    EXPECT_TRUE(std::any_of(mine.items.begin(), mine.items.end(), [&](const auto& r) { return r.id == own.id; }));
    const auto withoutContract = await(client.requests.getRequests({.conditions = {corvel::referenceCondition("contractId", "", "Contract")}}));
    // An empty contract id asks for the requests under none.
    EXPECT_TRUE(std::any_of(withoutContract.items.begin(), withoutContract.items.end(), [&](const auto& r) { return r.id == own.id; }));
    // Checks the filter from the other side too: nothing with a contract may slip in, the request
    // made above included.
    for (const auto& request : withoutContract.items) {
        EXPECT_EQ(request.contractId, std::nullopt) << request.id;
        EXPECT_NE(request.id, underContract.id);
    }
    // Among requests under no contract the only applicant is the signed-in person.
    const auto alone = await(client.requests.getFilterAccounts({.conditions = std::vector{corvel::referenceCondition("contractId", "", "Contract")}}));
    ASSERT_EQ(alone.items.size(), 1u);
    EXPECT_TRUE(alone.items[0].isLoggedUser);
    // Without a product in the cart the call below would be refused with 409 for the empty cart,
    // and the unknown contract would go untested.
    await(client.cart.addCartItem(products[0].id, Decimal(1)));
    EXPECT_EQ(statusOf(client.requests.createRequest({.officeId = offices[0].id, .contractId = "contract-of-another"})), 404);
}

TEST_F(StoreOrderingTest, RequestsMadeInOneSecondListTheLatestFirst) {
    emptyCart();
    const auto products = pricedProducts();
    const auto offices = await(client.requests.getOffices()).items;
    // Holds the ids newest first, as each goes in at the front: making A, B and C gives C, B, A,
    // the order the list should have.
    std::vector<std::string> made;
    // The clock is not moved in this loop, so creation times can't tell the three apart and the
    // list has to keep their order in some other way.
    for (int i = 0; i < 3; ++i) {
        await(client.cart.addCartItem(products[0].id, Decimal(1)));
        made.insert(made.begin(), await(client.requests.createRequest({.officeId = offices[0].id})).id);
    }
    const auto listed = await(client.requests.getRequests({})).items;
    ASSERT_GE(listed.size(), 3u);
    EXPECT_EQ((std::vector<std::string>{listed[0].id, listed[1].id, listed[2].id}), made);
}

TEST_F(StoreOrderingTest, RequestsFilterByStatusAndApplicantAndOnlyCompletedOnesAreRated) {
    const auto applicants = await(client.requests.getFilterAccounts({})).items;
    ASSERT_FALSE(applicants.empty());
    EXPECT_TRUE(std::any_of(applicants.begin(), applicants.end(), [](const auto& a) { return a.isLoggedUser; }));
    const auto completed = await(client.requests.getRequests(
        {.conditions = {{.property = "status", .value = std::vector<corvel::Json>{"completed"}, .comparisonOperator = "IN"}}}));
    ASSERT_FALSE(completed.items.empty());
    for (const auto& request : completed.items) EXPECT_EQ(request.status, corvel::RequestStatus::completed);
    // Needs a completed request that nobody has rated, because a rating can be given only once.
    const auto unrated = std::find_if(completed.items.begin(), completed.items.end(), [](const auto& r) { return !r.rating; });
    ASSERT_NE(unrated, completed.items.end());
    await(client.requests.sendRateRequest({.requestId = unrated->id, .rating = 5, .comment = "Отлично"}));
    EXPECT_EQ(requestById(unrated->id).rating, 5);
    // A second rating is refused with 409 even though its value differs from the first.
    EXPECT_EQ(statusOf(client.requests.sendRateRequest({.requestId = unrated->id, .rating = 4})), 409);
    // Returns the ids of the requests whose applicant is one of `ids`, in the order listed.
    const auto byApplicants = [&](const std::vector<std::string>& ids) {
        std::vector<corvel::Json> values;
        for (const auto& id : ids) values.push_back(corvel::referenceJson(id, "Account"));
        std::vector<std::string> found;
        // The loop binds to a member of the temporary page, which keeps the whole page alive until
        // the loop ends.
        for (const auto& request : await(client.requests.getRequests(
                 {.conditions = {{.property = "accountId", .value = values, .comparisonOperator = "IN"}}})).items)
            found.push_back(request.id);
        return found;
    };
    std::vector<std::string> ownApplicants;
    for (const auto& applicant : applicants)
        if (applicant.isLoggedUser) ownApplicants.push_back(applicant.id);
    const auto own = byApplicants({std::string(demoAccountId)});
    EXPECT_FALSE(own.empty());
    // The account stands for its own applicants and for itself in the requests it made under no contract.
    std::set<std::string> expected;
    for (const auto& id : byApplicants(ownApplicants)) expected.insert(id);
    for (const auto& request : await(client.requests.getRequests(
             {.conditions = {corvel::referenceCondition("contractId", "", "Contract")}})).items)
        expected.insert(request.id);
    EXPECT_EQ(std::set<std::string>(own.begin(), own.end()), expected);
    // An unknown applicant must match nothing, rather than make the filter fall away.
    EXPECT_TRUE(byApplicants({"nobody"}).empty());
    const auto created = await(client.requests.getRequests(
        {.conditions = {{.property = "status", .value = std::vector<corvel::Json>{"created"}, .comparisonOperator = "IN"}}}));
    ASSERT_FALSE(created.items.empty());
    // This request has not been completed, so it is refused with the same 409 as a repeated
    // rating.
    EXPECT_EQ(statusOf(client.requests.sendRateRequest({.requestId = created.items[0].id, .rating = 4})), 409);
}

TEST_F(StoreOrderingTest, ThePaymentPageLeadsToTheReturnAddressesAndPaysTheOrder) {
    const auto order = orderToPay();
    ASSERT_TRUE(order);
    const auto before = await(client.payments.transactions({})).items;
    const auto form = await(client.payments.initPayment(
        {.orderId = order->id, .returnUrl = "https://pay.vedra.example/success", .failUrl = "https://pay.vedra.example/failure"}));
    // The payment page is served by the test's own server, so `browse` can open it and the
    // addresses below it.
    ASSERT_TRUE(form.formUrl.starts_with(server->endpointUrl() + "payments/page/"));

    const auto page = browse(form.formUrl);
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("/pay\""), std::string::npos);
    EXPECT_NE(page.body.find("/cancel\""), std::string::npos);
    const auto paid = browse(form.formUrl + "/pay");
    // A 303 tells the browser to fetch the return address with GET. The test reads the redirect's
    // own status and header.
    EXPECT_EQ(paid.status, 303);
    EXPECT_EQ(paid.headers.value("Location"), "https://pay.vedra.example/success");
    // The order is paid by now, so a new payment for it conflicts, whatever return addresses it
    // names.
    EXPECT_EQ(statusOf(client.payments.initPayment(
                  {.orderId = order->id, .returnUrl = "https://a.example/s", .failUrl = "https://a.example/f"})),
              409);
    const auto after = await(client.payments.transactions({})).items;
    ASSERT_FALSE(after.empty());
    // The list is newest first, so the payment just made is at the front, with the order's amount
    // and number.
    EXPECT_EQ(after.front().total, order->toPay);
    EXPECT_EQ(after.front().orderNumber, order->number);

    // The first order no longer waits for payment, so this search finds another one.
    const auto other = orderToPay();
    ASSERT_TRUE(other);
    const auto cancelForm = await(client.payments.initPayment(
        {.orderId = other->id, .returnUrl = "https://pay.vedra.example/success", .failUrl = "https://pay.vedra.example/failure"}));
    EXPECT_EQ(browse(cancelForm.formUrl + "/cancel").headers.value("Location"), "https://pay.vedra.example/failure");
    // Cancelling leaves this order unpaid, so the refusal is 400 for the return address, whose
    // scheme is not a web one, and not the 409 of a paid order.
    EXPECT_EQ(statusOf(client.payments.initPayment(
                  {.orderId = other->id, .returnUrl = "javascript:alert(1)", .failUrl = "https://a.example/f"})),
              400);
}

TEST_F(StoreOrderingTest, TransactionsPageThroughAYearNewestFirst) {
    std::vector<corvel::TransactionModel> all;
    corvel::TransactionsListParams params;
    // The cap keeps a list that never reports its last page from looping for ever.
    for (int page = 0; page < 50; ++page) {
        const auto answer = await(client.payments.transactions(params));
        all.insert(all.end(), answer.items.begin(), answer.items.end());
        if (answer.isLastPage) break;
        params.lastFetchedId = answer.items.back().id;
    }
    ASSERT_GE(all.size(), 52u);
    // Equal dates are allowed between neighbours; only a later date after an earlier one breaks
    // the order.
    for (std::size_t i = 1; i < all.size(); ++i) EXPECT_GE(*all[i - 1].date, *all[i].date);
    // Dates differ in seconds, so the first and last must be at least 350 days, or 30,240,000
    // seconds, apart.
    EXPECT_GE(*all.front().date - *all.back().date, 350.0 * 24 * 60 * 60);
}

TEST_F(StoreOrderingTest, ADocumentDownloadsInChunksThatMatchTheStoredFile) {
    const auto path = server->store()->webFolder() / "docs/price-list.pdf";
    std::ifstream file(path, std::ios::binary);
    const std::string stored((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // More than two million bytes means at least three chunks of a million, so the loop covers a
    // first, a middle and a last one.
    ASSERT_GT(stored.size(), 2'000'000u);
    std::string joined;
    constexpr std::size_t chunk = 1'000'000;
    for (std::size_t start = 0; start < stored.size(); start += chunk) {
        // The client's range has an exclusive end; HTTP's Content-Range names the last byte.
        const std::size_t end = std::min(stored.size(), start + chunk);
        const std::size_t last = end - 1;
        // New for each chunk, so the wait below can't be satisfied by the answer to the one
        // before.
        std::optional<halden::RawResponse> raw;
        rx::Disposable download = client.network->download(
            {.params = {.id = std::string(priceListFileId), .range = std::to_string(start) + "-" + std::to_string(end)}},
            [&](halden::RawResponse answer) { raw = std::move(answer); });
        ASSERT_TRUE(platform::runMainLoopUntil([&] { return raw.has_value(); }));
        ASSERT_TRUE(raw->response);
        EXPECT_EQ(raw->response->status, 206);
        EXPECT_EQ(raw->response->headers.value("Content-Range"),
                  "bytes " + std::to_string(start) + "-" + std::to_string(last) + "/" + std::to_string(stored.size()));
        joined += raw->response->body;
    }
    // Comparing digests keeps a failure message short, where comparing the strings would print
    // megabytes.
    EXPECT_EQ(hexText(sha256(joined)), hexText(sha256(stored)));

    struct Case {
        std::string range;
        int status;
        std::string body;
        std::string contentRange;
    };
    const std::string size = std::to_string(stored.size());
    const std::size_t total = stored.size();
    const auto text = [](std::size_t n) { return std::to_string(n); };
    // The client names an exclusive end and sends HTTP's inclusive one.
    const std::vector<Case> cases{
        {"0-4", 206, stored.substr(0, 4), "bytes 0-3/" + size},
        {"10-20", 206, stored.substr(10, 10), "bytes 10-19/" + size},
        {text(total - 5) + "-" + text(total), 206, stored.substr(total - 5),
         "bytes " + text(total - 5) + "-" + text(total - 1) + "/" + size},
        {text(total) + "-" + text(total + 10), 416, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        std::optional<halden::RawResponse> raw;
        rx::Disposable download = client.network->download({.params = {.id = "file-price-list", .range = c.range}},
                                                           [&](halden::RawResponse answer) { raw = std::move(answer); });
        ASSERT_TRUE(platform::runMainLoopUntil([&] { return raw.has_value(); }));
        ASSERT_TRUE(raw->response);
        EXPECT_EQ(raw->response->status, c.status);
        // A refused range is checked by its status only; its empty body and header fields are not
        // compared.
        if (c.status != 206) continue;
        // EXPECT_TRUE on the comparison keeps raw file bytes out of the failure message.
        EXPECT_TRUE(raw->response->body == c.body);
        EXPECT_EQ(raw->response->headers.value("Content-Range"), c.contentRange);
    }
}

}  // namespace
}  // namespace loopback::testing
