#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Halden/NetworkRequestable.h"
#include "Halden/NetworkServiceError.h"
#include "Halden/NetworkTokenHandler.h"
#include "platform/kits/net/HttpTransport.h"
#include "platform/rx/DisposeBag.h"

namespace halden {

// The one way to the server. Owned by a shared_ptr; used from the main thread.
class NetworkService final : public NetworkRequestable, public std::enable_shared_from_this<NetworkService> {
public:
    struct Options {
        // PEM certificates trusted in addition to the system's (the loopback server's own certificate).
        std::string extraCaFile{};
        std::chrono::milliseconds connectTimeout{15'000};
        std::chrono::milliseconds totalTimeout{60'000};
        // File chunks have no total time limit, only this one on time without progress.
        std::chrono::seconds stallTimeout{60};
    };

    // `endpointUrl` is "https://" + host + "/api/"; an address that does not parse stops the program.
    explicit NetworkService(std::string endpointUrl);
    NetworkService(std::string endpointUrl, Options options);

    // Held weakly: the handler owns a gateway that owns this service.
    void setTokenHandler(const std::shared_ptr<NetworkTokenHandler>& handler);
    std::shared_ptr<NetworkTokenHandler> tokenHandler() const { return tokenHandler_.lock(); }
    // The text of the no-internet case; "No internet connection" until set.
    void setNoInternetConnectionMessage(std::string message);
    const std::string& noInternetConnectionMessage() const;
    // The text a person reads when a request fails for `kind`: no network is the no-internet case, every other kind
    // a message; the transport's own text goes to the log only. English until set.
    void setFailureMessage(kits::TransportFailure kind, std::string message);
    const std::string& failureMessage(kits::TransportFailure kind) const;

    rx::Single<corvel::Json> request(Endpoint endpoint) override;
    rx::Disposable download(const FileAPI& target, std::function<void(RawResponse)> completion) override;

private:
    struct Call;

    std::shared_ptr<Call> makeCall(const Endpoint& endpoint, const std::optional<std::string>& range);
    void send(const std::shared_ptr<Call>& call);
    void answer(const std::shared_ptr<Call>& call, kits::HttpTransport::Result result);
    void waitForRefresh(const std::shared_ptr<Call>& call, NetworkTokenHandler& handler);

    const std::string endpointUrl_;
    kits::HttpTransport transport_;
    std::weak_ptr<NetworkTokenHandler> tokenHandler_;
    std::map<kits::TransportFailure, std::string> failureMessages_{
        {kits::TransportFailure::noConnection, "No internet connection"},
        {kits::TransportFailure::serverUnreachable, "Could not connect to the server."},
        {kits::TransportFailure::connectionLost, "The network connection was lost."},
        {kits::TransportFailure::secureConnectionFailed, "A secure connection to the server could not be made."},
        {kits::TransportFailure::timedOut, "The request timed out."},
    };
    // Calls that met a 401 and wait for the one refresh under way.
    std::vector<std::shared_ptr<Call>> refreshWaiters_;
    rx::DisposeBag bag_;
};

}  // namespace halden
