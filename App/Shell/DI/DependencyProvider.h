#pragma once

#include <memory>
#include <string>

#include "platform/core/Fatal.h"
#include "platform/di/Container.h"

namespace kits {
class Keychain;
}
namespace halden {
class NetworkService;
}
class StartDataFetcher;

// How the shared provider is reached.
class DependencyProviderProtocol {
public:
    virtual ~DependencyProviderProtocol() = default;
    virtual di::Container& container() = 0;
};

// Owns the one dependency container. The application delegate fills it once at launch, in three passes, before
// anything is resolved; from then on screens, coordinators and a few services resolve what they need by type.
class DependencyProvider final : public DependencyProviderProtocol {
public:
    // The one provider of the process, created on first use and never replaced.
    static DependencyProviderProtocol& shared();

    // The instance registered for T in the shared container; a missing registration stops the program with
    // "not implemented".
    template <class T>
    static std::shared_ptr<T> resolve() {
        auto instance = shared().container().resolve<T>();
        if (!instance) platform::fatal("not implemented");
        return instance;
    }

    // Keychain, user defaults, the network service and phone calls.
    static void registerCore();
    // The thirteen server gateways, each on the shared network service.
    static void registerAPIGateways();
    // Localisation, services, list loaders and fetchers.
    static void registerServices();

    // The server's host (and port), a setting of the app: the main bundle's "VedraServerHost", else the
    // loopback back end.
    static std::string serverHost();
    static constexpr const char* defaultServerHost = "127.0.0.1:8443";

    static std::shared_ptr<kits::Keychain> makeSecureKeychain();
    // On the server host, also trusting the certificate file named by the main bundle's "VedraServerCertificate".
    static std::shared_ptr<halden::NetworkService> makeNetworkService();
    static std::shared_ptr<StartDataFetcher> makeStartDataFetcher(di::Resolver& resolver);

    di::Container& container() override { return container_; }

private:
    di::Container container_;
};
