#include "App/Shell/DI/DependencyProvider.h"

#include "App/AppLayers/Domain/Services/Account/AccountServiceImpl.h"
#include "App/AppLayers/Domain/Services/Auth/AuthService.h"
#include "App/AppLayers/Domain/Services/Cart/CartServiceImpl.h"
#include "App/AppLayers/Domain/Services/Category/CategoryServiceImpl.h"
#include "App/AppLayers/Domain/Services/Country/CountryServiceImpl.h"
#include "App/AppLayers/Domain/Services/Favorites/FavoritesServiceImpl.h"
#include "App/AppLayers/Domain/Services/FileServices/FileServiceHelperImpl.h"
#include "App/AppLayers/Domain/Services/FileServices/FileServiceImpl.h"
#include "App/AppLayers/Domain/Services/Keychain/KeychainService.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsServiceImpl.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Domain/Services/Logout/LogoutService.h"
#include "App/AppLayers/Domain/Services/Ovro/OvroService.h"
#include "App/AppLayers/Domain/Services/Paging/FavoritesPaginationDataSource.h"
#include "App/AppLayers/Domain/Services/Paging/OfficeCompleteDataFetcher.h"
#include "App/AppLayers/Domain/Services/Paging/ProductPaginationDataSource.h"
#include "App/AppLayers/Domain/Services/Paging/ProductsInPromotionPaginationDataSource.h"
#include "App/AppLayers/Domain/Services/Paging/PromotionPaginationDataSource.h"
#include "App/AppLayers/Domain/Services/Paging/RequestPaginationDataSource.h"
#include "App/AppLayers/Domain/Services/Paging/TransactionPaginationDataSource.h"
#include "App/AppLayers/Domain/Services/Paging/UserFilterCompleteDataFetcher.h"
#include "App/AppLayers/Domain/Services/Payments/PaymentsServiceImpl.h"
#include "App/AppLayers/Domain/Services/ProductFilter/ProductFilterServiceImpl.h"
#include "App/AppLayers/Domain/Services/Request/RequestServiceImpl.h"
#include "App/AppLayers/Domain/Services/UserDefaults/UserDefaultsService.h"
#include "App/AppLayers/Presentation/Modules/Launch/StartDataFetcher.h"
#include "App/Common/Extensions/DeviceModel.h"
#include "App/Shell/AppConfig.h"
#include "App/Shell/DI/ApplicationUrlOpener.h"
#include "Halden/Gateways/AccountAPIGateway.h"
#include "Halden/Gateways/AuthAPIGateway.h"
#include "Halden/Gateways/CartAPIGateway.h"
#include "Halden/Gateways/CategoriesAPIGateway.h"
#include "Halden/Gateways/CountryAPGateway.h"
#include "Halden/Gateways/FavoritesAPIGateway.h"
#include "Halden/Gateways/FileAPIGateway.h"
#include "Halden/Gateways/FilterAPIGateway.h"
#include "Halden/Gateways/PaymentsAPIGateway.h"
#include "Halden/Gateways/ProductAPIGateway.h"
#include "Halden/Gateways/PromotionAPIGateway.h"
#include "Halden/Gateways/RequestsAPIGateway.h"
#include "Halden/Gateways/SettingsAPIGateway.h"
#include "Halden/NetworkService.h"
#include "platform/kits/Bundle.h"
#include "platform/kits/Keychain.h"
#include "platform/kits/StandardPaths.h"
#include "platform/kits/UserDefaults.h"

using di::Resolver;
using di::Scope;

namespace {

constexpr std::string_view kAppName = "Vedra";

// The app's standard user-defaults store, one for the process.
const std::shared_ptr<kits::UserDefaults>& standardUserDefaults() {
    static const auto store =
        std::make_shared<kits::UserDefaults>(kits::StandardPaths::configDirectory(kAppName) / "UserDefaults.json");
    return store;
}

// Resolution inside a factory: a dependency that cannot be resolved there stops the program too.
template <class T>
std::shared_ptr<T> need(Resolver& resolver, std::string_view name = {}) {
    auto instance = resolver.resolve<T>(name);
    if (!instance) platform::fatal("not implemented");
    return instance;
}

template <class Gateway>
void registerAPIGateway(di::Container& container) {
    container.add<Gateway>([](Resolver& r) {
        return std::make_shared<Gateway>(std::static_pointer_cast<halden::NetworkRequestable>(
            need<halden::NetworkService>(r)));
    });
}

// The hook of the network service: the authentication service becomes its token handler (that service needs the
// network service itself, which is already stored when the hook runs), and its no-internet text follows the
// localisation table.
void completeNetworkService(Resolver& r, const std::shared_ptr<halden::NetworkService>& network) {
    network->setTokenHandler(need<AuthService>(r));
    network->setNoInternetConnectionMessage(LocalizationService::localized("error_noInternetConnection"));
}

}  // namespace

