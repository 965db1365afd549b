#pragma once

#include <memory>
#include <string>

#include "App/AppLayers/Domain/Services/ServicesEnvironment.h"
#include "platform/di/Container.h"

// How the shared provider is reached.
class DependencyProviderProtocol {
public:
    virtual ~DependencyProviderProtocol() = default;
    virtual di::Container& container() = 0;
};

// Owns the one dependency container. The application delegate fills it once at launch, in three passes, before
// anything is resolved; from then on screens, coordinators and a few services resolve what they need by type.
// Each pass asks every feature area for its registrations; a new area adds its own function to the pass it
// belongs to. The passes are defined in App/Registrations, which links every area, so the shell depends on none.
class DependencyProvider final : public DependencyProviderProtocol {
public:
    // The one provider of the process, created on first use and never replaced.
    static DependencyProviderProtocol& shared();

    // The instance registered for T in the shared container; a missing registration stops the program with
    // "not implemented".
    template <class T>
    static std::shared_ptr<T> resolve() {
        return shared().container().require<T>();
    }

    // The three passes on the shared container, in this order, with the app's own surroundings.
    // Keychain, user defaults, the network service and phone calls.
    static void registerCore();
    // The thirteen server gateways, each on the shared network service.
    static void registerAPIGateways();
    // Texts, services, list loaders, fetchers and the launch screen's loader.
    static void registerServices();

    // The same passes on any container, such as a test's own over folders and a server of its own.
    static void registerCore(di::Container& container, const ServicesEnvironment& environment);
    static void registerAPIGateways(di::Container& container);
    static void registerServices(di::Container& container, const ServicesEnvironment& environment);

    // The app's surroundings: the server of `serverHost()`, trusting besides the system's certificates the one in
    // the file that the main bundle's "VedraServerCertificate" names, if any (the loopback back end's own); the
    // user's standard folders and user defaults, the running application and this device.
    static ServicesEnvironment environment();

    // The server's host (and port), a setting of the app: the main bundle's "VedraServerHost", else the
    // loopback back end.
    static std::string serverHost();
    static constexpr const char* defaultServerHost = "127.0.0.1:8443";

    di::Container& container() override { return container_; }

private:
    di::Container container_;
};
