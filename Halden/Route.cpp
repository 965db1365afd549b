/*
 * Holds the table of server routes and turns a route and its arguments into a request target.
 * routeFor() finds a row by using the operation's value as index. splitQuery() cuts a target at
 * "?"; forEachPiece() then walks the path part for resolve(), pathPattern() and
 * pathArgumentNames(), while queryArguments() reads the rest. The address that is sent and the
 * pattern that recognises it therefore come from the same text.
 */
#include "Halden/Route.h"

#include <array>
#include <cctype>

#include "platform/core/Fatal.h"

namespace halden {
namespace {

using enum Operation;

// Rows stand in the order of the enum. The parsers below rely on the form of the targets without
// checking it: braces come in pairs, and each query member reads "k={x}".
constexpr std::array routeTable{
    Route{authorize, "authorize", "POST", "auth/authorize", false},
    Route{startRegistration, "startRegistration", "POST", "auth/registration/start", false},
    Route{endRegistration, "endRegistration", "POST", "auth/registration/end", false},
    Route{startRestorePassword, "startRestorePassword", "POST", "auth/password/restore/start", false},
    Route{endRestorePassword, "endRestorePassword", "POST", "auth/password/restore/end", false},
    Route{updateAccessTokens, "updateAccessTokens", "POST", "auth/tokens/refresh", false},
    Route{getAccountData, "getAccountData", "GET", "account?countryCode={countryCode}", true},
    Route{saveAccountData, "saveAccountData", "PUT", "account", true},
    Route{accountSettings, "accountSettings", "GET", "account/settings?lastSyncDate={lastSyncDate}", true},
    Route{getContracts, "getContracts", "POST", "account/contracts/list", true},
    Route{blockAccount, "blockAccount", "POST", "account/block", true},
    Route{getAccountOffices, "getAccountOffices", "POST", "account/offices/list", true},
    Route{startChangingAccountEmail, "startChangingAccountEmail", "POST", "account/email/start", true},
    Route{endChangingAccountEmail, "endChangingAccountEmail", "POST", "account/email/end", true},
    Route{getGlobalSetting, "getGlobalSetting", "POST", "settings/global", false},
    Route{getContacts, "getContacts", "GET", "settings/contacts", false},
    Route{pdaText, "pdaText", "GET", "settings/pda/{id}", false},
    Route{getCountry, "getCountry", "GET", "country", false},
    Route{getCart, "getCart", "GET", "cart", true},
    Route{addCartItem, "addCartItem", "PUT", "cart/items/{productId}", true},
    Route{removeCartItem, "removeCartItem", "DELETE", "cart/items/{productId}", true},
    Route{categoriesWithParams, "categoriesWithParams", "POST", "categories/list", true},
    Route{categoriesOfParent, "categoriesOfParent", "GET", "categories?parentId={parentId}", true},
    Route{getProducts, "getProducts", "POST", "products/list", true},
    Route{getProductInfo, "getProductInfo", "GET", "products/{id}", true},
    Route{promotions, "promotions", "POST", "promotions/list", true},
    Route{favorites, "favorites", "POST", "favorites/list", true},
    Route{addToFavorites, "addToFavorites", "PUT", "favorites/{productId}", true},
    Route{removeFromFavorites, "removeFromFavorites", "DELETE", "favorites/{productId}", true},
    Route{favoritesProductsIds, "favoritesProductsIds", "GET", "favorites/ids", true},
    Route{getFilters, "getFilters", "POST", "filters", true},
    Route{userFilters, "userFilters", "POST", "user-filters/list", true},
    Route{createUserFilter, "createUserFilter", "POST", "user-filters", true},
    Route{updateUserFilter, "updateUserFilter", "PUT", "user-filters", true},
    Route{deleteUserFilter, "deleteUserFilter", "POST", "user-filters/delete", true},
    Route{getRequests, "getRequests", "POST", "requests/list", true},
    Route{getRequestOffices, "getRequestOffices", "GET", "requests/offices", true},
    Route{createRequest, "createRequest", "POST", "requests", true},
    Route{repeatRequest, "repeatRequest", "POST", "requests/{requestId}/repeat", true},
    Route{createQuestion, "createQuestion", "POST", "requests/questions", true},
    Route{sendRateRequest, "sendRateRequest", "POST", "requests/rating", true},
    Route{getFilterAccounts, "getFilterAccounts", "POST", "requests/applicants/list", true},
    Route{initPayment, "initPayment", "POST", "payments/init", true},
    Route{transactions, "transactions", "POST", "transactions/list", true},
    Route{downloadFile, "downloadFile", "GET", "files/{id}?fileTransferWay={fileTransferWay}", true},
};

// Compares each row's operation with its index at compile time, so a swapped row breaks the build.
// getCart, for example, has the value 18 and has to be routeTable[18].
static_assert([] {
    for (std::size_t i = 0; i < routeTable.size(); ++i) {
        if (static_cast<std::size_t>(routeTable[i].operation) != i) return false;
    }
    return true;
}(), "the route table lists every operation in declaration order");

// Calls `onText` for literal text and `onArgument` for each "{name}" of `pattern`.
template <typename Text, typename Argument>
void forEachPiece(std::string_view pattern, Text onText, Argument onArgument) {
    // "files/{id}" gives onText("files/") and then onArgument("id"). A pattern that begins with a
    // brace gives an empty text first, which the callers simply append.
    while (!pattern.empty()) {
        const auto open = pattern.find('{');
        if (open == std::string_view::npos) {
            onText(pattern);
            return;
        }
        const auto close = pattern.find('}', open);
        onText(pattern.substr(0, open));
        onArgument(pattern.substr(open + 1, close - open - 1));
        pattern.remove_prefix(close + 1);
    }
}

// "account?countryCode={countryCode}" gives "account" and "countryCode={countryCode}"; a target
// without "?" gives an empty query. Both views point into the target and own nothing.
std::pair<std::string_view, std::string_view> splitQuery(std::string_view target) {
    const auto mark = target.find('?');
    if (mark == std::string_view::npos) return {target, {}};
    return {target.substr(0, mark), target.substr(mark + 1)};
}

}  // namespace

// Works byte by byte, so a space becomes "%20", "/" becomes "%2F", and a letter of two UTF-8 bytes
// becomes two escapes.
std::string percentEncoded(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    // The byte has to be unsigned: std::isalnum is undefined for most negative values, and c >> 4
    // has to stay within 0 to 15 to index hex.
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 0xF];
        }
    }
    return encoded;
}