DependencyProviderProtocol& DependencyProvider::shared() {
    static DependencyProvider provider;
    return provider;
}

std::string DependencyProvider::serverHost() {
    return kits::Bundle::main().infoValue("VedraServerHost").value_or(defaultServerHost);
}

std::shared_ptr<kits::Keychain> DependencyProvider::makeSecureKeychain() {
    const std::string service = kits::Bundle::main().bundleIdentifier.value_or("keychain");
    return std::make_shared<kits::FileKeychain>(service, service + " (storage)",
                                                kits::StandardPaths::dataDirectory(kAppName));
}

std::shared_ptr<halden::NetworkService> DependencyProvider::makeNetworkService() {
    // Verification stays on: a server with a certificate of its own (the loopback back end) is trusted by adding
    // that certificate.
    return std::make_shared<halden::NetworkService>(
        "https://" + serverHost() + "/api/",
        halden::NetworkService::Options{.extraCaFile =
                                            kits::Bundle::main().infoValue("VedraServerCertificate").value_or("")});
}

std::shared_ptr<StartDataFetcher> DependencyProvider::makeStartDataFetcher(Resolver& r) {
    return StartDataFetcher::create(StartDataFetcher::Dependencies{
        need<GlobalSettingsService>(r), need<AuthService>(r), need<CountryService>(r), need<AccountService>(r),
        need<FavoritesService>(r)});
}

void DependencyProvider::registerCore() {
    auto& c = shared().container();
    c.add<kits::Keychain>("secureKeychain", [](Resolver&) { return makeSecureKeychain(); });
    c.add<KeychainService>([](Resolver& r) {
        return std::make_shared<KeychainService>(KeychainService::Dependencies{need<kits::Keychain>(r, "secureKeychain")});
    });
    c.add<UserDefaultsService>([](Resolver&) {
        return std::make_shared<UserDefaultsService>(UserDefaultsService::Dependencies{standardUserDefaults()});
    });
    c.add<halden::NetworkService>([](Resolver&) { return makeNetworkService(); }, Scope::container)
        .onCreated(completeNetworkService);
    c.add<OvroService>(
        [](Resolver&) {
            return std::make_shared<OvroService>(OvroService::Dependencies{std::make_shared<ApplicationUrlOpener>()});
        },
        Scope::container);
}

void DependencyProvider::registerAPIGateways() {
    auto& c = shared().container();
    registerAPIGateway<halden::AuthAPIGateway>(c);
    registerAPIGateway<halden::CategoriesAPIGateway>(c);
    registerAPIGateway<halden::AccountAPIGateway>(c);
    registerAPIGateway<halden::SettingsAPIGateway>(c);
    registerAPIGateway<halden::ProductAPIGateway>(c);
    registerAPIGateway<halden::RequestsAPIGateway>(c);
    registerAPIGateway<halden::CartAPIGateway>(c);
    registerAPIGateway<halden::CountryAPGateway>(c);
    registerAPIGateway<halden::FilterAPIGateway>(c);
    registerAPIGateway<halden::PaymentsAPIGateway>(c);
    registerAPIGateway<halden::FavoritesAPIGateway>(c);
    registerAPIGateway<halden::PromotionAPIGateway>(c);
    registerAPIGateway<halden::FileAPIGateway>(c);
}

