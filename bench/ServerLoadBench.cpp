// The back end under a crowd: fifty clients, each on its own keep-alive connection, ask one after another for
// their cart for twenty seconds, with or without forty idle connections that never say a word. What matters is
// that every client keeps being answered: the counters give the latency percentiles, the longest time any one
// client waited for an answer, and how many clients got no answer at all.
// And the back end stopping while its clients still hold their connections: it should not wait for them to go idle
// for good.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/TemporaryDirectory.h"
#include "server/Server.h"
#include "server/store/DemoData.h"
#include "server/store/Secrets.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int clientCount = 50;
constexpr auto runTime = std::chrono::seconds(20);

std::size_t discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

std::size_t collect(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// Ends a transfer still waiting when the run is over.
int stopWhenOver(void* over, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(over)->load() ? 1 : 0;
}

// One libcurl handle, and so one connection kept alive from request to request, trusting the server.
CURL* newHandle(const loopback::Server& server, const std::string& path) {
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, (server.endpointUrl() + path).c_str());
    curl_easy_setopt(easy, CURLOPT_CAINFO, server.certificatePath().c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    return easy;
}

std::string signIn(const loopback::Server& server) {
    CURL* easy = newHandle(server, "auth/authorize");
    const std::string body = R"({"credentials":{"login":")" + std::string(loopback::demoPhone) + R"(","password":")" +
                             loopback::hexText(loopback::sha256(loopback::demoPassword)) + R"("}})";
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    std::string answer;
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &answer);
    curl_easy_perform(easy);
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
    const auto json = nlohmann::json::parse(answer, nullptr, false);
    return json.is_object() && json.contains("accessToken") ? json["accessToken"].get<std::string>() : std::string();
}

// A TCP connection that is opened and then left silent.
int idleConnection(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

struct ClientRecord {
    std::vector<Clock::duration> latencies;
    // The longest stretch without an answer, from the start, between answers, and until the end.
    Clock::duration longestWait{};
    int failures = 0;
};

void runClient(const loopback::Server& server, const std::string& token, const std::atomic<bool>& over,
               Clock::time_point start, ClientRecord& record) {
    CURL* easy = newHandle(server, "cart");
    const std::string authorization = "Authorization: Bearer " + token;
    curl_slist* headers = curl_slist_append(nullptr, authorization.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, stopWhenOver);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &over);
    auto lastAnswer = start;
    while (!over) {
        const auto sent = Clock::now();
        const CURLcode result = curl_easy_perform(easy);
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        const auto now = Clock::now();
        if (result == CURLE_ABORTED_BY_CALLBACK) break;
        if (result != CURLE_OK || status != 200) {
            ++record.failures;
            continue;
        }
        record.latencies.push_back(now - sent);
        record.longestWait = std::max(record.longestWait, now - lastAnswer);
        lastAnswer = now;
    }
    record.longestWait = std::max(record.longestWait, Clock::now() - lastAnswer);
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
}

void BM_FiftyKeepAliveClients(benchmark::State& state) {
    const auto idleCount = static_cast<int>(state.range(0));
    platform::TemporaryDirectory folder;
    loopback::Server server(
        {.store = std::make_shared<loopback::Store>(loopback::Store::Options{.folder = folder.path()}),
         .readTimeout = loopback::Server::longRunningReadTimeout});
    const std::string token = signIn(server);
    if (token.empty()) {
        state.SkipWithError("could not sign in");
        return;
    }
    std::vector<ClientRecord> records(clientCount);
    std::vector<int> idle;
    for (auto _ : state) {
        for (int i = 0; i < idleCount; ++i) idle.push_back(idleConnection(server.port()));
        std::atomic<bool> over{false};
        const auto start = Clock::now();
        std::vector<std::thread> clients;
        for (auto& record : records) {
            clients.emplace_back([&, start] { runClient(server, token, over, start, record); });
        }
        std::this_thread::sleep_for(runTime);
        over = true;
        for (auto& client : clients) client.join();
    }
    for (const int fd : idle) {
        if (fd >= 0) close(fd);
    }

    std::vector<Clock::duration> latencies;
    Clock::duration longestWait{};
    int unanswered = 0;
    int failures = 0;
    for (const auto& record : records) {
        latencies.insert(latencies.end(), record.latencies.begin(), record.latencies.end());
        longestWait = std::max(longestWait, record.longestWait);
        unanswered += record.latencies.empty() ? 1 : 0;
        failures += record.failures;
    }
    std::sort(latencies.begin(), latencies.end());
    const auto milliseconds = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    const auto percentile = [&](double p) {
        if (latencies.empty()) return 0.0;
        return milliseconds(latencies[static_cast<std::size_t>(p * static_cast<double>(latencies.size() - 1))]);
    };
    state.SetItemsProcessed(static_cast<std::int64_t>(latencies.size()));
    state.counters["p50_ms"] = percentile(0.50);
    state.counters["p99_ms"] = percentile(0.99);
    state.counters["max_ms"] = percentile(1.0);
    state.counters["longest_wait_ms"] = milliseconds(longestWait);
    state.counters["clients_unanswered"] = unanswered;
    state.counters["failed_requests"] = failures;
    state.counters["idle_connected"] =
        static_cast<double>(std::count_if(idle.begin(), idle.end(), [](int fd) { return fd >= 0; }));
}
// A stop while eight clients keep their connections alive after an answer and one connection has never spoken.
void BM_StopWhileClientsKeepTheirConnections(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        loopback::Server server({.recordRequests = false, .readTimeout = loopback::Server::longRunningReadTimeout});
        std::vector<CURL*> clients;
        for (int i = 0; i < 8; ++i) {
            clients.push_back(newHandle(server, "unknown"));
            curl_easy_setopt(clients.back(), CURLOPT_WRITEFUNCTION, discard);
            curl_easy_perform(clients.back());
        }
        const int silent = idleConnection(server.port());
        state.ResumeTiming();
        server.stop();
        state.PauseTiming();
        for (CURL* client : clients) curl_easy_cleanup(client);
        if (silent >= 0) close(silent);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StopWhileClientsKeepTheirConnections)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(BM_FiftyKeepAliveClients)
    ->ArgName("idle_sockets")
    ->Arg(0)
    ->Arg(40)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