std::string percentEncodedPath(std::string_view path) {
    std::string encoded;
    std::size_t start = 0;
    // The comparison includes the size so that a closing slash survives: for "a/" the second round
    // starts at 2, adds "/" and an empty segment, and the result is "a/" again. A leading slash
    // works the same way through an empty first segment.
    while (start <= path.size()) {
        auto end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (start > 0) encoded += '/';
        encoded += percentEncoded(path.substr(start, end - start));
        start = end + 1;
    }
    return encoded;
}

// With id "doc 1" and fileTransferWay "Direct", the downloadFile target becomes
// "files/doc%201?fileTransferWay=Direct". Arguments that the target does not name are ignored.
std::string Route::resolve(const RouteArguments& arguments) const {
    const auto [path, query] = splitQuery(target);
    std::string resolved;
    forEachPiece(
        path, [&](std::string_view text) { resolved += text; },
        [&](std::string_view argument) {
            const auto found = arguments.find(argument);
            if (found == arguments.end()) {
                platform::fatal(std::string(name) + " needs the argument " + std::string(argument));
            }
            resolved += percentEncoded(found->second);
        });
    // Changes to "&" only once a member has been written, so leaving out the first member still
    // gives the next one its "?".
    char separator = '?';
    for (const auto& [member, argument] : queryArguments()) {
        const auto found = arguments.find(argument);
        if (found == arguments.end()) continue;
        resolved += separator;
        resolved += member + "=" + percentEncoded(found->second);
        separator = '&';
    }
    return resolved;
}

// "products/{id}" gives "products/([^/]+)". The groups come in the order of pathArgumentNames(),
// so the two can be paired by position. Literal text is copied unescaped and must hold no
// characters special to a regular expression.
std::string Route::pathPattern() const {
    std::string pattern;
    forEachPiece(
        splitQuery(target).first, [&](std::string_view text) { pattern += text; },
        [&](std::string_view) { pattern += "([^/]+)"; });
    return pattern;
}

std::vector<std::string> Route::pathArgumentNames() const {
    std::vector<std::string> names;
    forEachPiece(
        splitQuery(target).first, [](std::string_view) {},
        [&](std::string_view argument) { names.emplace_back(argument); });
    return names;
}

std::vector<std::pair<std::string, std::string>> Route::queryArguments() const {
    std::vector<std::pair<std::string, std::string>> pairs;
    std::string_view query = splitQuery(target).second;
    while (!query.empty()) {
        const auto amp = query.find('&');
        // Without another "&", amp is npos and substr takes all that is left.
        const std::string_view member = query.substr(0, amp);
        const auto equals = member.find('=');
        const std::string_view value = member.substr(equals + 1);
        // Cuts off the braces: "{lastSyncDate}" has 14 characters, and the 12 from index 1 are the
        // argument's name.
        pairs.emplace_back(member.substr(0, equals), value.substr(1, value.size() - 2));
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    }
    return pairs;
}

std::span<const Route> routes() { return routeTable; }

// The reference stays valid for the whole run of the program, which lets NetworkService's calls
// keep it.
const Route& routeFor(Operation operation) { return routeTable[static_cast<std::size_t>(operation)]; }

}  // namespace halden