void DependencyProvider::registerServices() {
    auto& c = shared().container();
    c.add<LocalizationService>([](Resolver&) { return LocalizationService::shared(); });
    c.add<AppConfig>([](Resolver&) { return std::make_shared<AppConfig>(); }, Scope::container);
    c.add<AuthService>(
        [](Resolver& r) {
            return std::make_shared<AuthService>(AuthService::Dependencies{
                need<halden::AuthAPIGateway>(r), need<KeychainService>(r), need<GlobalSettingsService>(r),
                need<LogoutService>(r)});
        },
        Scope::container);
    c.add<AccountService>(
        [](Resolver& r) {
            return AccountServiceImpl::create({need<halden::AccountAPIGateway>(r), need<UserDefaultsService>(r)});
        },
        Scope::container);
    c.add<LogoutService>(
        [](Resolver& r) {
            return std::make_shared<LogoutService>(LogoutService::Dependencies{
                need<KeychainService>(r), need<UserDefaultsService>(r), need<AccountService>(r), need<CartService>(r),
                need<FavoritesService>(r)});
        },
        Scope::container);
    c.add<RequestService>(
        [](Resolver& r) { return std::make_shared<RequestServiceImpl>(RequestServiceImpl::Dependencies{need<halden::RequestsAPIGateway>(r)}); },
        Scope::container);
    c.add<GlobalSettingsService>(
        [](Resolver& r) {
            return GlobalSettingsServiceImpl::create({need<LocalizationService>(r), need<halden::SettingsAPIGateway>(r),
                                                      need<UserDefaultsService>(r), deviceModelName()});
        },
        Scope::container);
    c.add<ProductPaginationDataSource>(
        [](Resolver& r) { return ProductPaginationDataSource::create({need<halden::ProductAPIGateway>(r)}); },
        Scope::transient);
    c.add<ProductsInPromotionPaginationDataSource>(
        [](Resolver& r) { return ProductsInPromotionPaginationDataSource::create({need<halden::ProductAPIGateway>(r)}); },
        Scope::transient);
    c.add<RequestPaginationDataSource>(
        [](Resolver& r) {
            return RequestPaginationDataSource::create({std::static_pointer_cast<RequestListFetcher>(need<RequestService>(r))});
        },
        Scope::transient);
    c.add<TransactionPaginationDataSource>(
        [](Resolver& r) { return TransactionPaginationDataSource::create({need<halden::PaymentsAPIGateway>(r)}); },
        Scope::transient);
    c.add<CartService>(
        [](Resolver& r) { return std::make_shared<CartServiceImpl>(CartServiceImpl::Dependencies{need<halden::CartAPIGateway>(r)}); },
        Scope::container);
    c.add<CountryService>(
        [](Resolver& r) { return std::make_shared<CountryServiceImpl>(CountryServiceImpl::Dependencies{need<halden::CountryAPGateway>(r)}); },
        Scope::container);
    c.add<ProductFilterService>(
        [](Resolver& r) {
            return std::make_shared<ProductFilterServiceImpl>(ProductFilterServiceImpl::Dependencies{need<halden::FilterAPIGateway>(r)});
        },
        Scope::transient);
    c.add<UserFilterCompleteDataFetcher>(
        [](Resolver& r) { return UserFilterCompleteDataFetcher::create(need<halden::FilterAPIGateway>(r)); },
        Scope::transient);
    c.add<OfficeCompleteDataFetcher>(
        [](Resolver& r) { return OfficeCompleteDataFetcher::create(need<halden::AccountAPIGateway>(r)); },
        Scope::transient);
    c.add<CategoryService>(
        [](Resolver& r) {
            return std::make_shared<CategoryServiceImpl>(CategoryServiceImpl::Dependencies{need<halden::CategoriesAPIGateway>(r)});
        },
        Scope::transient);
    c.add<PaymentsService>(
        [](Resolver& r) {
            return std::make_shared<PaymentsServiceImpl>(PaymentsServiceImpl::Dependencies{need<halden::PaymentsAPIGateway>(r)});
        },
        Scope::transient);
    c.add<FavoritesService>(
        [](Resolver& r) {
            return std::make_shared<FavoritesServiceImpl>(FavoritesServiceImpl::Dependencies{need<halden::FavoritesAPIGateway>(r)});
        },
        Scope::container);
    c.add<FavoritesPaginationDataSource>(
        [](Resolver& r) { return FavoritesPaginationDataSource::create({need<halden::FavoritesAPIGateway>(r)}); },
        Scope::transient);
    c.add<StartDataFetcher>(makeStartDataFetcher, Scope::transient);
    c.add<PromotionPaginationDataSource>(
        [](Resolver& r) { return PromotionPaginationDataSource::create({need<halden::PromotionAPIGateway>(r)}); },
        Scope::transient);
    c.add<FileService>(
        [](Resolver&) {
            return std::make_shared<FileServiceImpl>(
                FileServiceImpl::Dependencies{[] { return DependencyProvider::resolve<FileServiceHelper>(); }});
        },
        Scope::transient);
    c.add<FileServiceHelper>(
        [](Resolver& r) {
            return std::make_shared<FileServiceHelperImpl>(FileServiceHelperImpl::Dependecies{
                std::static_pointer_cast<halden::NetworkRequestable>(need<halden::NetworkService>(r)),
                need<UserDefaultsService>(r), kits::StandardPaths::cacheDirectory(kAppName)});
        },
        Scope::transient);
}
