#include "platform/kits/net/HttpTransport.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/core/Fatal.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/net/CurlFailures.h"

namespace kits {
namespace {

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

CURLcode addExtraCertificates(CURL*, void* sslContext, void* caFile) {
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    const auto& path = *static_cast<const std::string*>(caFile);
    return X509_STORE_load_file(store, path.c_str()) == 1 ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

}  // namespace

struct HttpTransport::Shared {
    explicit Shared(HttpTransportSettings settings)
        : settings(std::move(settings)), multi(curl_multi_init()), wakeFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
        if (!multi) platform::fatal("curl_multi_init failed");
        if (wakeFd < 0) platform::fatal("eventfd failed");
        // As the phone's own HTTP stack does: a burst of requests queues for a few connections per host instead
        // of opening a TLS connection each.
        curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, 4L);
    }
    ~Shared() {
        curl_multi_cleanup(multi);
        close(wakeFd);
    }

    // An eventfd rather than curl's own wake-up socket pair: one write wakes the worker and one read drains any
    // number of wake-ups, with no socket buffers to fill and empty on the way of every request.
    void wake() const {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = write(wakeFd, &one, sizeof one);
    }
    void drainWakes() const {
        std::uint64_t count = 0;
        [[maybe_unused]] const auto drained = read(wakeFd, &count, sizeof count);
    }

    const HttpTransportSettings settings;
    CURLM* const multi;
    const int wakeFd;
    std::mutex mutex;
    std::vector<std::shared_ptr<Transfer>> added;
    std::vector<std::shared_ptr<Transfer>> cancelled;
    // Transfers still running when the worker stopped; released by the destructor on the owner's thread.
    std::vector<std::shared_ptr<Transfer>> abandoned;
    bool stopping = false;
};

struct HttpTransport::Transfer {
    Transfer(HttpRequest request, Completion completion)
        : request(std::move(request)), completion(std::move(completion)) {}
    ~Transfer() { curl_slist_free_all(headerList); }

    HttpRequest request;
    // Touched on the main thread only: run by the delivery, dropped by cancel().
    Completion completion;
    std::atomic<bool> isCancelled{false};

    // Borrowed from the worker's handles while the transfer runs; worker thread only.
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    HttpResponse response;
    char errorText[CURL_ERROR_SIZE] = {};
};

class HttpTransport::Call final : public HttpCall {
public:
    Call(std::shared_ptr<Transfer> transfer, std::weak_ptr<Shared> shared)
        : transfer_(std::move(transfer)), shared_(std::move(shared)) {}

    void cancel() override {
        if (transfer_->isCancelled.exchange(true)) return;
        transfer_->completion = nullptr;
        if (auto shared = shared_.lock()) {
            {
                std::lock_guard lock(shared->mutex);
                shared->cancelled.push_back(transfer_);
            }
            shared->wake();
        }
    }

private:
    std::shared_ptr<Transfer> transfer_;
    std::weak_ptr<Shared> shared_;
};

HttpTransport::HttpTransport(HttpTransportSettings settings) {
    static std::once_flag curlInitialised;
    std::call_once(curlInitialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    shared_ = std::make_shared<Shared>(std::move(settings));
    worker_ = std::thread([this] { run(); });
}

HttpTransport::~HttpTransport() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
    }
    shared_->wake();
    worker_.join();
    for (const auto& transfer : shared_->abandoned) {
        transfer->isCancelled = true;
        transfer->completion = nullptr;
    }
}

std::shared_ptr<HttpCall> HttpTransport::send(HttpRequest request, Completion completion) {
    auto transfer = std::make_shared<Transfer>(std::move(request), std::move(completion));
    {
        std::lock_guard lock(shared_->mutex);
        shared_->added.push_back(transfer);
    }
    shared_->wake();
    return std::make_shared<Call>(std::move(transfer), shared_);
}

namespace {

size_t appendBody(char* data, size_t size, size_t count, void* response) {
    static_cast<HttpResponse*>(response)->body.append(data, size * count);
    return size * count;
}

size_t appendHeader(char* data, size_t size, size_t count, void* response) {
    auto& target = *static_cast<HttpResponse*>(response);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        // A new status line: headers of an interim answer (100 Continue) do not belong to the final one.
        target.headers.clear();
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        target.headers.add(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
    }
    return size * count;
}

}  // namespace

