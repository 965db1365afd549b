#include "App/Shell/DI/DependencyProvider.h"

#include "App/AppLayers/Domain/Services/FileServices/FileServicesRegistrations.h"
#include "App/AppLayers/Domain/Services/Paging/PagingRegistrations.h"
#include "App/AppLayers/Domain/Services/ServicesRegistrations.h"
#include "App/AppLayers/Presentation/Modules/Launch/LaunchRegistrations.h"
#include "App/Common/Extensions/DeviceModel.h"
#include "App/Shell/AppConfig.h"
#include "App/Shell/DI/ApplicationUrlOpener.h"
#include "platform/kits/Bundle.h"
#include "platform/kits/StandardPaths.h"

namespace {

constexpr std::string_view kAppName = "Vedra";

// The app's standard user-defaults store, one for the process.
const std::shared_ptr<kits::UserDefaults>& standardUserDefaults() {
    static const auto store =
        std::make_shared<kits::UserDefaults>(kits::StandardPaths::configDirectory(kAppName) / "UserDefaults.json");
    return store;
}

}  // namespace

DependencyProviderProtocol& DependencyProvider::shared() {
    static DependencyProvider provider;
    return provider;
}

std::string DependencyProvider::serverHost() {
    return kits::Bundle::main().infoValue("VedraServerHost").value_or(defaultServerHost);
}

ServicesEnvironment DependencyProvider::environment() {
    return {.endpointUrl = "https://" + serverHost() + "/api/",
            .networkOptions = {.extraCaFile = kits::Bundle::main().infoValue("VedraServerCertificate").value_or("")},
            .dataDirectory = kits::StandardPaths::dataDirectory(kAppName),
            .cachesDirectory = kits::StandardPaths::cacheDirectory(kAppName),
            .userDefaults = standardUserDefaults(),
            .urlOpener = ApplicationUrlOpener::create(),
            .deviceModel = deviceModelName()};
}

void DependencyProvider::registerCore() {
    registerCore(shared().container(), environment());
}

void DependencyProvider::registerAPIGateways() {
    registerAPIGateways(shared().container());
}

void DependencyProvider::registerServices() {
    registerServices(shared().container(), environment());
}

void DependencyProvider::registerCore(di::Container& container, const ServicesEnvironment& environment) {
    registerCoreServices(container, environment);
}

void DependencyProvider::registerAPIGateways(di::Container& container) {
    ::registerAPIGateways(container);
}

void DependencyProvider::registerServices(di::Container& container, const ServicesEnvironment& environment) {
    container.add<AppConfig>([](di::Resolver&) { return std::make_shared<AppConfig>(); }, di::Scope::container);
    registerDomainServices(container, environment);
    registerPaging(container);
    registerFileServices(container, environment);
    registerLaunch(container);
}
