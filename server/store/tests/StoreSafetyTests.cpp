/*
 * Calls a running store server over HTTP and compares its answers, and the rows in its database
 * file, with what is expected. Raw requests go through send(), which takes the method, target,
 * token and Range header as given, while typed calls go through LoopbackClient objects and are
 * unwrapped by await() or statusOf(). Tests that must leave the store alone take a snapshot() of
 * the database, make their calls and compare a second one, so sign-ins and intended writes have to
 * come before the first. Both fixtures sign the shared client in before each test.
 */
#include "Corvel/API/APIParams/ObjectList/ListQueryEnvelope.h"
#include "Halden/FileAPI.h"
#include "Corvel/API/APIParams/Product/UserFilterListParams.h"
#include "Corvel/API/APIParams/Request/RequestListParams.h"
#include "Corvel/Setting/GetGlobalSettingsParams.h"
#include "server/store/Database.h"
#include "server/testing/StoreServerTest.h"

namespace loopback::testing {
namespace {

// Every row of every table, as text: equal snapshots mean an unchanged store.
std::string snapshot(const std::filesystem::path& file) {
    // A second connection to the file the server may have open, so it sees committed rows only.
    Database db(file);
    std::vector<std::string> tables;
    {
        // The names are read to the end and this statement is closed before the tables themselves
        // are read. The fixed order of tables and rows is what makes two snapshots comparable as
        // plain text.
        Statement names(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        while (names.step()) tables.push_back(names.text(0));
    }
    std::string text;
    for (const auto& table : tables) {
        // The names come from the schema itself.
        Statement rows(db, "SELECT * FROM \"" + table + "\" ORDER BY rowid");
        const int columns = rows.columnCount();
        text += table + "\n";
        while (rows.step()) {
            // NULL gets a sign of its own so that it differs from an empty text: a row of 'a',
            // NULL and '' becomes a|∅||.
            for (int c = 0; c < columns; ++c) text += (rows.isNull(c) ? "∅" : rows.text(c)) + "|";
            text += "\n";
        }
    }
    return text;
}

class StoreSafetyTest : public StoreServerTest {
protected:
    void SetUp() override { signInAs(client); }

    // Sends one request and blocks until its result is in. An absent token means no Authorization
    // header at all, which is a different case from a wrong token. The target is appended to the
    // endpoint as it stands, so dots and percent signs in it are not altered here.
    kits::HttpResponse send(const std::string& method, const std::string& target, const std::string& body,
                              std::optional<std::string> token, const std::string& range = {}) {
        kits::HttpRequest request{.method = method, .url = server->endpointUrl() + target, .headers = {}, .body = body};
        if (token) request.headers.add("Authorization", "Bearer " + *token);
        if (!range.empty()) request.headers.add("Range", range);
        if (!body.empty()) request.headers.add("Content-Type", "application/json");
        std::optional<kits::HttpResponse> response;
        // The callback writes to a local of this function, so the function must not return before
        // the loop below has waited for it.
        transport.send(std::move(request), [&](kits::HttpTransport::Result result) {
            if (auto* answer = std::get_if<kits::HttpResponse>(&result)) {
                response = std::move(*answer);
            } else {
                // A transport error has to fill the optional too, or the wait below would never
                // see its condition come true.
                response.emplace();
            }
        });
        // EXPECT does not stop the test: if the wait gives up, the caller gets a default response
        // and goes on to its own checks.
        EXPECT_TRUE(platform::runMainLoopUntil([&] { return response.has_value(); }));
        return response.value_or(kits::HttpResponse{});
    }

    // Accepts the server's own certificate. Its path is read while the fixture is being built, so
    // the base class must already have the server by then.
    kits::HttpTransport transport{{.extraCaFile = server->certificatePath()}};
};

// Sends one bad request after another to the same server and compares the store once at the end,
// so a change made by one of them shows up there without telling which case caused it.
TEST_F(StoreSafetyTest, BadInputIsRefusedWithAClearStatusAndChangesNothing) {
    struct Case {
        std::string name;
        std::string method;
        std::string target;
        std::string body;
        int status;
        // Rows that leave this out carry a valid token, so they are refused for their input and
        // not for a missing sign-in.
        bool withToken = true;
    };
    // A product that exists, so the cart rows using it can fail only on their body, while
    // prod-none tests the id.
    const std::string product = await(client.products.getProducts({.type = "Product", .parentId = std::string(longCategoryId)})).items[0].id;
    // Each row is wrong in one way. The encoded slash is one path segment on the wire but reads
    // a/../b once decoded. 1e40 is valid JSON, yet far beyond a 64-bit integer. The oversized body
    // is 71,680 spaces and then {}, which is still well-formed JSON, so its length is what earns
    // the 413 and not its syntax.
    const std::vector<Case> cases{
        {"malformed JSON", "PUT", "cart/items/" + product, "{\"quantity\": ", 400},
        {"body not an object", "PUT", "cart/items/" + product, "[1]", 400},
        {"missing quantity", "PUT", "cart/items/" + product, "{}", 400},
        {"quantity as text", "PUT", "cart/items/" + product, "{\"quantity\": \"2\"}", 400},
        {"negative quantity", "PUT", "cart/items/" + product, "{\"quantity\": -1}", 400},
        {"huge quantity", "PUT", "cart/items/" + product, "{\"quantity\": 1e40}", 400},
        {"unknown product", "PUT", "cart/items/prod-none", "{\"quantity\": 1}", 404},
        {"encoded slash", "PUT", "cart/items/a%2F..%2Fb", "{\"quantity\": 1}", 404},
        {"missing field", "POST", "auth/authorize", "{\"credentials\": {\"login\": \"79001234567\"}}", 400, false},
        {"wrong-typed field", "POST", "auth/tokens/refresh", "{\"refreshToken\": 5}", 400, false},
        {"forged refresh", "POST", "auth/tokens/refresh", "{\"refreshToken\": \"abc\"}", 401, false},
        {"no token", "GET", "cart", "", 401, false},
        {"unknown request", "POST", "requests/req-none/repeat", "", 404},
        {"unknown sort", "POST", "products/list",
         "{\"type\":\"Product\",\"query\":{\"sort\":[{\"property\":\"weight\",\"direction\":\"ASC\"}]}}", 400},
        {"unknown condition", "POST", "requests/list",
         "{\"type\":\"Request\",\"query\":{\"conditions\":[{\"property\":\"account_id\",\"value\":[\"x\"],"
         "\"comparisonOperator\":\"=\"}]}}", 400},
        {"SQL in a value", "POST", "user-filters/delete", "{\"name\":\"x' OR '1'='1\",\"categoryId\":\"cat-1\"}", 404},
        {"rating out of range", "POST", "requests/rating", "{\"requestId\":\"req-1\",\"rating\":9}", 400},
        {"oversized body", "POST", "requests/questions", std::string(70 * 1024, ' ') + "{}", 413},
        {"unknown file", "GET", "files/file-none?fileTransferWay=Direct", "", 404},
        {"bad transfer way", "GET", "files/file-rules?fileTransferWay=Pigeon", "", 400},
        {"unknown pda text", "GET", "settings/pda/pda-none", "", 404},
    };
    // Taken after the sign-in and the product lookup, so whatever those wrote is already part of
    // it.
    const auto before = snapshot(server->store()->databasePath());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto response = send(c.method, c.target, c.body, c.withToken ? client.tokens->token : std::nullopt);
        EXPECT_EQ(response.status, c.status);
        // Leaves the 400 and 401 rows, whose body must be JSON with a message. The ASSERT ends the
        // whole test when it fails, so later rows and the final comparison are then not reached.
        if (response.status != 413 && response.status != 404 && response.status >= 400) {
            const auto json = corvel::parseJson(response.body);
            ASSERT_TRUE(json && json->contains("message")) << response.body;
        }
    }
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both databases in full on a
    // failure.
    EXPECT_TRUE(snapshot(server->store()->databasePath()) == before) << "the store changed";
}

TEST_F(StoreSafetyTest, WebFilesRefusePathsOutsideTheirFolder) {
    // The first path climbs straight out of the web folder, the second goes down into docs and
    // then up twice, and the third writes its two dots as %2e%2e, which a check made before
    // decoding would miss.
    for (const std::string path : {"files/web/../vedra.sqlite", "files/web/docs/../../vedra.sqlite", "files/web/%2e%2e/outbox.txt"}) {
        SCOPED_TRACE(path);
        const auto response = send("GET", path, "", std::nullopt);
        EXPECT_NE(response.status, 200);
        // A SQLite database file begins with the text "SQLite format 3", so finding the word would
        // mean the database was sent, whatever the status says.
        EXPECT_EQ(response.body.find("SQLite"), std::string::npos);
    }
    // A real file on the same route must still be served, or a server that refuses everything
    // would pass.
    const auto image = send("GET", "files/web/images/logo.png", "", std::nullopt);
    EXPECT_EQ(image.status, 200);
    // A PNG file starts with the byte 0x89 followed by the letters PNG, hence the offset of 1.
    EXPECT_EQ(image.body.substr(1, 3), "PNG");
}

// Asks for one customer's document with no token, a forged one, another customer's and the
// owner's, next to documents that are open to all.
TEST_F(StoreSafetyTest, OrderDocumentsGoOnlyToTheirCustomerWhilePublishedOnesNeedNoToken) {
    // A document of the demo account's orders that no order of the other account has.
    std::string own;
    {
        Database db(server->store()->databasePath());
        // EXISTS finds files tied to the demo account through order and request, and NOT EXISTS
        // drops those that also hang on an order of another account. A shared document would be
        // rightly given to the second customer and break the 404 row.
        Statement documents(db,
                            "SELECT f.path FROM files f WHERE EXISTS (SELECT 1 FROM order_files o JOIN orders d ON "
                            "d.id = o.order_id JOIN requests r ON r.id = d.request_id WHERE o.file_id = f.id AND "
                            "r.account_id = ?1) AND NOT EXISTS (SELECT 1 FROM order_files o JOIN orders d ON d.id = "
                            "o.order_id JOIN requests r ON r.id = d.request_id WHERE o.file_id = f.id AND r.account_id "
                            "<> ?1) ORDER BY f.path");
        // One bind is enough, since ?1 stands for the same value in both subqueries.
        documents.bind(1, std::string(demoAccountId));
        ASSERT_TRUE(documents.step());
        // Joined without a separator, so the stored path has to begin with a slash.
        own = "files/web" + documents.text(0);
    }
    // A person registering reads the agreement before any account of theirs exists.
    const auto settings = await(client.settings.getGlobalSetting({.lastSyncDate = 0, .appVersion = "1.0", .device = {}}));
    ASSERT_TRUE(settings && !settings->pdaId.empty());
    // Has tokens of its own, so client stays signed in as the demo account beside it.
    LoopbackClient second(*server);
    signInAs(second, std::string(secondPhone));
    struct Case {
        std::string name;
        std::string target;
        std::optional<std::string> token;
        int status;
    };
    // A missing or unknown token gives 401. A valid token of the wrong customer gives 404, the
    // same status as a file that does not exist, so the answer does not reveal that the document
    // is there.
    const std::vector<Case> cases{
        {"rules page", "files/web/docs/rules.html", std::nullopt, 200},
        {"terms", "files/web/docs/service-terms.pdf", std::nullopt, 200},
        {"privacy policy", "files/web/docs/privacy-policy.pdf", std::nullopt, 200},
        {"certificate", "files/web/docs/certificates/certificate-1.pdf", std::nullopt, 200},
        {"picture", "files/web/images/logo.png", std::nullopt, 200},
        {"personal-data agreement", "settings/pda/" + settings->pdaId, std::nullopt, 200},
        {"own document without a token", own, std::nullopt, 401},
        {"own document with a forged token", own, std::string("forged"), 401},
        {"own document as another customer", own, second.tokens->token, 404},
        {"own document", own, client.tokens->token, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto response = send("GET", c.target, "", c.token);
        EXPECT_EQ(response.status, c.status);
        if (c.status == 200) {
            EXPECT_FALSE(response.body.empty());
        } else {
            // A PDF file starts with %PDF, so a refusal that still carried the document would be
            // caught here.
            EXPECT_EQ(response.body.find("%PDF"), std::string::npos);
        }
    }
}

TEST_F(StoreSafetyTest, RangesFollowHttpsRulesOnBothDocumentRoutes) {
    struct Route {
        std::string target;
        std::optional<std::string> token;
    };
    // The same table runs on a file named by its id with a token and on a file named by its path
    // without one, so the two routes cannot drift apart.
    for (const Route& route : {Route{"files/file-rules?fileTransferWay=Direct", client.tokens->token},
                               Route{"files/web/docs/rules.pdf", std::nullopt}}) {
        SCOPED_TRACE(route.target);
        // Fetched without a Range header: the expected slices below are cut from it.
        const std::string whole = send("GET", route.target, "", route.token).body;
        const std::size_t size = whole.size();
        // The fixed positions in the table, such as 5 and the last 4 bytes, need a document longer
        // than this to be separate parts. ASSERT stops before substr is called with a position
        // that is not there.
        ASSERT_GT(size, 20u);
        const std::string total = std::to_string(size);
        const std::string last = std::to_string(size - 1);
        struct Case {
            std::string range;
            int status;
            std::string body;
            std::string contentRange;
        };
        const std::vector<Case> cases{
            {"bytes=0-3", 206, whole.substr(0, 4), "bytes 0-3/" + total},
            {"bytes=5-", 206, whole.substr(5), "bytes 5-" + last + "/" + total},
            {"bytes=-4", 206, whole.substr(size - 4), "bytes " + std::to_string(size - 4) + "-" + last + "/" + total},
            {"bytes=0-99999999", 206, whole, "bytes 0-" + last + "/" + total},
            {"bytes=-99999999", 206, whole, "bytes 0-" + last + "/" + total},
            {"Bytes=2-3", 206, whole.substr(2, 2), "bytes 2-3/" + total},
            {"bytes=" + total + "-", 416, "", "bytes */" + total},
            {"bytes=" + total + "-" + std::to_string(size + 5), 416, "", "bytes */" + total},
            {"bytes=-0", 416, "", "bytes */" + total},
            {"items=0-1", 200, whole, ""},
            {"bytes=5-2", 200, whole, ""},
            {"bytes=abc-def", 200, whole, ""},
            {"bytes=-", 200, whole, ""},
            {"bytes=", 200, whole, ""},
            {"bytes=1-2-3", 200, whole, ""},
            {"bytes=0-1,4-5", 200, whole, ""},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.range);
            const auto response = send("GET", route.target, "", route.token, c.range);
            EXPECT_EQ(response.status, c.status);
            EXPECT_TRUE(response.body == c.body) << response.body.size() << " bytes";
            // A missing header reads as an empty text, which is what the 200 rows expect.
            EXPECT_EQ(response.headers.value("Content-Range").value_or(""), c.contentRange);
        }
    }
}

// The second account tries to read, change and pay for things of the demo account by their real
// ids and names.
TEST_F(StoreSafetyTest, TwoAccountsNeverSeeEachOthersData) {
    LoopbackClient second(*server);
    signInAs(second, std::string(secondPhone));
    const auto ownRequests = await(client.requests.getRequests({})).items;
    const auto otherRequests = await(second.requests.getRequests({})).items;
    ASSERT_FALSE(ownRequests.empty());
    ASSERT_FALSE(otherRequests.empty());
    for (const auto& request : otherRequests) {
        EXPECT_TRUE(std::none_of(ownRequests.begin(), ownRequests.end(), [&](const auto& r) { return r.id == request.id; }));
    }
    const std::string foreign = ownRequests[0].id;
    // Written before the snapshot, since it is the one change this test means to make.
    await(client.filters.createUserFilter({.categoryId = std::string(longCategoryId), .name = "Только мой", .values = {}}));
    const auto before = snapshot(server->store()->databasePath());
    // Filtering a list by a foreign id is a valid question with an empty answer, whereas the calls
    // below that act on that id get 404.
    EXPECT_TRUE(await(second.requests.getRequests({.conditions = {corvel::referenceCondition("id", foreign, "Request")}})).items.empty());
    EXPECT_EQ(statusOf(second.requests.repeatRequest(foreign)), 404);
    EXPECT_EQ(statusOf(second.requests.sendRateRequest({.requestId = foreign, .rating = 5})), 404);
    EXPECT_EQ(statusOf(second.requests.getFilterAccounts({.conditions = std::vector<corvel::ObjectListCondition>{
                                                              corvel::referenceCondition("contractId", "contract-demo-1", "Contract")}})),
              404);
    // The demo account's own saved set is neither seen nor touched by the other account.
    EXPECT_EQ(statusOf(second.filters.deleteUserFilter({.name = "Только мой", .categoryId = std::string(longCategoryId)})), 404);
    EXPECT_EQ(statusOf(second.filters.updateUserFilter(
                  {.name = "Только мой", .categoryId = std::string(longCategoryId), .newName = "Чужой", .values = {}})),
              404);
    // The second account's list may hold sets of its own, so only the foreign name is looked for.
    for (const auto& set : await(second.filters.userFilters({.categoryId = std::string(longCategoryId)})).items) {
        EXPECT_NE(set.name, "Только мой");
    }
    // The order list is optional, and an absent one becomes an empty list. The temporary that
    // value_or returns lives until the loop ends.
    for (const auto& order : ownRequests[0].orders.value_or(std::vector<corvel::OrderModel>{})) {
        EXPECT_EQ(statusOf(second.payments.initPayment({.orderId = order.id, .returnUrl = "https://a.example/s",
                                                        .failUrl = "https://a.example/f"})),
                  404);
    }
    EXPECT_TRUE(snapshot(server->store()->databasePath()) == before) << "the store changed";
}

TEST_F(StoreSafetyTest, ARestartOnTheSameFolderKeepsEverything) {
    // Two different products, at indexes 3 and 4, so the cart and the favourites cannot be
    // mistaken for each other. The category must hold at least five.
    const auto products = await(client.products.getProducts({.type = "Product", .parentId = std::string(longCategoryId)})).items;
    await(client.cart.addCartItem(products[3].id, *corvel::Decimal::parse("7.25")));
    await(client.favorites.addToFavorites(products[4].id));
    // Issued before the restart and used after it, to show that a token outlives the server that
    // gave it out.
    const auto tokens = await(client.auth.authorize(signIn(std::string(demoPhone))));
    const auto before = snapshot(server->store()->databasePath());

    // The old server must be gone before the new one opens the same folder. Assigning
    // startServer() alone would start the new one while the old still ran.
    server.reset();
    server = startServer();
    // False means that the store found its data in place and did not fill itself again.
    EXPECT_FALSE(server->store()->seededOnOpen());
    EXPECT_TRUE(snapshot(server->store()->databasePath()) == before) << "the store changed";
    // The fixture's client was built on the server that is gone. The new one gets the old token by
    // hand, with no sign-in.
    LoopbackClient again(*server);
    again.tokens->token = tokens.accessToken;
    const auto cart = await(again.cart.getCart());
    EXPECT_TRUE(std::any_of(cart->items.begin(), cart->items.end(), [&](const auto& item) {
        return item.product.id == products[3].id && item.quantity == *corvel::Decimal::parse("7.25");
    }));
    EXPECT_EQ(await(again.favorites.favoritesProductsIds()).productIds.front(), products[4].id);
}

}  // namespace
}  // namespace loopback::testing

