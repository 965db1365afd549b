#include "App/AppLayers/Domain/Services/FileServices/FileServicesRegistrations.h"
#include "App/AppLayers/Domain/Services/Paging/PagingRegistrations.h"
#include "App/AppLayers/Domain/Services/ServicesRegistrations.h"
#include "App/AppLayers/Presentation/Modules/Launch/LaunchRegistrations.h"
#include "App/Shell/AppConfig.h"
#include "App/Shell/DI/DependencyProvider.h"

// The container's three passes live here, beside every feature area they call on, so that the shell declaring
// them depends on no area and every area's screens can resolve from the shell's container.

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
