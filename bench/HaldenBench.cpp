#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <memory>
#include <string>

#include "Halden/NetworkService.h"
#include "platform/core/RunLoop.h"
#include "server/Server.h"

namespace {

constexpr int requestCount = 1'000;

// One server for every benchmark, answering a small record.
loopback::Server& server() {
    static loopback::Server instance;
    static const bool answered = [] {
        instance.setAnswer(halden::Operation::getCountry, corvel::Json{{"countryCode", "RU"}});
        return true;
    }();
    (void)answered;
    return instance;
}

// 1,000 small requests one after another through the network service, each answer taken on the main run loop.
void BM_NetworkServiceSequentialRequests(benchmark::State& state) {
    auto network = std::make_shared<halden::NetworkService>(
        server().endpointUrl(), halden::NetworkService::Options{.extraCaFile = server().certificatePath()});
    auto& loop = platform::RunLoop::main();
    for (auto _ : state) {
        for (int i = 0; i < requestCount; ++i) {
            auto subscription = network->request({.operation = halden::Operation::getCountry})
                                    .subscribe(
                                        [&loop](const corvel::Json& answer) {
                                            benchmark::DoNotOptimize(answer);
                                            loop.stop();
                                        },
                                        [&](const rx::Error& error) {
                                            state.SkipWithError(error.description().c_str());
                                            loop.stop();
                                        });
            loop.run();
            subscription.dispose();
        }
    }
    state.SetItemsProcessed(state.iterations() * requestCount);
}
BENCHMARK(BM_NetworkServiceSequentialRequests)->Unit(benchmark::kMillisecond)->UseRealTime();

size_t collect(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// The same requests with plain libcurl easy calls on one reused handle: the floor to compare with.
void BM_CurlEasySequentialRequests(benchmark::State& state) {
    const std::string url = server().endpointUrl() + "country";
    const std::string caFile = server().certificatePath();
    CURL* easy = curl_easy_init();
    std::string body;
    curl_slist* headers = curl_slist_append(nullptr, "Accept: application/json");
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    for (auto _ : state) {
        for (int i = 0; i < requestCount; ++i) {
            body.clear();
            if (const CURLcode code = curl_easy_perform(easy); code != CURLE_OK) state.SkipWithError(curl_easy_strerror(code));
            benchmark::DoNotOptimize(body);
        }
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
    state.SetItemsProcessed(state.iterations() * requestCount);
}
BENCHMARK(BM_CurlEasySequentialRequests)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
