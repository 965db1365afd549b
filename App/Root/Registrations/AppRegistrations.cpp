/*
 * Fills a dependency container in three passes. The overloads without arguments work on the shared
 * provider's container and gather the app's surroundings anew for each pass that needs them; the
 * others take both from the caller and pass them on to the areas' own registration functions. The
 * user-defaults store is the one piece kept between calls, so the core pass and the service pass
 * hand on the same store.
 */
#include "App/Root/Registrations/AppRegistrations.h"

#include <memory>
#include <string_view>

#include "App/AppLayers/Domain/Services/FileServices/FileServicesRegistrations.h"
#include "App/AppLayers/Domain/Services/Paging/PagingRegistrations.h"
#include "App/AppLayers/Domain/Services/ServicesRegistrations.h"
#include "App/AppLayers/Presentation/Modules/Launch/LaunchRegistrations.h"
#include "App/Common/Extensions/DeviceModel.h"
#include "App/Common/Extensions/ServerAddress.h"
#include "App/Root/Registrations/AppConfig.h"
#include "App/Root/Registrations/ApplicationUrlOpener.h"
#include "App/Shell/DI/DependencyProvider.h"
#include "platform/kits/Bundle.h"
#include "platform/kits/StandardPaths.h"
#include "platform/kits/UserDefaults.h"
#include "platform/uikit/controllers/UIApplication.h"

namespace {

constexpr std::string_view kAppName = "Vedra";

// The app's standard user-defaults store, one for the process.
const std::shared_ptr<kits::UserDefaults>& standardUserDefaults() {
    // A function-local static: the path is worked out on the first call, and later calls return
    // that same store even if the folder settings have changed since.
    static const auto store =
        std::make_shared<kits::UserDefaults>(kits::StandardPaths::configDirectory(kAppName) / "UserDefaults.json");
    return store;
}

di::Container& sharedContainer() { return DependencyProvider::shared().container(); }

}  // namespace

void AppRegistrations::registerCore() { registerCore(sharedContainer(), environment()); }

void AppRegistrations::registerAPIGateways() { registerAPIGateways(sharedContainer()); }

void AppRegistrations::registerServices() { registerServices(sharedContainer(), environment()); }

void AppRegistrations::registerCore(di::Container& container, const ServicesEnvironment& environment) {
    registerCoreServices(container, environment);
}

// The leading `::` picks the free function. Without it the name is found in the class first, and
// the method would call itself without end.
void AppRegistrations::registerAPIGateways(di::Container& container) { ::registerAPIGateways(container); }

void AppRegistrations::registerServices(di::Container& container, const ServicesEnvironment& environment) {
    // Container scope, so repeated resolutions from one container give the same object.
    container.add<AppConfig>([](di::Resolver&) { return std::make_shared<AppConfig>(); }, di::Scope::container);
    registerDomainServices(container, environment);
    registerPaging(container);
    registerFileServices(container, environment);
    registerLaunch(container);
}

ServicesEnvironment AppRegistrations::environment() {
    // Each call makes a new value with a new URL opener; only the user-defaults store is common to
    // them.
    return {.endpointUrl = "https://" + serverHost() + "/api/",
            .networkOptions = {.extraCaFile = kits::Bundle::main().infoValue("VedraServerCertificate").value_or("")},
            .dataDirectory = kits::StandardPaths::dataDirectory(kAppName),
            .cachesDirectory = kits::StandardPaths::cacheDirectory(kAppName),
            .userDefaults = standardUserDefaults(),
            .urlOpener = ApplicationUrlOpener::create(),
            .deviceModel = deviceModelName(),
            .beginBackgroundTask = [] { return uikit::UIApplication::shared().beginBackgroundTask(); }};
}
