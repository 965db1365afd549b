/*
 * Gives store tests a running server with demo data and a client of it, and turns asynchronous
 * calls into plain values. The helpers subscribe, run the main loop until a callback has filled a
 * local optional, then return or throw. signInAs puts the access token where the client's network
 * service looks it up, so it comes before gateway calls that need a signed-in user.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "Corvel/Auth/AuthTokens.h"
#include "Halden/NetworkServiceError.h"
#include "platform/core/Clock.h"
#include "platform/core/TemporaryDirectory.h"
#include "platform/core/testing/RunMainLoopUntil.h"
#include "platform/kits/net/HttpTransport.h"
#include "platform/rx/DisposeBag.h"
#include "server/Server.h"
#include "server/testing/LoopbackClient.h"
#include "server/store/DemoData.h"
#include "server/store/Secrets.h"

namespace loopback::testing {

// The value of a single, or the test fails.
template <class T>
T await(const rx::Single<T>& single) {
    std::optional<std::variant<T, rx::Error>> outcome;
    // Declared after the outcome so that it is destroyed first: the subscription ends before the
    // variable its callbacks write to.
    rx::DisposeBag bag;
    single.subscribe([&](const T& value) { outcome.emplace(value); }, [&](const rx::Error& error) { outcome.emplace(error); })
        .disposed(bag);
    // A failed expectation does not leave the function, so a timeout also needs the throw below.
    EXPECT_TRUE(platform::runMainLoopUntil([&] { return outcome.has_value(); }));
    if (!outcome) throw std::runtime_error("no answer");
    if (const auto* error = std::get_if<rx::Error>(&*outcome)) throw std::runtime_error(error->description());
    return std::get<T>(*outcome);
}

// Completion becomes the value 0 and an error passes through, so a refused call throws here as it
// does for a single.
inline void await(const rx::Completable& completable) {
    await(completable.andThen(rx::Single<int>::just(0)));
}

// The HTTP status of a refusal (the error's code), or 0 when the call succeeded.
template <class Call>
int statusOf(const Call& call) {
    std::optional<int> status;
    rx::DisposeBag bag;
    const auto onError = [&](const rx::Error& error) {
        const auto* network = error.as<halden::NetworkServiceError>();
        // An error of another type gives -2 and no answer in time gives -3, so neither passes for
        // success or an HTTP status.
        status = network ? network->code() : -2;
    };
    if constexpr (std::is_same_v<Call, rx::Completable>) {
        call.subscribe([&] { status = 0; }, onError).disposed(bag);
    } else {
        call.subscribe([&](const auto&) { status = 0; }, onError).disposed(bag);
    }
    EXPECT_TRUE(platform::runMainLoopUntil([&] { return status.has_value(); }));
    return status.value_or(-3);
}

// The text of a refusal, or empty when the call succeeded.
template <class Call>
std::string refusalOf(const Call& call) {
    std::optional<std::string> text;
    rx::DisposeBag bag;
    const auto onError = [&](const rx::Error& error) { text = error.description(); };
    if constexpr (std::is_same_v<Call, rx::Completable>) {
        // Empty text still fills the optional, which ends the wait.
        call.subscribe([&] { text = ""; }, onError).disposed(bag);
    } else {
        call.subscribe([&](const auto&) { text = ""; }, onError).disposed(bag);
    }
    EXPECT_TRUE(platform::runMainLoopUntil([&] { return text.has_value(); }));
    return text.value_or("no answer");
}

inline std::string passwordDigest(std::string_view password) { return hexText(sha256(password)); }

// Takes the plain password; a digest passed here would be hashed again.
inline corvel::AuthorizeParams signIn(std::string login, std::string_view password = demoPassword) {
    return {.credentials = {.login = std::move(login), .password = passwordDigest(password)},
            .device = {.appInstanceId = "1.0(1)", .pushToken = std::nullopt, .platform = "IOS", .model = "test"}};
}

// A server over a small demo store in a temporary folder, on a virtual wall clock, and one client of it.
class StoreServerTest : public ::testing::Test {
protected:
    static constexpr std::chrono::seconds accessLifetime{60};

    // Each call names the same folder, seed and clock, so a second startServer opens its store on
    // the first one's data folder.
    Store::Options storeOptions() const {
        return {.folder = folder.path() / "data",
                .seed = 7,
                .size = DemoSize::small,
                .accessTokenLifetime = accessLifetime,
                .clock = clock};
    }

    std::shared_ptr<Server> startServer() {
        return std::make_shared<Server>(Server::Options{.store = std::make_shared<Store>(storeOptions())});
    }

    // Signs `client` in with `login` and holds its access token.
    corvel::AuthTokens signInAs(LoopbackClient& client, std::string login = std::string(demoPhone)) {
        // A refused sign-in throws here, leaving the token held before in place.
        const auto tokens = await(client.auth.authorize(signIn(std::move(login))));
        client.tokens->token = tokens.accessToken;
        return tokens;
    }

    // What a browser gets for `url` from the server, redirects not followed.
    kits::HttpResponse browse(const std::string& url) const {
        kits::HttpTransport transport({.extraCaFile = server->certificatePath()});
        std::optional<kits::HttpResponse> response;
        transport.send({.method = "GET", .url = url}, [&](kits::HttpTransport::Result result) {
            // A failed transfer ends the wait with a default response, so the caller can see it
            // only in the response's fields.
            if (auto* answer = std::get_if<kits::HttpResponse>(&result)) response = std::move(*answer);
            else response.emplace();
        });
        EXPECT_TRUE(platform::runMainLoopUntil([&] { return response.has_value(); }));
        return response.value_or(kits::HttpResponse{});
    }

    // The order of these members matters: the server's store needs the folder and the clock, and
    // the client needs the server. Destruction runs backwards, so the folder goes last.
    platform::TemporaryDirectory folder;
    std::shared_ptr<platform::VirtualClock> clock =
        std::make_shared<platform::VirtualClock>(platform::WallTime(std::chrono::seconds(1'760'000'000)));
    std::shared_ptr<Server> server = startServer();
    LoopbackClient client{*server};
};

}  // namespace loopback::testing
