#include "App/Shell/DI/DependencyProvider.h"

#include "App/Common/Extensions/DeviceModel.h"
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