void HttpTransport::run() {
    const HttpTransportSettings& settings = shared_->settings;
    std::unordered_map<CURL*, std::shared_ptr<Transfer>> active;
    // Finished handles are reset and reused: a fresh handle per request costs more than the request itself.
    std::vector<CURL*> idle;
    constexpr std::size_t idleLimit = 16;

    const auto start = [&](const std::shared_ptr<Transfer>& transfer) {
        CURL* easy = nullptr;
        if (idle.empty()) {
            easy = curl_easy_init();
            if (!easy) platform::fatal("curl_easy_init failed");
        } else {
            easy = idle.back();
            idle.pop_back();
            curl_easy_reset(easy);
        }
        transfer->easy = easy;
        const HttpRequest& request = transfer->request;
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // The system's authorities from their hashed folder, looked up only as a chain needs them: the bundle file
        // beside it would be read whole, well over a hundred certificates, for every new connection.
        curl_easy_setopt(easy, CURLOPT_CAINFO, nullptr);
        if (!settings.extraCaFile.empty()) {
            curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, addExtraCertificates);
            curl_easy_setopt(easy, CURLOPT_SSL_CTX_DATA, &settings.extraCaFile);
        }
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.connectTimeout.count()));
        if (request.large) {
            curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(settings.stallTimeout.count()));
        } else {
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.totalTimeout.count()));
        }
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->response);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, appendHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer->response);
        if (request.method == "GET") {
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        } else {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
            if (request.method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        }
        for (const auto& [name, value] : request.headers.fields()) {
            transfer->headerList = curl_slist_append(transfer->headerList, (name + ": " + value).c_str());
        }
        // Without this curl waits for a "100 Continue" before sending larger bodies.
        transfer->headerList = curl_slist_append(transfer->headerList, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headerList);
        curl_multi_add_handle(shared_->multi, easy);
        active.emplace(easy, transfer);
    };

    const auto release = [&](CURL* easy) {
        curl_multi_remove_handle(shared_->multi, easy);
        if (idle.size() < idleLimit) {
            idle.push_back(easy);
        } else {
            curl_easy_cleanup(easy);
        }
    };

    const auto finish = [&](CURL* easy, CURLcode code) {
        const auto found = active.find(easy);
        if (found == active.end()) return;
        std::shared_ptr<Transfer> transfer = std::move(found->second);
        active.erase(found);
        Result result;
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            transfer->response.status = static_cast<int>(status);
            result = std::move(transfer->response);
        } else {
            const std::string detail = transfer->errorText[0] ? transfer->errorText : curl_easy_strerror(code);
            long osError = 0;
            curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &osError);
            result = TransportError{.kind = transportFailure(code, osError), .description = detail};
        }
        transfer->easy = nullptr;
        platform::RunLoop::main().post([transfer, owner = std::weak_ptr(shared_), result = std::move(result)]() mutable {
            // Taken before the checks: a delivery that answers nobody still lets go of what the completion holds.
            Completion completion = std::move(transfer->completion);
            if (transfer->isCancelled || owner.expired()) return;
            if (completion) completion(std::move(result));
        });
        // After the delivery is on its way: handing the connection back to the pool is no part of the answer.
        release(easy);
    };

    for (;;) {
        std::vector<std::shared_ptr<Transfer>> added;
        std::vector<std::shared_ptr<Transfer>> cancelled;
        {
            std::lock_guard lock(shared_->mutex);
            if (shared_->stopping) break;
            added.swap(shared_->added);
            cancelled.swap(shared_->cancelled);
        }
        for (const auto& transfer : cancelled) {
            if (transfer->easy && active.erase(transfer->easy) > 0) {
                release(transfer->easy);
                transfer->easy = nullptr;
            }
        }
        for (const auto& transfer : added) {
            if (!transfer->isCancelled) start(transfer);
        }
        int running = 0;
        curl_multi_perform(shared_->multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(shared_->multi, &queued)) {
            if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
        }
        curl_waitfd wakeUp{.fd = shared_->wakeFd, .events = CURL_WAIT_POLLIN, .revents = 0};
        curl_multi_poll(shared_->multi, &wakeUp, 1, 1000, nullptr);
        if (wakeUp.revents != 0) shared_->drainWakes();
    }

    // Easy handles go before the multi handle that they were part of.
    for (CURL* easy : idle) curl_easy_cleanup(easy);
    std::lock_guard lock(shared_->mutex);
    for (auto& [easy, transfer] : active) {
        curl_multi_remove_handle(shared_->multi, easy);
        curl_easy_cleanup(easy);
        transfer->easy = nullptr;
        shared_->abandoned.push_back(std::move(transfer));
    }
    for (auto& transfer : shared_->added) shared_->abandoned.push_back(std::move(transfer));
    shared_->added.clear();
}

}  // namespace kits
