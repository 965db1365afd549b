#pragma once

#include "App/AppLayers/Domain/Services/ServicesEnvironment.h"
#include "platform/di/Container.h"

// The dependency container's three registration passes, run in this order by the application delegate before
// anything is resolved. Each asks every area for its registrations; a new area adds its own function to the pass it
// belongs to. They live here, above every area they call on, so that the shell's provider knows none.
class AppRegistrations final {
public:
    // The passes on the shared provider's container, with the app's own surroundings.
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

    // The app's surroundings: the server of the app's host setting, trusting besides the system's certificates the
    // one in the file that the main bundle's "VedraServerCertificate" names, if any (the loopback back end's own);
    // the user's standard folders and user defaults, the running application and this device.
    static ServicesEnvironment environment();

    AppRegistrations() = delete;
};
