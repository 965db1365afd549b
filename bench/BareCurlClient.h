#pragma once

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <string>

#include "server/Server.h"

// One loopback server for every benchmark of a program, answering a small record at "country".
inline loopback::Server& countryServer() {
    static loopback::Server instance;
    static const bool answered = [] {
        instance.setAnswer(halden::Operation::getCountry, corvel::Json{{"countryCode", "RU"}});
        return true;
    }();
    (void)answered;
    return instance;
}

// The country request with plain libcurl easy calls on one reused handle: the floor the HTTPS clients compare with.
class BareCurlClient {
public:
    explicit BareCurlClient(benchmark::State& state)
        : state_(state), url_(countryServer().endpointUrl() + "country"), caFile_(countryServer().certificatePath()) {
        curl_easy_setopt(easy_, CURLOPT_URL, url_.c_str());
        curl_easy_setopt(easy_, CURLOPT_CAINFO, caFile_.c_str());
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &body_);
    }
    ~BareCurlClient() {
        curl_slist_free_all(headers_);
        curl_easy_cleanup(easy_);
    }
    BareCurlClient(const BareCurlClient&) = delete;
    BareCurlClient& operator=(const BareCurlClient&) = delete;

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
    static size_t collect(char* data, size_t size, size_t count, void* body) {
        static_cast<std::string*>(body)->append(data, size * count);
        return size * count;
    }

    benchmark::State& state_;
    const std::string url_;
    const std::string caFile_;
    CURL* const easy_ = curl_easy_init();
    curl_slist* const headers_ = curl_slist_append(nullptr, "Accept: application/json");
    std::string body_;
};

// `client` and bare curl in turns of 50 requests, each turn timed: their ratio holds while the machine's speed drifts
// under other load, which two benchmarks run seconds apart do not. Counters: each one's time per request in
// microseconds (`clientCounter` and "curl_us") and "ratio", the client's time over curl's.
template <class Client>
void compareWithBareCurl(benchmark::State& state, Client& client, int requestCount, const char* clientCounter) {
    constexpr int turnLength = 50;
    BareCurlClient curl(state);
    using Clock = std::chrono::steady_clock;
    Clock::duration clientTime{};
    Clock::duration curlTime{};
    const auto timed = [](auto&& requests) {
        const auto start = Clock::now();
        requests();
        return Clock::now() - start;
    };
    for (auto _ : state) {
        for (int turn = 0; turn < requestCount / turnLength; ++turn) {
            clientTime += timed([&] { client.requests(turnLength); });
            curlTime += timed([&] { curl.requests(turnLength); });
        }
    }
    const double requests = double(state.iterations()) * requestCount;
    const auto perRequest = [requests](Clock::duration total) {
        return std::chrono::duration<double, std::micro>(total).count() / requests;
    };
    state.counters[clientCounter] = perRequest(clientTime);
    state.counters["curl_us"] = perRequest(curlTime);
    state.counters["ratio"] = perRequest(clientTime) / perRequest(curlTime);
}
