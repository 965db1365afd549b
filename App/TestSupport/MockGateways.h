/*
 * Google Mock versions of the gateways, through which a test hands services scripted answers. Each
 * class derives from the real gateway, gives its base a null constructor argument and overrides
 * request methods with MOCK_METHOD, so a call ends in the expectations set by EXPECT_CALL or
 * ON_CALL. Answers keep the Rx types of the gateways, so a test scripts a Single or a Completable
 * rather than a plain value. What an unexpected call does depends on the wrapper: a bare mock only
 * warns, while a StrictMock fails the test.
 */
#pragma once

#include <gmock/gmock.h>

#include "Halden/Gateways/AccountAPIGateway.h"
#include "Halden/Gateways/AuthAPIGateway.h"
#include "Halden/Gateways/CartAPIGateway.h"
#include "Halden/Gateways/CountryAPGateway.h"
#include "Halden/Gateways/FavoritesAPIGateway.h"
#include "Halden/Gateways/RequestsAPIGateway.h"
#include "Halden/Gateways/SettingsAPIGateway.h"

// Gateways that never reach a network; each test scripts their answers.

class MockAuthAPIGateway : public halden::AuthAPIGateway {
public:
    // The base gets null because the calls end in the overrides below. A base method that is not
    // mocked would run its real body with that null.
    MockAuthAPIGateway() : AuthAPIGateway(nullptr) {}
    MOCK_METHOD(rx::Single<corvel::AuthTokens>, authorize, (const corvel::AuthorizeParams&), (override));
    // With (override) in the last argument, a signature that drifts from the base class stops the
    // build instead of silently leaving the real method in place.
    MOCK_METHOD(rx::Single<corvel::SessionInfo>, startRegistration, (const corvel::StartRegistrationParams&),
                (override));
    MOCK_METHOD(rx::Single<corvel::AuthTokens>, endRegistration, (const corvel::EndRegistrationParams&), (override));
    MOCK_METHOD(rx::Single<corvel::SessionInfo>, startRestorePassword, (const corvel::Credentials&), (override));
    // A Completable carries no value, so a finished restore hands over no tokens, unlike authorize
    // and endRegistration.
    MOCK_METHOD(rx::Completable, endRestorePassword, (const corvel::EndRestorePasswordParams&), (override));
    MOCK_METHOD(rx::Single<corvel::AuthTokens>, updateAccessTokens, (const corvel::UpdateAccessTokensParams&),
                (override));
};

class MockAccountAPIGateway : public halden::AccountAPIGateway {
public:
    MockAccountAPIGateway() : AccountAPIGateway(nullptr) {}
    MOCK_METHOD(rx::Single<corvel::Account>, getAccountData, (const std::string&), (override));
    MOCK_METHOD(rx::Completable, saveAccountData, (const corvel::SaveAccountDataParams&), (override));
    // The argument is a plain number, so an expectation can match it directly, as in
    // accountSettings(0).
    MOCK_METHOD(rx::Single<corvel::AccountSettings>, accountSettings, (std::int64_t), (override));
    MOCK_METHOD(rx::Single<corvel::GetObjectListResponse<corvel::Contract>>, getContracts, (), (override));
    MOCK_METHOD(rx::Completable, blockAccount, (), (override));
    MOCK_METHOD(rx::Single<corvel::SessionInfo>, startChangingAccountEmail,
                (const corvel::StartChangingAccountEmailParams&), (override));
    MOCK_METHOD(rx::Completable, endChangingAccountEmail, (const corvel::EndChangingAccountEmailParams&), (override));
};

class MockCartAPIGateway : public halden::CartAPIGateway {
public:
    MockCartAPIGateway() : CartAPIGateway(nullptr) {}
    // A cart request has three outcomes to script: a cart, a success holding std::nullopt, and an
    // error. Code under test has to tell the second from the third.
    MOCK_METHOD(rx::Single<std::optional<corvel::Cart>>, getCart, (), (override));
    MOCK_METHOD(rx::Single<std::optional<corvel::Cart>>, addCartItem, (const std::string&, const corvel::Decimal&),
                (override));
    MOCK_METHOD(rx::Single<std::optional<corvel::Cart>>, removeCartItem, (const std::string&), (override));
};

class MockCountryAPGateway : public halden::CountryAPGateway {
public:
    MockCountryAPGateway() : CountryAPGateway(nullptr) {}
    MOCK_METHOD(rx::Single<corvel::CountryCodeResponce>, getCountry, (), (override));
};

class MockFavoritesAPIGateway : public halden::FavoritesAPIGateway {
public:
    MockFavoritesAPIGateway() : FavoritesAPIGateway(nullptr) {}
    MOCK_METHOD(rx::Completable, addToFavorites, (const std::string&), (override));
    MOCK_METHOD(rx::Completable, removeFromFavorites, (const std::string&), (override));
    MOCK_METHOD(rx::Single<corvel::FavoritesProductsIdsResponce>, favoritesProductsIds, (), (override));
};

class MockRequestsAPIGateway : public halden::RequestsAPIGateway {
public:
    MockRequestsAPIGateway() : RequestsAPIGateway(nullptr) {}
    // A return type with a comma outside parentheses would need parentheses of its own here, since
    // the macro splits its arguments at such commas. The nested template has none.
    MOCK_METHOD(rx::Single<corvel::GetObjectListResponse<corvel::RequestModel>>, getRequests,
                (const corvel::RequestListParams&), (override));
    MOCK_METHOD(rx::Single<corvel::RequestModel>, createRequest, (const corvel::CreateRequestParams&), (override));
    MOCK_METHOD(rx::Completable, repeatRequest, (const std::string&), (override));
    MOCK_METHOD(rx::Single<corvel::GetObjectListResponse<corvel::Applicant>>, getFilterAccounts,
                (const corvel::RequestFilterParams&), (override));
};

class MockSettingsAPIGateway : public halden::SettingsAPIGateway {
public:
    MockSettingsAPIGateway() : SettingsAPIGateway(nullptr) {}
    // As with the cart, success may hold std::nullopt, which is an answer without a setting and
    // not a failure.
    MOCK_METHOD(rx::Single<std::optional<corvel::GlobalSetting>>, getGlobalSetting,
                (const corvel::GetGlobalSettingsParams&), (override));
    MOCK_METHOD(rx::Single<std::vector<corvel::Contact>>, getContacts, (), (override));
    MOCK_METHOD(rx::Single<corvel::PDAModel>, pdaText, (const std::string&), (override));
};
