#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace halden {

// Every server operation. The client and the loopback server both work from the one table of routes below.
enum class Operation {
    authorize,
    startRegistration,
    endRegistration,
    startRestorePassword,
    endRestorePassword,
    updateAccessTokens,
    getAccountData,
    saveAccountData,
    accountSettings,
    getContracts,
    blockAccount,
    getAccountOffices,
    startChangingAccountEmail,
    endChangingAccountEmail,
    getGlobalSetting,
    getContacts,
    pdaText,
    getCountry,
    getCart,
    addCartItem,
    removeCartItem,
    categoriesWithParams,
    categoriesOfParent,
    getProducts,
    getProductInfo,
    promotions,
    favorites,
    addToFavorites,
    removeFromFavorites,
    favoritesProductsIds,
    getFilters,
    userFilters,
    createUserFilter,
    updateUserFilter,
    deleteUserFilter,
    getRequests,
    getRequestOffices,
    createRequest,
    repeatRequest,
    createQuestion,
    sendRateRequest,
    getFilterAccounts,
    initPayment,
    transactions,
    downloadFile,
};

// Named text arguments of one call, filled into the route's target.
using RouteArguments = std::map<std::string, std::string, std::less<>>;

struct Route {
    Operation operation;
    std::string_view name;
    std::string_view method;
    // Relative to the endpoint address. "{x}" stands for the argument x, percent-encoded; a query member
    // "k={x}" is left out when x is not given.
    std::string_view target;
    // Sends the access token and, on 401, asks for a token refresh. Sign-in, registration, password restore
    // and the token refresh itself do neither.
    bool authorized;

    // The target with the arguments filled in; a missing path argument is a programming error.
    std::string resolve(const RouteArguments& arguments) const;
    // The path part of the target, "{x}" replaced by a pattern matching one path segment.
    std::string pathPattern() const;
    // The names of the "{x}" arguments of the path part, in order.
    std::vector<std::string> pathArgumentNames() const;
    // Pairs of query member and argument name.
    std::vector<std::pair<std::string, std::string>> queryArguments() const;
};

std::span<const Route> routes();
const Route& routeFor(Operation operation);

std::string percentEncoded(std::string_view text);
// A path with each "/"-separated segment percent-encoded and the "/" kept.
std::string percentEncodedPath(std::string_view path);

}  // namespace halden
