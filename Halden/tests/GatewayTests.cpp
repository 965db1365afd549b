/*
 * Runs the client's gateways against a loopback server and checks both directions: what the server
 * received and what the caller got back. A test sets an answer or a fault on the server, makes the
 * call and runs the main loop until the outcome arrives, because answers are delivered there. The
 * written() overloads bring the different answer types to one Single<Json>, which lets outcomeOf()
 * and the tables treat the operations alike. RawDownloadTest goes past the gateways to
 * NetworkService::download() and looks at status, headers, range and errors directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <variant>

#include "Corvel/Common/Decimal.h"
#include "Halden/NetworkService.h"
#include "platform/core/RunLoop.h"
#include "platform/core/testing/RunMainLoopUntil.h"
#include "platform/rx/DisposeBag.h"
#include "server/Server.h"
#include "server/testing/LoopbackClient.h"

using corvel::Json;
using halden::NetworkServiceError;
using halden::Operation;
using platform::runMainLoopUntil;

namespace {

// Each answer is written back to JSON, so that a round trip compares with what the server sent.
template <class T>
rx::Single<Json> written(const rx::Single<T>& answer) {
    // A member that the record loses or changes while reading shows up as a difference from the
    // JSON the server sent.
    return answer.map([](const T& record) { return record.toJson(); });
}
template <class T>
rx::Single<Json> written(const rx::Single<std::optional<T>>& answer) {
    // No record becomes null JSON, the same value that stands for an answer without a body in the
    // table below.
    return answer.map([](const std::optional<T>& record) { return record ? record->toJson() : Json(); });
}
template <class T>
rx::Single<Json> written(const rx::Single<std::vector<T>>& answer) {
    return answer.map([](const std::vector<T>& records) {
        // Starts as an array, so that an empty list is written as [] and cannot be taken for the
        // null of an empty answer.
        Json array = Json::array();
        for (const auto& record : records) array.push_back(record.toJson());
        return array;
    });
}
// A Completable has no value to compare, so its end is turned into null JSON; an error passes
// through and reaches outcomeOf() as one.
rx::Single<Json> written(const rx::Completable& answer) { return answer.andThen(rx::Single<Json>::just(Json())); }

// Both sides of a body comparison go through here, so that values are compared and not their
// spelling. An empty body becomes null, and one that does not parse becomes a string, which keeps
// it from passing for an empty one.
Json normalised(const std::string& text) { return text.empty() ? Json() : corvel::parseJson(text).value_or(Json("unreadable")); }

// The order of the members matters. The client is built from the server, so the server comes
// first; destruction runs the other way, so the bag ends its subscriptions while client and server
// still exist.
class GatewayTest : public ::testing::Test {
protected:
    loopback::Server server;
    loopback::testing::LoopbackClient client{server};
    rx::DisposeBag bag;

    // Waits by running the main loop, since blocking the thread would also block the delivery of
    // the answer. If no outcome comes, the expectation records the failure and a "no answer" error
    // is returned, so the caller has a value to inspect.
    std::variant<Json, rx::Error> outcomeOf(const rx::Single<Json>& answer) {
        std::optional<std::variant<Json, rx::Error>> outcome;
        answer.subscribe([&](const Json& json) { outcome = json; }, [&](const rx::Error& error) { outcome = error; })
            .disposed(bag);
        EXPECT_TRUE(runMainLoopUntil([&] { return outcome.has_value(); }));
        return outcome.value_or(rx::Error(NetworkServiceError::text("no answer")));
    }
};

// Each row gives an operation, the call that should trigger it, the request the server should see
// and the answer it sends. The loop at the end runs the same checks on each of them, so a new
// operation needs a row and no code of its own.
TEST_F(GatewayTest, EveryOperationSendsItsRecordsAndReadsItsAnswer) {
    struct Case {
        Operation operation;
        // Wrapped in a function because the server's answer has to be in place before the call is
        // made.
        std::function<rx::Single<Json>()> call;
        // Null means that the request has to arrive without a body.
        Json expectedBody;
        // Path and query arguments together, as the server decodes them: "pda 1" here, although
        // the space is percent-encoded on the way.
        halden::RouteArguments expectedArguments;
        // Used twice: the server sends it, and the record read from it has to write the same JSON
        // again. Null makes the server answer 204 without a body.
        Json answer;
    };
    // Records needed both for a call and for its expected body are built once, so that the two
    // sides of a row cannot drift apart. Rows that expect encode() or toJson() check that the
    // record gets through whole; rows with literal JSON also pin the member names.
    const corvel::DeviceParameters device{.appInstanceId = "1.4(12)", .pushToken = std::nullopt, .platform = "IOS",
                                          .model = "iPhone 15"};
    const corvel::ObjectListSort byDate{.property = "date", .direction = corvel::ObjectListSort::SortDirectionType::desc};
    const corvel::AuthorizeParams authorize{.credentials = {.login = "user", .password = "digest"}, .device = device};
    // The Cyrillic names check that text outside ASCII reaches the server unchanged; the answers
    // below do the same for the way back.
    const corvel::StartRegistrationParams registration{.login = "user", .firstName = "Иван", .lastName = std::nullopt,
                                                       .patronymic = std::nullopt, .password = "digest",
                                                       .regionId = "77", .device = device};
    const corvel::SaveAccountDataParams saveAccount{.firstName = "Иван", .lastName = "", .patronymic = "", .regionId = "77"};
    const corvel::OfficeListParams offices{.lastFetchedId = "o9", .sort = byDate};
    const corvel::CategoriesListParams categoriesQuery{.parentId = "c1", .filter = std::nullopt};
    const corvel::ProductListParams productsQuery{.type = "Product", .parentId = "c1", .lastFetchedId = std::nullopt,
                                                  .sort = std::nullopt, .filter = std::nullopt,
                                                  .promotionId = std::nullopt, .searchName = "кирпич"};
    const corvel::UpdateFilterParams updateFilter{.name = "Мой", .categoryId = "c1", .newName = "Новый", .values = {}};
    const corvel::RequestListParams requestsQuery{.lastFetchedId = std::nullopt, .sort = byDate, .conditions = {}};
    // From here on, answers that rows share. They are compared after a round trip, so a member
    // that its record does not write back would fail the row.
    const Json tokens = {{"accessToken", "a"}, {"refreshToken", "r"}, {"accountId", "7"}};
    const Json session = {{"sessionId", "s1"}, {"message", "Код отправлен"}, {"ttl", 60}};
    const Json office = {{"id", "o1"}, {"title", "Склад"}, {"address", "Тверская, 1"}};
    // False here and in productPage, true in the pages that other rows spell out, so that both
    // values are read.
    const Json officePage = {{"items", {office}}, {"isLastPage", false}};
    const Json productPage = {{"items", {{{"id", "p1"}, {"title", "Кирпич"}, {"price", 1550}}}}, {"isLastPage", false}};
    const Json savedSet = {{"name", "Мой"}, {"categoryId", "c1"}, {"values", Json::array()}};
    // The fraction in the date has to survive reading and writing; a record that kept whole
    // numbers only would fail the row.
    const Json request = {{"id", "r1"}, {"date", 1700000000.5}, {"regionId", "77"}, {"items", Json::array()}};
    const Json cartAnswer = {{"cartItem", Json::array()}, {"totalPrice", 250}};

    // Some rows hold details that are easy to break. The verification code is a number for
    // registration and password but the text "0042" for the e-mail change, where a number would
    // lose its zeros. getContracts() takes no parameters, yet has to send {"type": "Contract"}.
    // accountSettings(0) has to send "0" and not leave the member out. The two categories rows
    // call overloads of one method: the parameter record is posted, the bare parent id goes into
    // the query.
    const Case cases[] = {
        {Operation::authorize, [&] { return written(client.auth.authorize(authorize)); }, authorize.encode(), {}, tokens},
        {Operation::startRegistration, [&] { return written(client.auth.startRegistration(registration)); }, registration.encode(), {}, session},
        {Operation::endRegistration, [&] { return written(client.auth.endRegistration({.sessionId = "s1", .verificationCode = 1234})); },
         {{"sessionId", "s1"}, {"verificationCode", 1234}}, {}, tokens},
        {Operation::startRestorePassword, [&] { return written(client.auth.startRestorePassword({.login = "user", .password = "digest"})); },
         {{"login", "user"}, {"password", "digest"}}, {}, session},
        {Operation::endRestorePassword, [&] { return written(client.auth.endRestorePassword({.sessionId = "s1", .verificationCode = 99})); },
         {{"sessionId", "s1"}, {"verificationCode", 99}}, {}, Json()},
        {Operation::updateAccessTokens, [&] { return written(client.auth.updateAccessTokens({.refreshToken = "r0"})); },
         {{"refreshToken", "r0"}}, {}, tokens},
        {Operation::getAccountData, [&] { return written(client.account.getAccountData("RU")); }, Json(), {{"countryCode", "RU"}},
         {{"login", "user"}, {"firstName", "Иван"}, {"region", {{"id", "77"}, {"title", "Москва"}}}}},
        {Operation::saveAccountData, [&] { return written(client.account.saveAccountData(saveAccount)); }, saveAccount.encode(), {}, Json()},
        {Operation::accountSettings, [&] { return written(client.account.accountSettings(0)); }, Json(), {{"lastSyncDate", "0"}},
         {{"lastSyncDate", 0}, {"accountId", "7"}}},
        {Operation::getContracts, [&] { return written(client.account.getContracts()); }, {{"type", "Contract"}}, {},
         {{"items", {{{"id", "k1"}, {"title", "Договор"}, {"number", "12/24"}}}}, {"isLastPage", true}}},
        {Operation::blockAccount, [&] { return written(client.account.blockAccount()); }, Json(), {}, Json()},
        {Operation::getAccountOffices, [&] { return written(client.account.getOffices(offices)); }, offices.toJson(), {}, officePage},
        {Operation::startChangingAccountEmail, [&] { return written(client.account.startChangingAccountEmail({.newEmail = "a@b.ru"})); },
         {{"newEmail", "a@b.ru"}}, {}, session},
        {Operation::endChangingAccountEmail,
         [&] { return written(client.account.endChangingAccountEmail({.sessionId = "s1", .verificationCode = "0042"})); },
         {{"sessionId", "s1"}, {"verificationCode", "0042"}}, {}, Json()},
        {Operation::getContacts, [&] { return written(client.settings.getContacts()); }, Json(), {},
         {{{"id", "g1"}, {"title", "Москва"}, {"offices", {office}}}}},
        {Operation::pdaText, [&] { return written(client.settings.pdaText("pda 1")); }, Json(), {{"id", "pda 1"}}, {{"pdaText", "Согласие"}}},
        {Operation::getCountry, [&] { return written(client.country.getCountry()); }, Json(), {}, {{"countryCode", "RU"}}},
        {Operation::getCart, [&] { return written(client.cart.getCart()); }, Json(), {}, cartAnswer},
        {Operation::addCartItem, [&] { return written(client.cart.addCartItem("p1", corvel::Decimal::parse("2.5").value())); },
         {{"quantity", 2.5}}, {{"productId", "p1"}}, cartAnswer},
        {Operation::removeCartItem, [&] { return written(client.cart.removeCartItem("p1")); }, Json(), {{"productId", "p1"}}, cartAnswer},
        {Operation::categoriesWithParams, [&] { return written(client.categories.categories(categoriesQuery)); }, categoriesQuery.toJson(), {},
         {{"items", {{{"id", "c2"}, {"title", "Кирпич"}, {"hasChilds", false}}}}, {"isLastPage", true}, {"productsCount", 3}}},
        {Operation::categoriesOfParent, [&] { return written(client.categories.categories(std::optional<std::string>("c1"))); }, Json(),
         {{"parentId", "c1"}}, {{{"id", "c2"}, {"title", "Кирпич"}, {"hasChilds", true}}}},
        {Operation::getProducts, [&] { return written(client.products.getProducts(productsQuery)); }, productsQuery.toJson(), {}, productPage},
        {Operation::getProductInfo, [&] { return written(client.products.getProductInfo("p1")); }, Json(), {{"id", "p1"}},
         {{"id", "p1"}, {"title", "Кирпич"}, {"preorderOnly", false}}},
        {Operation::promotions, [&] { return written(client.promotions.promotions({.lastFetchedId = "x1", .sort = std::nullopt})); },
         corvel::PromotionListParams{.lastFetchedId = "x1", .sort = std::nullopt}.toJson(), {},
         {{"items", {{{"id", "x2"}, {"title", "Скидки"}}}}, {"isLastPage", true}}},
        {Operation::favorites, [&] { return written(client.favorites.favorites({.lastFetchedId = std::nullopt, .sort = std::nullopt})); },
         corvel::FavoritesListParams{}.toJson(), {}, productPage},
        {Operation::addToFavorites, [&] { return written(client.favorites.addToFavorites("p1")); }, Json(), {{"productId", "p1"}}, Json()},
        {Operation::removeFromFavorites, [&] { return written(client.favorites.removeFromFavorites("p1")); }, Json(), {{"productId", "p1"}}, Json()},
        {Operation::favoritesProductsIds, [&] { return written(client.favorites.favoritesProductsIds()); }, Json(), {},
         {{"productIds", {"p1", "p2"}}}},
        {Operation::getFilters, [&] { return written(client.filters.getFilters({.parentId = "c1", .filter = std::nullopt})); },
         corvel::FilterProductParams{.parentId = "c1", .filter = std::nullopt}.toJson(), {},
         {{"filters", {{{"id", "f1"}, {"title", "Цвет"}, {"type", "checkbox"}}}}}},
        {Operation::userFilters, [&] { return written(client.filters.userFilters({.categoryId = "c1"})); },
         corvel::UserFilterListParams{.categoryId = "c1"}.toJson(), {}, {{"items", {savedSet}}, {"isLastPage", true}}},
        {Operation::createUserFilter, [&] { return written(client.filters.createUserFilter({.categoryId = "c1", .name = "Мой", .values = {}})); },
         {{"categoryId", "c1"}, {"name", "Мой"}, {"values", Json::array()}}, {}, savedSet},
        {Operation::updateUserFilter, [&] { return written(client.filters.updateUserFilter(updateFilter)); }, updateFilter.toJson(), {}, savedSet},
        {Operation::deleteUserFilter, [&] { return written(client.filters.deleteUserFilter({.name = "Мой", .categoryId = "c1"})); },
         {{"name", "Мой"}, {"categoryId", "c1"}}, {}, Json()},
        {Operation::getRequests, [&] { return written(client.requests.getRequests(requestsQuery)); }, requestsQuery.toJson(), {},
         {{"items", {request}}, {"isLastPage", true}}},
        {Operation::getRequestOffices, [&] { return written(client.requests.getOffices()); }, Json(), {}, officePage},
        {Operation::createRequest, [&] { return written(client.requests.createRequest({.officeId = "o1", .contractId = "k1"})); },
         {{"officeId", "o1"}, {"contractId", "k1"}}, {}, request},
        {Operation::repeatRequest, [&] { return written(client.requests.repeatRequest("r1")); }, Json(), {{"requestId", "r1"}}, Json()},
        {Operation::createQuestion, [&] { return written(client.requests.createQuestion({.question = ""})); }, {{"question", ""}}, {}, Json()},
        {Operation::sendRateRequest, [&] { return written(client.requests.sendRateRequest({.requestId = "r1", .rating = 5})); },
         {{"requestId", "r1"}, {"rating", 5}}, {}, Json()},
        {Operation::getFilterAccounts, [&] { return written(client.requests.getFilterAccounts({})); }, corvel::RequestFilterParams{}.toJson(), {},
         {{"items", {{{"id", "a1"}, {"isLoggedUser", true}}}}, {"isLastPage", true}}},
        {Operation::initPayment,
         [&] { return written(client.payments.initPayment({.orderId = "o1", .returnUrl = "https://r/success", .failUrl = "https://r/failure"})); },
         {{"orderId", "o1"}, {"returnUrl", "https://r/success"}, {"failUrl", "https://r/failure"}}, {}, {{"formUrl", "https://pay/1"}}},
        {Operation::transactions, [&] { return written(client.payments.transactions({.lastFetchedId = std::nullopt, .sort = byDate})); },
         corvel::TransactionsListParams{.lastFetchedId = std::nullopt, .sort = byDate}.toJson(), {},
         {{"items", {{{"id", "t1"}, {"total", 12345}, {"requestNumber", "1"}, {"number", "2"}}}}, {"isLastPage", true}}},
    };

    // Server and client stay the same for the whole table. Each operation has one row, so what the
    // server received for it comes from that row alone.
    for (const auto& c : cases) {
        const auto& route = halden::routeFor(c.operation);
        // Adds the operation's name to failure messages, which would otherwise point to the same
        // few lines for each row.
        SCOPED_TRACE(route.name);
        // An answer of 204 takes the empty-body path of NetworkService::request(), which ends in
        // null JSON and so equals the row's null answer.
        server.setAnswer(c.operation, c.answer.is_null() ? loopback::Answer{.status = 204} : loopback::Answer::json(c.answer));

        const auto outcome = outcomeOf(c.call());

        // Has to be an assertion: std::get<Json> in the next check would throw on an error. The
        // streamed text is evaluated only when the assertion fails, and the outcome then does hold
        // an rx::Error.
        ASSERT_TRUE(std::holds_alternative<Json>(outcome)) << std::get<rx::Error>(outcome).description();
        EXPECT_EQ(std::get<Json>(outcome), c.answer);
        const auto received = server.received(c.operation);
        // Guards the reads of received[0] below and shows that the call was sent exactly once,
        // without a repeat.
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].method, route.method);
        // A null expected body is passed as empty text, since jsonText() would write null as a
        // body of its own. With both sides parsed, the quantity 2.5 is compared as a number.
        EXPECT_EQ(normalised(received[0].body), normalised(c.expectedBody.is_null() ? "" : corvel::jsonText(c.expectedBody)));
        EXPECT_EQ(received[0].arguments, c.expectedArguments);
    }
}

// The answer is a valid object that has the id but lacks the title. The failure has to be the text
// case, and its description has to name the key, so that a log line tells which member was at
// fault.
TEST_F(GatewayTest, AnAnswerThatDoesNotReadFailsWithTheTextCaseNamingTheKey) {
    server.setAnswer(Operation::getProductInfo, Json{{"id", "p1"}});
    const auto outcome = outcomeOf(written(client.products.getProductInfo("p1")));
    ASSERT_TRUE(std::holds_alternative<rx::Error>(outcome));
    // as() gives null when the rx::Error holds another type, so the pointer is asserted before it
    // is used.
    const auto* error = std::get<rx::Error>(outcome).as<NetworkServiceError>();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->errorCase(), NetworkServiceError::Case::text);
    // The quotes belong to the text searched for, so the word title elsewhere in the message does
    // not count.
    EXPECT_NE(error->description().find("\"title\""), std::string::npos) << error->description();
}

// The server answers with success each time, so the failure can come only from reading the body.
// It has to be the text case, not a message with a status.
TEST_F(GatewayTest, AnswerShapesOtherThanTheRecordFailWithTheTextCase) {
    struct Case {
        const char* name;
        std::function<rx::Single<Json>()> call;
        Operation operation;
        loopback::Answer answer;
    };
    // getCountry() expects an object and gets an array; getContacts() expects an array and gets an
    // object. The empty body passes request() as null JSON and fails only when a record is read
    // from it. In the last row the first contact is complete and the second has just an id: one
    // bad element fails the whole list instead of being left out.
    const Case cases[] = {
        {"an array for a record", [&] { return written(client.country.getCountry()); }, Operation::getCountry, loopback::Answer::json(Json::array())},
        {"an empty body for a record", [&] { return written(client.favorites.favoritesProductsIds()); }, Operation::favoritesProductsIds,
         loopback::Answer{.status = 200}},
        {"an object for a list", [&] { return written(client.settings.getContacts()); }, Operation::getContacts, loopback::Answer::json(Json::object())},
        {"one list element that does not read", [&] { return written(client.settings.getContacts()); }, Operation::getContacts,
         loopback::Answer::json(Json{{{"id", "g1"}, {"title", "Москва"}, {"offices", Json::array()}}, {{"id", "g2"}}})},
    };
    for (const auto& c : cases) {
        // Shows the row's description on failure, as getContacts is used by two rows and the
        // operation alone would not tell them apart.
        SCOPED_TRACE(c.name);
        server.setAnswer(c.operation, c.answer);
        const auto outcome = outcomeOf(c.call());
        ASSERT_TRUE(std::holds_alternative<rx::Error>(outcome));
        const auto* error = std::get<rx::Error>(outcome).as<NetworkServiceError>();
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->errorCase(), NetworkServiceError::Case::text) << error->description();
    }
}

// The opposite of the empty-body row above: for a cart operation an empty body is a valid answer
// that means no cart, not a failure.
TEST_F(GatewayTest, ACartOperationWithAnEmptyAnswerAnswersNoCart) {
    server.setAnswer(Operation::removeCartItem, loopback::Answer{.status = 200});
    // The outer optional tells whether an answer came, the inner one whether it holds a cart. A
    // single optional could not tell "no cart" from "still waiting".
    std::optional<std::optional<corvel::Cart>> answer;
    // Subscribes directly instead of through written(), which would turn the missing cart into
    // null JSON. With no error callback, a failed call leaves the outer optional empty and fails
    // the assertion below.
    client.cart.removeCartItem("p1").subscribe([&](const std::optional<corvel::Cart>& value) { answer = value; }).disposed(bag);
    ASSERT_TRUE(runMainLoopUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(answer->has_value());
}

// Shares server, client and bag with the gateway tests, but calls the network service itself,
// since a raw download has no record to read.
class RawDownloadTest : public GatewayTest {
protected:
    // Makes the callback of NetworkService::download() look like a plain return value by running
    // the main loop until it was called. The subscription goes into the bag, as disposing it early
    // would drop the completion.
    halden::RawResponse download(const corvel::FileRequestParams& params) {
        std::optional<halden::RawResponse> raw;
        client.network->download({.params = params}, [&](halden::RawResponse response) {
            // NetworkRequestable promises delivery on the main run loop, and callers rely on it
            // without switching threads themselves.
            EXPECT_TRUE(platform::isMainThread());
            raw = std::move(response);
        }).disposed(bag);
        EXPECT_TRUE(runMainLoopUntil([&] { return raw.has_value(); }));
        // Without an answer both members are empty, so the tests' assertions on response or error
        // fail before anything is read from them.
        return raw.value_or(halden::RawResponse{});
    }
};

// Follows one chunk both ways: the request has to carry id, transfer way and range, and the answer
// has to arrive as the server sent it, with its status 206 and headers untouched.
TEST_F(RawDownloadTest, AsksForTheChunkWithItsRangeAndAnswersStatusHeadersAndBody) {
    // The body is eight bytes long, as many as the range "0-8" asks for. "Content-Lenght" is a
    // header of its own in this spelling; the check below looks it up by the same letters.
    server.setAnswer(Operation::downloadFile, {.status = 206,
                                               .body = "%PDF-1.7",
                                               .headers = {{"Content-Range", "0-8/40"}, {"Content-Lenght", "8"}},
                                               .contentType = "application/pdf"});

    // The space in the id is sent as "%20" and has to be back in the arguments that the server
    // decoded.
    const auto raw = download({.id = "doc 1", .fileTransferWay = corvel::FileTransferWay::direct, .range = "0-8"});

    ASSERT_TRUE(raw.response.has_value());
    EXPECT_FALSE(raw.error.has_value());
    EXPECT_EQ(raw.response->status, 206);
    EXPECT_EQ(raw.response->body, "%PDF-1.7");
    // Asked for in lower case on purpose of the check: header names in HTTP do not depend on case,
    // and the lookup has to follow that.
    EXPECT_EQ(raw.response->headers.value("content-type"), "application/pdf");
    EXPECT_EQ(raw.response->headers.value("Content-Range"), "0-8/40");
    EXPECT_EQ(raw.response->headers.value("Content-Lenght"), "8");
    const auto received = server.received(Operation::downloadFile);
    ASSERT_EQ(received.size(), 1u);
    // The download's end is exclusive; HTTP's Range names the last byte.
    EXPECT_EQ(received[0].range, "bytes=0-7");
    // The enum value direct travels as the text "Direct"; both arguments are compared, one from
    // the path and one from the query.
    EXPECT_EQ(received[0].arguments, (halden::RouteArguments{{"id", "doc 1"}, {"fileTransferWay", "Direct"}}));
}

// For a raw download a 404 is an answer like any other: it arrives in response with its status,
// where request() would have made it an error. The caller decides what the status means.
TEST_F(RawDownloadTest, WithoutARangeSendsNoRangeAndPassesErrorStatusesOn) {
    server.addFault(Operation::downloadFile, loopback::Fault::httpStatus(404, "Нет файла"));
    const auto raw = download({.id = "doc1", .fileTransferWay = corvel::FileTransferWay::via_gfr});
    ASSERT_TRUE(raw.response.has_value());
    EXPECT_EQ(raw.response->status, 404);
    // The server notes a request without a Range header as an empty string.
    EXPECT_EQ(server.received(Operation::downloadFile)[0].range, "");
    EXPECT_EQ(server.received(Operation::downloadFile)[0].arguments.at("fileTransferWay"), "Via_GFR");
}

// A refused connection and a missing network are different cases for the person using the app.
// With the server stopped, the error has to be a message with code -1, not the no-internet case
// with -1009.
TEST_F(RawDownloadTest, AServerThatIsDownIsNotTheNoInternetCase) {
    // A text that differs from the English default shows that the description comes from the
    // configured messages and not from the transport.
    client.network->setFailureMessage(kits::TransportFailure::serverUnreachable, "Сервер недоступен");
    // Stopped before the download starts, so that the connection itself fails and no HTTP status
    // exists; response therefore has to stay empty.
    server.stop();
    const auto raw = download({.id = "doc1"});
    EXPECT_FALSE(raw.response.has_value());
    ASSERT_TRUE(raw.error.has_value());
    EXPECT_EQ(raw.error->errorCase(), NetworkServiceError::Case::message);
    EXPECT_EQ(raw.error->code(), NetworkServiceError::messageCode);
    EXPECT_EQ(raw.error->description(), "Сервер недоступен");
}

}  // namespace
