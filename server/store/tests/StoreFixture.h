/*
 * Puts a server over a small seeded demo store and gives tests a client that reaches it through
 * the real gateways. Gateway calls are asynchronous, so `await` and `statusOf` run the main loop
 * until an answer arrives: the first returns the value or throws, the second turns the outcome
 * into a number. `signInAs` puts the access token into the holder that the client's network
 * service was given. The store takes its time from a clock the test holds, so a test ages tokens
 * by moving that clock.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "Corvel/Auth/AuthTokens.h"
#include "Halden/Gateways/AccountAPIGateway.h"
#include "Halden/Gateways/AuthAPIGateway.h"
#include "Halden/Gateways/CartAPIGateway.h"
#include "Halden/Gateways/CategoriesAPIGateway.h"
#include "Halden/Gateways/CountryAPGateway.h"
#include "Halden/Gateways/FavoritesAPIGateway.h"
#include "Halden/Gateways/FilterAPIGateway.h"
#include "Halden/Gateways/PaymentsAPIGateway.h"
#include "Halden/Gateways/ProductAPIGateway.h"
#include "Halden/Gateways/PromotionAPIGateway.h"
#include "Halden/Gateways/RequestsAPIGateway.h"
#include "Halden/Gateways/SettingsAPIGateway.h"
#include "Halden/HttpTransport.h"
#include "Halden/NetworkService.h"
#include "Halden/NetworkServiceError.h"
#include "Halden/tests/RunMainLoopUntil.h"
#include "platform/core/Clock.h"
#include "platform/core/TemporaryDirectory.h"
#include "platform/rx/DisposeBag.h"
#include "server/Server.h"
#include "server/store/DemoData.h"
#include "server/store/Secrets.h"

namespace loopback::testing {

// Hands out the access token it holds; the tests refresh by hand.
class HeldToken final : public halden::NetworkTokenHandler {
public:
    std::optional<std::string> token;
    std::optional<std::string> accessToken() override { return token; }
    rx::Completable refreshAccessToken() override {
        // Refreshing ends in an error with code 401, so the held token changes only when a test
        // stores another one.
        return rx::Completable::error(halden::NetworkServiceError::message("no refresh in this test", 401));
    }
};

// One client of a server over a store: the client's own network service and gateways.
struct Client {
    Client(const Server& server)
        : network(std::make_shared<halden::NetworkService>(
              server.endpointUrl(), halden::NetworkService::Options{.extraCaFile = server.certificatePath()})) {
        network->setTokenHandler(tokens);
    }

    // Members are built in the order declared: the holder exists before the constructor body
    // passes it on, and `network` before the gateways below that take it.
    std::shared_ptr<HeldToken> tokens = std::make_shared<HeldToken>();
    std::shared_ptr<halden::NetworkService> network;
    halden::AuthAPIGateway auth{network};
    halden::AccountAPIGateway account{network};
    halden::SettingsAPIGateway settings{network};
    halden::CountryAPGateway country{network};
    halden::CartAPIGateway cart{network};
    halden::CategoriesAPIGateway categories{network};
    halden::ProductAPIGateway products{network};
    halden::PromotionAPIGateway promotions{network};
    halden::FavoritesAPIGateway favorites{network};
    halden::FilterAPIGateway filters{network};
    halden::RequestsAPIGateway requests{network};
    halden::PaymentsAPIGateway payments{network};
};

// The value of a single, or the test fails.
template <class T>
T await(const rx::Single<T>& single) {
    std::optional<std::variant<T, rx::Error>> outcome;
    // Declared after `outcome`, so it is destroyed first and ends the subscription before the
    // variable its callbacks write to is gone.
    rx::DisposeBag bag;
    single.subscribe([&](const T& value) { outcome.emplace(value); }, [&](const rx::Error& error) { outcome.emplace(error); })
        .disposed(bag);
    EXPECT_TRUE(halden::testing::runMainLoopUntil([&] { return outcome.has_value(); }));
    // EXPECT_TRUE records the failure but carries on, and a function that returns a value can't
    // use ASSERT, so a throw ends the test here.
    if (!outcome) throw std::runtime_error("no answer");
    if (const auto* error = std::get_if<rx::Error>(&*outcome)) throw std::runtime_error(error->description());
    return std::get<T>(*outcome);
}

inline void await(const rx::Completable& completable) {
    // Turning completion into the value 0 lets the template above do the waiting and the throwing.
    await(completable.andThen(rx::Single<int>::just(0)));
}

// The HTTP status of a refusal (the error's code), or 0 when the call succeeded.
template <class Call>
int statusOf(const Call& call) {
    std::optional<int> status;
    rx::DisposeBag bag;
    const auto onError = [&](const rx::Error& error) {
        const auto* network = error.as<halden::NetworkServiceError>();
        // -2 marks an error of another type than the network service's, and -3 below marks no
        // answer in time; neither can be mistaken for an HTTP status.
        status = network ? network->code() : -2;
    };
    // A completable's success callback takes no value, so the two kinds of call need separate
    // branches, chosen at compile time.
    if constexpr (std::is_same_v<Call, rx::Completable>) {
        call.subscribe([&] { status = 0; }, onError).disposed(bag);
    } else {
        call.subscribe([&](const auto&) { status = 0; }, onError).disposed(bag);
    }
    EXPECT_TRUE(halden::testing::runMainLoopUntil([&] { return status.has_value(); }));
    return status.value_or(-3);
}

inline std::string passwordDigest(std::string_view password) { return hexText(sha256(password)); }

inline corvel::AuthorizeParams signIn(std::string login, std::string_view password = demoPassword) {
    return {.credentials = {.login = std::move(login), .password = passwordDigest(password)},
            .device = {.appInstanceId = "1.0(1)", .pushToken = std::nullopt, .platform = "IOS", .model = "test"}};
}

// A server over a small demo store in a temporary folder, on a virtual wall clock.
class StoreTest : public ::testing::Test {
protected:
    // Counted on the virtual clock: a test that moves it by more than a minute has to sign in
    // again.
    static constexpr std::chrono::seconds accessLifetime{60};

    Store::Options storeOptions() const {
        return {.folder = folder.path() / "data",
                .seed = 7,
                .size = DemoSize::small,
                .accessTokenLifetime = accessLifetime,
                .clock = clock};
    }

    // Each call builds another store with the same folder, seed and clock.
    std::shared_ptr<Server> startServer() {
        return std::make_shared<Server>(Server::Options{.store = std::make_shared<Store>(storeOptions())});
    }

    // Signs `client` in with `login` and holds its access token.
    corvel::AuthTokens signInAs(Client& client, std::string login = std::string(demoPhone)) {
        const auto tokens = await(client.auth.authorize(signIn(std::move(login))));
        client.tokens->token = tokens.accessToken;
        return tokens;
    }

    // The order matters: `startServer` reads `folder` and `clock` while `server` is being
    // initialised, and `client` needs the server's address and certificate. Destruction runs the
    // other way, so the folder goes last.
    platform::TemporaryDirectory folder;
    std::shared_ptr<platform::VirtualClock> clock =
        std::make_shared<platform::VirtualClock>(platform::WallTime(std::chrono::seconds(1'760'000'000)));
    std::shared_ptr<Server> server = startServer();
    Client client{*server};
};

}  // namespace loopback::testing
