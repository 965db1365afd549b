/*
 * Times GET requests sent one after another through the HTTPS transport, once alone and once
 * beside a bare curl client. Each request runs the main run loop until its own answer stops it, so
 * no two requests are in flight together. Both benchmarks report real time, because much of a
 * request is spent waiting and not on the CPU.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <variant>

#include "bench/BareCurlClient.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/net/HttpTransport.h"

namespace {

constexpr int requestCount = 1'000;

// Requests straight through the HTTPS transport, each answer taken on the main run loop.
class TransportClient {
public:
    explicit TransportClient(benchmark::State& state)
        : state_(state),
          transport_({.extraCaFile = countryServer().certificatePath()}),
          url_(countryServer().endpointUrl() + "country") {}

    void requests(int count) {
        auto& loop = platform::RunLoop::main();
        for (int i = 0; i < count; ++i) {
            kits::HttpRequest request{.method = "GET", .url = url_};
            request.headers.add("Accept", "application/json");
            // The callback holds `loop` and `this` by reference, which is sound because loop.run()
            // keeps this frame alive until the callback has run.
            transport_.send(std::move(request), [&](kits::HttpTransport::Result result) {
                if (const auto* error = std::get_if<kits::TransportError>(&result)) {
                    state_.SkipWithError(error->description.c_str());
                }
                benchmark::DoNotOptimize(result);
                loop.stop();
            });
            // Blocks until the callback calls stop(); an error stops the loop too, so a failed
            // request can't hang the benchmark here.
            loop.run();
        }
    }

private:
    benchmark::State& state_;
    kits::HttpTransport transport_;
    const std::string url_;
};

void BM_HttpTransportSequentialRequests(benchmark::State& state) {
    TransportClient client(state);
    for (auto _ : state) client.requests(requestCount);
    state.SetItemsProcessed(state.iterations() * requestCount);
}
BENCHMARK(BM_HttpTransportSequentialRequests)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HttpTransportAgainstBareCurl(benchmark::State& state) {
    TransportClient transport(state);
    compareWithBareCurl(state, transport, requestCount, "transport_us");
}
BENCHMARK(BM_HttpTransportAgainstBareCurl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
