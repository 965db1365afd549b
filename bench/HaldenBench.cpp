/*
 * Sends the same small request to a loopback server through the network service and through plain
 * libcurl, to show what the service costs on top. Two benchmarks time each client alone, and the
 * third alternates them in short turns. Both clients offer requests(count), which finishes one
 * request before starting the next; the shared comparison calls them through it.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "Halden/NetworkService.h"
#include "bench/BareCurlClient.h"
#include "platform/core/RunLoop.h"

namespace {

// Keep this a multiple of the comparison's turn of 50: it runs 1,000 / 50 = 20 turns per client,
// and a remainder would go unsent yet still count in the average.
constexpr int requestCount = 1'000;

// Requests through the network service, each answer taken on the main run loop.
class ServiceClient {
public:
    explicit ServiceClient(benchmark::State& state)
        : state_(state),
          network_(std::make_shared<halden::NetworkService>(
              countryServer().endpointUrl(),
              halden::NetworkService::Options{.extraCaFile = countryServer().certificatePath()})) {}

    void requests(int count) {
        auto& loop = platform::RunLoop::main();
        for (int i = 0; i < count; ++i) {
            // Both callbacks stop the loop, because run() below waits for that; an error that did
            // not stop it would hang the benchmark.
            auto subscription = network_->request({.operation = halden::Operation::getCountry})
                                    .subscribe(
                                        [&loop](const corvel::Json& answer) {
                                            benchmark::DoNotOptimize(answer);
                                            loop.stop();
                                        },
                                        [&](const rx::Error& error) {
                                            state_.SkipWithError(error.description().c_str());
                                            loop.stop();
                                        });
            loop.run();
            subscription.dispose();
        }
    }

private:
    benchmark::State& state_;
    std::shared_ptr<halden::NetworkService> network_;
};

void BM_NetworkServiceSequentialRequests(benchmark::State& state) {
    ServiceClient client(state);
    for (auto _ : state) client.requests(requestCount);
    // One item is one request, so the report shows requests per second.
    state.SetItemsProcessed(state.iterations() * requestCount);
}
// Wall-clock time, as much of a request is spent waiting rather than using this thread's processor
// time.
BENCHMARK(BM_NetworkServiceSequentialRequests)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CurlEasySequentialRequests(benchmark::State& state) {
    BareCurlClient client(state);
    for (auto _ : state) client.requests(requestCount);
    state.SetItemsProcessed(state.iterations() * requestCount);
}
BENCHMARK(BM_CurlEasySequentialRequests)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NetworkServiceAgainstBareCurl(benchmark::State& state) {
    ServiceClient service(state);
    compareWithBareCurl(state, service, requestCount, "service_us");
}
BENCHMARK(BM_NetworkServiceAgainstBareCurl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
