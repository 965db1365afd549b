#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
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

// Requests through the network service, each answer taken on the main run loop.
class ServiceClient {
public:
    explicit ServiceClient(benchmark::State& state)
        : state_(state),
          network_(std::make_shared<halden::NetworkService>(
              server().endpointUrl(), halden::NetworkService::Options{.extraCaFile = server().certificatePath()})) {}

    void requests(int count) {
        auto& loop = platform::RunLoop::main();
        for (int i = 0; i < count; ++i) {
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

size_t collect(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// The same requests with plain libcurl easy calls on one reused handle: the floor to compare with.
class CurlClient {
public:
    explicit CurlClient(benchmark::State& state)
        : state_(state), url_(server().endpointUrl() + "country"), caFile_(server().certificatePath()) {
        curl_easy_setopt(easy_, CURLOPT_URL, url_.c_str());
        curl_easy_setopt(easy_, CURLOPT_CAINFO, caFile_.c_str());
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &body_);
    }
    ~CurlClient() {
        curl_slist_free_all(headers_);
        curl_easy_cleanup(easy_);
    }
    CurlClient(const CurlClient&) = delete;
    CurlClient& operator=(const CurlClient&) = delete;

    void requests(int count) {
        for (int i = 0; i < count; ++i) {
            body_.clear();
            if (const CURLcode code = curl_easy_perform(easy_); code != CURLE_OK) {
                state_.SkipWithError(curl_easy_strerror(code));
            }
            benchmark::DoNotOptimize(body_);
        }
    }

private:
    benchmark::State& state_;
    const std::string url_;
    const std::string caFile_;
    CURL* const easy_ = curl_easy_init();
    curl_slist* const headers_ = curl_slist_append(nullptr, "Accept: application/json");
    std::string body_;
};

void BM_NetworkServiceSequentialRequests(benchmark::State& state) {
    ServiceClient client(state);
    for (auto _ : state) client.requests(requestCount);
    state.SetItemsProcessed(state.iterations() * requestCount);
}
BENCHMARK(BM_NetworkServiceSequentialRequests)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CurlEasySequentialRequests(benchmark::State& state) {
    CurlClient client(state);
    for (auto _ : state) client.requests(requestCount);
    state.SetItemsProcessed(state.iterations() * requestCount);
}
BENCHMARK(BM_CurlEasySequentialRequests)->Unit(benchmark::kMillisecond)->UseRealTime();

// Both clients in turns of 50 requests, each turn timed: their ratio holds while the machine's speed drifts under
// other load, which two benchmarks run seconds apart do not. The ratio is the network service's time over curl's.
void BM_NetworkServiceAgainstBareCurl(benchmark::State& state) {
    constexpr int turnLength = 50;
    ServiceClient service(state);
    CurlClient curl(state);
    using Clock = std::chrono::steady_clock;
    Clock::duration serviceTime{};
    Clock::duration curlTime{};
    const auto timed = [](auto&& requests) {
        const auto start = Clock::now();
        requests();
        return Clock::now() - start;
    };
    for (auto _ : state) {
        for (int turn = 0; turn < requestCount / turnLength; ++turn) {
            serviceTime += timed([&] { service.requests(turnLength); });
            curlTime += timed([&] { curl.requests(turnLength); });
        }
    }
    const double requests = double(state.iterations()) * requestCount;
    const auto perRequest = [requests](Clock::duration total) {
        return std::chrono::duration<double, std::micro>(total).count() / requests;
    };
    state.counters["service_us"] = perRequest(serviceTime);
    state.counters["curl_us"] = perRequest(curlTime);
    state.counters["ratio"] = perRequest(serviceTime) / perRequest(curlTime);
}
BENCHMARK(BM_NetworkServiceAgainstBareCurl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
