/*
 * Measures latency and throughput of eight clients running at once on the main run loop, first
 * against a server working from its store, then against one with fixed answers. Each client is a
 * chain: the callback of one answer notes the latency and sends the next request, so after the
 * first push the loop drives everything. Signing in runs the same loop and stops it, so it must be
 * finished before the load starts.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Corvel/API/APIParams/Product/ProductListParams.h"
#include "Halden/Gateways/AuthAPIGateway.h"
#include "Halden/Gateways/CartAPIGateway.h"
#include "Halden/Gateways/ProductAPIGateway.h"
#include "Halden/NetworkService.h"
#include "platform/core/RunLoop.h"
#include "platform/core/TemporaryDirectory.h"
#include "server/Server.h"
#include "server/store/Secrets.h"

namespace {

using Clock = std::chrono::steady_clock;

// One iteration makes 800 requests: each client sends 75 list pages and 25 cart changes.
constexpr int clientCount = 8;
constexpr int requestsPerClient = 100;

// Hands out one fixed token, or none. A refresh always fails, so a rejected token ends as a failed
// request instead of a new sign-in.
class TokenHolder final : public halden::NetworkTokenHandler {
public:
    std::optional<std::string> token;
    std::optional<std::string> accessToken() override { return token; }
    rx::Completable refreshAccessToken() override {
        return rx::Completable::error(halden::NetworkServiceError::message("no refresh", 401));
    }
};

// One client of the app: its own network service (and so its own connection and transport thread) and gateways.
// It pages the long product list and, every fourth request, sets a cart quantity; each answer starts its next
// request, so the eight clients keep eight requests in flight.
struct LoadClient {
    LoadClient(const loopback::Server& server, std::optional<std::string> token)
        : network(std::make_shared<halden::NetworkService>(
              server.endpointUrl(), halden::NetworkService::Options{.extraCaFile = server.certificatePath()})) {
        tokens->token = std::move(token);
        network->setTokenHandler(tokens);
    }

    // Starts one request, or marks the client done. As it is called again only from an answer,
    // `done` means that the last request has been answered too, not merely sent.
    void next() {
        if (sent == requestsPerClient) {
            done = true;
            return;
        }
        ++sent;
        const auto started = Clock::now();
        // Captured by value, because the answer arrives after next() has returned. A failure is
        // remembered but does not break the chain, so a failing client still reaches its full
        // count and the load loop can end.
        const auto finish = [this, started](bool ok) {
            latencies.push_back(Clock::now() - started);
            failed = failed || !ok;
            next();
        };
        if (sent % 4 == 0) {
            // `sent` is a multiple of four here, so ten products take turns, from prod-1 to
            // prod-37, with quantities from 1 to 7. Request 4 sets prod-5 to 5, request 40 sets
            // prod-1 to 6.
            cart.addCartItem("prod-" + std::to_string(1 + sent % 40), corvel::Decimal(sent % 7 + 1))
                .subscribe([finish](const auto&) { finish(true); }, [finish](const rx::Error&) { finish(false); })
                .disposed(bag);
        } else {
            products.getProducts(params)
                .subscribe(
                    [this, finish](const auto& page) {
                        // Must be set before finish, which sends the next request at once and may
                        // read it. After the last page or an empty one the paging starts again
                        // from the top.
                        params.lastFetchedId = page.isLastPage || page.items.empty()
                                                   ? std::nullopt
                                                   : std::optional<std::string>(page.items.back().id);
                        finish(true);
                    },
                    [finish](const rx::Error&) { finish(false); })
                .disposed(bag);
        }
    }

    std::shared_ptr<TokenHolder> tokens = std::make_shared<TokenHolder>();
    // Must stay above the gateways, which are initialised from it in declaration order.
    std::shared_ptr<halden::NetworkService> network;
    halden::ProductAPIGateway products{network};
    halden::CartAPIGateway cart{network};
    corvel::ProductListParams params{.type = "Product", .parentId = "cat-1-1-1"};
    rx::DisposeBag bag;
    std::vector<Clock::duration> latencies;
    int sent = 0;
    bool done = false;
    bool failed = false;
};

void runLoad(benchmark::State& state, const loopback::Server& server, const std::optional<std::string>& token) {
    auto& loop = platform::RunLoop::main();
    std::vector<Clock::duration> latencies;
    for (auto _ : state) {
        std::vector<std::unique_ptr<LoadClient>> clients;
        // Held by pointer so that each client keeps its address, which its callbacks capture as
        // `this`.
        for (int i = 0; i < clientCount; ++i) clients.push_back(std::make_unique<LoadClient>(server, token));
        for (auto& client : clients) client->next();
        while (std::any_of(clients.begin(), clients.end(), [](const auto& c) { return !c->done; })) {
            // The clients never stop the loop themselves, so a timer ends each run after about a
            // millisecond to let the condition be checked again. The end of an iteration may thus
            // be noticed slightly late, which adds to its total time but not to the request
            // latencies.
            auto wake = loop.postAfter(std::chrono::milliseconds(1), [&loop] { loop.stop(); });
            loop.run();
            wake.cancel();
        }
        for (const auto& client : clients) {
            if (client->failed) state.SkipWithError("a request failed under load");
            latencies.insert(latencies.end(), client->latencies.begin(), client->latencies.end());
        }
    }
    std::sort(latencies.begin(), latencies.end());
    // Takes the sample at the rounded-down rank over all iterations together. With three
    // iterations there are 2400 samples, so the median is index 1199 and p99 is index 2375.
    const auto percentile = [&](double p) {
        const auto index = static_cast<std::size_t>(p * static_cast<double>(latencies.size() - 1));
        return std::chrono::duration<double, std::milli>(latencies[index]).count();
    };
    state.SetItemsProcessed(state.iterations() * clientCount * requestsPerClient);
    state.counters["p50_ms"] = percentile(0.50);
    state.counters["p99_ms"] = percentile(0.99);
}

// Blocks by running the main loop until either callback stops it. The callbacks may refer to
// locals because the loop runs before the function returns. A failed sign-in gives an empty
// string.
std::string signIn(const loopback::Server& server) {
    auto network = std::make_shared<halden::NetworkService>(
        server.endpointUrl(), halden::NetworkService::Options{.extraCaFile = server.certificatePath()});
    halden::AuthAPIGateway auth(network);
    std::optional<std::string> token;
    auto& loop = platform::RunLoop::main();
    auto subscription = auth.authorize({.credentials = {.login = std::string(loopback::demoPhone),
                                                        .password = loopback::hexText(loopback::sha256(loopback::demoPassword))},
                                        .device = {.appInstanceId = "bench", .pushToken = {}, .platform = "IOS", .model = {}}})
                            .subscribe([&](const corvel::AuthTokens& tokens) { token = tokens.accessToken; loop.stop(); },
                                       [&](const rx::Error&) { loop.stop(); });
    loop.run();
    return token.value_or("");
}

// Eight clients against the server answering from its store (the full demo data set).
void BM_EightClientsAgainstTheStore(benchmark::State& state) {
    platform::TemporaryDirectory folder;
    loopback::Server server({.store = std::make_shared<loopback::Store>(loopback::Store::Options{.folder = folder.path()})});
    // The sign-in is evaluated before runLoad begins, so it is not part of the timed loop.
    runLoad(state, server, signIn(server));
}
BENCHMARK(BM_EightClientsAgainstTheStore)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The same load against canned answers of the same shape: what the store's work is measured against.
void BM_EightClientsAgainstCannedAnswers(benchmark::State& state) {
    platform::TemporaryDirectory folder;
    loopback::Server reference({.store = std::make_shared<loopback::Store>(loopback::Store::Options{.folder = folder.path()})});
    const std::string token = signIn(reference);
    // Asks the store directly, without a network request, for one real answer to replay.
    const auto capture = [&](halden::Operation operation, const std::string& body) {
        return reference.store()->answer({.operation = operation,
                                          .arguments = {{"productId", "prod-1"}},
                                          .authorization = "Bearer " + token,
                                          .body = body});
    };
    loopback::Server canned;
    canned.setAnswer(halden::Operation::getProducts,
                     capture(halden::Operation::getProducts,
                             corvel::jsonText(corvel::ProductListParams{.type = "Product", .parentId = "cat-1-1-1"}.toJson())));
    // Every cart request gets this one answer, whatever product and quantity the client sent.
    canned.setAnswer(halden::Operation::addCartItem,
                     capture(halden::Operation::addCartItem, R"({"quantity":2})"));
    runLoad(state, canned, std::nullopt);
}
BENCHMARK(BM_EightClientsAgainstCannedAnswers)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
