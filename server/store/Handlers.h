#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "server/Answer.h"
#include "server/store/Context.h"

// The store's answer to each operation of the route table, one function per operation, grouped by family in
// the sources named below. Each runs inside its request's transaction; a refusal throws ApiError.
namespace loopback::handlers {

// AuthHandlers.cpp
Answer authorize(Context& context);
Answer startRegistration(Context& context);
Answer endRegistration(Context& context);
Answer startRestorePassword(Context& context);
Answer endRestorePassword(Context& context);
Answer updateAccessTokens(Context& context);
// The account id of a valid access token in the Authorization header; refused with 401 otherwise.
std::string signedInAccount(Context& context);
// The account whose valid access token `authorization` ("Bearer …") carries, if any.
std::optional<std::string> accountOfAccessToken(Database& db, std::string_view authorization, std::int64_t now);

// AccountHandlers.cpp
Answer getAccountData(Context& context);
Answer saveAccountData(Context& context);
Answer accountSettings(Context& context);
Answer getContracts(Context& context);
Answer blockAccount(Context& context);
Answer getAccountOffices(Context& context);
Answer startChangingAccountEmail(Context& context);
Answer endChangingAccountEmail(Context& context);
Answer getGlobalSetting(Context& context);
Answer getContacts(Context& context);
Answer pdaText(Context& context);
Answer getCountry(Context& context);

// CatalogueHandlers.cpp
Answer categoriesWithParams(Context& context);
Answer categoriesOfParent(Context& context);
Answer getProducts(Context& context);
Answer getProductInfo(Context& context);
Answer promotions(Context& context);
Answer getFilters(Context& context);
Answer userFilters(Context& context);
Answer createUserFilter(Context& context);
Answer updateUserFilter(Context& context);
Answer deleteUserFilter(Context& context);

// CartHandlers.cpp
Answer getCart(Context& context);
Answer addCartItem(Context& context);
Answer removeCartItem(Context& context);
Answer favorites(Context& context);
Answer addToFavorites(Context& context);
Answer removeFromFavorites(Context& context);
Answer favoritesProductsIds(Context& context);

// RequestHandlers.cpp
Answer getRequests(Context& context);
Answer getRequestOffices(Context& context);
Answer createRequest(Context& context);
Answer repeatRequest(Context& context);
Answer createQuestion(Context& context);
Answer sendRateRequest(Context& context);
Answer getFilterAccounts(Context& context);
Answer initPayment(Context& context);
Answer transactions(Context& context);
Answer downloadFile(Context& context);

}  // namespace loopback::handlers