namespace loopback::testing {
namespace {

// Looks at ranges from the side of the client's own download call, where the tests above write the
// Range header themselves.
class StoreDocumentRangeTest : public StoreServerTest {
protected:
    void SetUp() override { signInAs(client); }

    halden::RawResponse download(const std::string& range) {
        std::optional<halden::RawResponse> answer;
        // The returned call is held in a local until the wait is over.
        auto call = client.network->download(
            halden::FileAPI{corvel::FileRequestParams{
                .id = "file-service-terms", .fileTransferWay = corvel::FileTransferWay::direct, .range = range}},
            [&](halden::RawResponse raw) { answer = std::move(raw); });
        EXPECT_TRUE(platform::runMainLoopUntil([&] { return answer.has_value(); }));
        return answer.value_or(halden::RawResponse{});
    }
};

// The client's ranges are written without a unit and their end is not included: "0-100" asks for
// 100 bytes and comes back as "bytes 0-99/size", unlike the header's own form, where both ends
// count.
TEST_F(StoreDocumentRangeTest, ARangePastTheEndOfADocumentEndsAtItsLastByte) {
    const auto whole = download("0-99999999");
    ASSERT_TRUE(whole.response);
    const auto size = whole.response->body.size();
    // Makes "0-100" a true part of the document, so the second download cannot pass by returning
    // all of it.
    ASSERT_GT(size, 100u);
    EXPECT_EQ(whole.response->status, 206);
    // The header is optional here, so a missing one fails the comparison too.
    EXPECT_EQ(whole.response->headers.value("Content-Range"),
              "bytes 0-" + std::to_string(size - 1) + "/" + std::to_string(size));

    const auto first = download("0-100");
    ASSERT_TRUE(first.response);
    EXPECT_EQ(first.response->body, whole.response->body.substr(0, 100));
    EXPECT_EQ(first.response->headers.value("Content-Range"), "bytes 0-99/" + std::to_string(size));
}

}  // namespace
}  // namespace loopback::testing
