#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <variant>

#include "platform/kits/net/HttpMessage.h"
#include "platform/kits/net/TransportFailure.h"

namespace kits {

// Why a request got no HTTP answer.
struct TransportError {
    TransportFailure kind = TransportFailure::connectionLost;
    // libcurl's own English text: for the log, never for a person to read.
    std::string description{};

    // The server could not be reached, did not answer in time, or the connection broke on the way.
    bool connectionFailed() const { return kind != TransportFailure::secureConnectionFailed; }
};

struct HttpTransportSettings {
    // PEM certificates trusted in addition to the system's (the loopback server's own certificate).
    std::string extraCaFile{};
    std::chrono::milliseconds connectTimeout{15'000};
    std::chrono::milliseconds totalTimeout{60'000};
    // How long a large transfer may go without receiving a byte; counted in whole seconds.
    std::chrono::seconds stallTimeout{60};
};

// A request in flight. Cancelling it on the main thread aborts the transfer and its completion never runs.
class HttpCall {
public:
    virtual ~HttpCall() = default;
    virtual void cancel() = 0;
};

// HTTPS only, certificates always verified. Transfers run on one worker thread through a libcurl multi
// handle, which keeps connections alive between requests; every completion runs on the main run loop.
class HttpTransport {
public:
    using Result = std::variant<HttpResponse, TransportError>;
    using Completion = std::function<void(Result)>;

    explicit HttpTransport(HttpTransportSettings settings = {});
    ~HttpTransport();
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    // Safe from any thread.
    std::shared_ptr<HttpCall> send(HttpRequest request, Completion completion);

private:
    struct Shared;
    struct Transfer;
    class Call;

    void run();

    std::shared_ptr<Shared> shared_;
    std::thread worker_;
};

}  // namespace kits
