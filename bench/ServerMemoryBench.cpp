// The back end's resident memory under a crowd: the vedra-server program, started as a person starts it, meets
// 20,000 requests for paths it does not know from 160 connections at once. Its workers all serve at the same time,
// and what each of them allocated must not stay with the program after the crowd has gone. The counters give the
// program's resident memory before the crowd, right after it, and at its peak, and its threads.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/TemporaryDirectory.h"

extern char** environ;

namespace {

constexpr int crowdSize = 160;
constexpr int requestCount = 20'000;

// The program on a data folder of its own and a free port, until this goes away.
class ServerProgram {
public:
    explicit ServerProgram(const std::filesystem::path& folder) {
        int output[2];
        if (pipe2(output, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, output[1], 1);
        const std::string data = folder.string();
        std::vector<char*> argv{const_cast<char*>(VEDRA_SERVER_PROGRAM), const_cast<char*>("--data"),
                                const_cast<char*>(data.c_str()), const_cast<char*>("--port"), const_cast<char*>("0"),
                                nullptr};
        if (posix_spawn(&pid_, VEDRA_SERVER_PROGRAM, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(output[1]);
        // The program names its address once it serves.
        FILE* lines = fdopen(output[0], "r");
        char line[4096];
        while (pid_ > 0 && lines && std::fgets(line, sizeof line, lines)) {
            const std::string text = line;
            if (text.starts_with("Serving ")) endpoint_ = text.substr(8, text.find_last_not_of("\r\n") - 7);
            if (text.starts_with("Certificate to trust: ")) {
                certificate_ = text.substr(22, text.find_last_not_of("\r\n") - 21);
                break;
            }
        }
        if (lines) std::fclose(lines);
    }
    ~ServerProgram() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    ServerProgram(const ServerProgram&) = delete;
    ServerProgram& operator=(const ServerProgram&) = delete;

    bool serving() const { return pid_ > 0 && !endpoint_.empty() && !certificate_.empty(); }
    const std::string& endpoint() const { return endpoint_; }
    const std::string& certificate() const { return certificate_; }

    // A number of the program's /proc status, such as "VmRSS" in kB or "Threads".
    double status(const std::string& name) const {
        std::ifstream file("/proc/" + std::to_string(pid_) + "/status");
        std::string key;
        double value = 0;
        while (file >> key) {
            if (key == name + ":" && file >> value) return value;
            file.ignore(4096, '\n');
        }
        return 0;
    }
    double mebibytes(const std::string& name) const { return status(name) / 1024; }

private:
    pid_t pid_ = -1;
    std::string endpoint_;
    std::string certificate_;
};

std::size_t discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

// Sends the crowd's requests over `crowdSize` connections at once, each connection asking again as soon as it
// is answered; answers how many failed.
int sendCrowd(const ServerProgram& server) {
    CURLM* multi = curl_multi_init();
    std::vector<CURL*> clients;
    std::vector<std::string> urls(crowdSize);
    // Long paths, as a hostile client would send them.
    const std::string padding(4000, 'p');
    int sent = 0;
    const auto sendNext = [&](CURL* easy, std::string& url) {
        url = server.endpoint() + padding + "/" + std::to_string(sent++);
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_multi_add_handle(multi, easy);
    };
    for (int i = 0; i < crowdSize; ++i) {
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_CAINFO, server.certificate().c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discard);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &urls[i]);
        clients.push_back(easy);
        sendNext(easy, urls[i]);
    }
    int failures = 0;
    int running = crowdSize;
    while (running > 0) {
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            if (message->data.result != CURLE_OK || status != 404) ++failures;
            curl_multi_remove_handle(multi, easy);
            if (sent < requestCount) {
                std::string* url = nullptr;
                curl_easy_getinfo(easy, CURLINFO_PRIVATE, &url);
                sendNext(easy, *url);
                ++running;
            }
        }
        if (running > 0) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (CURL* easy : clients) curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
    return failures;
}

void BM_ServerProgramMemoryUnderACrowd(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        platform::TemporaryDirectory folder;
        ServerProgram server(folder.path() / "data");
        if (!server.serving()) {
            state.SkipWithError("the server program did not start");
            return;
        }
        const double before = server.mebibytes("VmRSS");
        state.ResumeTiming();
        const int failures = sendCrowd(server);
        state.PauseTiming();
        state.counters["rss_before_MiB"] = before;
        state.counters["rss_after_MiB"] = server.mebibytes("VmRSS");
        state.counters["rss_peak_MiB"] = server.mebibytes("VmHWM");
        state.counters["threads"] = server.status("Threads");
        state.counters["failed_requests"] = failures;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ServerProgramMemoryUnderACrowd)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
