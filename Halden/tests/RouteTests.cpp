/*
 * Checks the route table that maps each operation to a method and a path. The first test takes the
 * table as a whole. The next ones follow a route both ways: resolve() fills arguments into a path
 * for the client, and the server side gets a pattern and argument names from the same route. The
 * remaining tests fix which routes go without an access token, and that a missing path argument
 * ends the process.
 */
#include <gtest/gtest.h>

#include <set>

#include "Halden/Route.h"

using halden::Operation;
using halden::routeFor;

namespace {

TEST(RouteTest, TableHoldsEveryOperationOnceWithADistinctMethodAndPath) {
    std::set<std::string> seen;
    for (const auto& route : halden::routes()) {
        // The key joins method and pattern, so two operations may share a path as long as their
        // methods differ. Argument names don't count, since a pattern holds a group in their
        // place.
        EXPECT_TRUE(seen.insert(std::string(route.method) + " " + route.pathPattern()).second) << route.name;
    }
    // A new operation in the table needs this count raised.
    EXPECT_EQ(seen.size(), 45u);
}

TEST(RouteTest, FillsPathAndQueryArgumentsPercentEncoded) {
    struct Case {
        const char* name;
        Operation operation;
        halden::RouteArguments arguments;
        std::string expected;
    };
    // A slash inside an argument becomes %2F, so it cannot start a new path segment. Encoding goes
    // byte by byte: "ё" is two bytes in UTF-8 and gives %D1%91.
    const Case cases[] = {
        {"path argument", Operation::getProductInfo, {{"id", "42"}}, "products/42"},
        {"reserved characters", Operation::getProductInfo, {{"id", "a/b c?d"}}, "products/a%2Fb%20c%3Fd"},
        {"query argument", Operation::getAccountData, {{"countryCode", "RU"}}, "account?countryCode=RU"},
        {"absent query argument left out", Operation::categoriesOfParent, {}, "categories"},
        {"two kinds", Operation::downloadFile, {{"id", "f1"}, {"fileTransferWay", "Direct"}}, "files/f1?fileTransferWay=Direct"},
        {"no arguments", Operation::getCart, {}, "cart"},
        {"non-ASCII text", Operation::pdaText, {{"id", "ё"}}, "settings/pda/%D1%91"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(routeFor(c.operation).resolve(c.arguments), c.expected);
    }
}

TEST(RouteTest, ServerSideSplitsPathArgumentsFromQueryArguments) {
    const auto& repeat = routeFor(Operation::repeatRequest);
    EXPECT_EQ(repeat.pathPattern(), "requests/([^/]+)/repeat");
    EXPECT_EQ(repeat.pathArgumentNames(), std::vector<std::string>{"requestId"});
    EXPECT_EQ(routeFor(Operation::getAccountData).pathPattern(), "account");
    EXPECT_EQ(routeFor(Operation::getAccountData).queryArguments(),
              (std::vector<std::pair<std::string, std::string>>{{"countryCode", "countryCode"}}));
}

TEST(RouteTest, SignInAndTokenRefreshCarryNoAccessToken) {
    for (auto operation : {Operation::authorize, Operation::startRegistration, Operation::endRegistration,
                           Operation::startRestorePassword, Operation::endRestorePassword,
                           Operation::updateAccessTokens}) {
        EXPECT_FALSE(routeFor(operation).authorized) << routeFor(operation).name;
    }
    // The counter-check: a table with the flag off everywhere would pass the loop above.
    EXPECT_TRUE(routeFor(Operation::getCart).authorized);
}

// The app loads them before anyone has signed in: the start-up data on its first screen, the personal-data
// agreement on the registration form.
TEST(RouteTest, WhatASignedOutAppLoadsNeedsNoAccessToken) {
    for (auto operation : {Operation::getCountry, Operation::getContacts, Operation::getGlobalSetting, Operation::pdaText})
        EXPECT_FALSE(routeFor(operation).authorized) << routeFor(operation).name;
}

TEST(RouteDeathTest, MissingPathArgumentIsAProgrammingError) {
    // Only path arguments are mandatory; a query argument left out just drops from the result, as
    // with categoriesOfParent above.
    EXPECT_DEATH(routeFor(Operation::getProductInfo).resolve({}), "getProductInfo needs the argument id");
}

}  // namespace
