/*
 * Fills the process-wide provider and checks what it hands out: that the listed types resolve,
 * which of them are shared or made anew, and how services are wired to each other. The suite
 * set-up redirects the data folders first and registers afterwards, and the tests then only
 * resolve. Shared instances stay in the provider once made, so the two tests about resolution
 * order count on a process per case; in one process the earlier test would already have built the
 * pair.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Auth/AuthService.h"
#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "App/AppLayers/Domain/Services/Category/CategoryService.h"
#include "App/AppLayers/Domain/Services/Country/CountryService.h"
#include "App/AppLayers/Domain/Services/Favorites/FavoritesService.h"
#include "App/AppLayers/Domain/Services/FileServices/FileService.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Domain/Services/Logout/LogoutService.h"
#include "App/AppLayers/Domain/Services/Payments/PaymentsService.h"
#include "App/AppLayers/Domain/Services/ProductFilter/ProductFilterService.h"
#include "App/AppLayers/Domain/Services/Request/RequestService.h"
#include "App/AppLayers/Domain/Services/Paging/RequestPaginationDataSource.h"
#include "App/AppLayers/Domain/Services/FileServices/FileServiceHelper.h"
#include "App/AppLayers/Domain/Services/Keychain/KeychainService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Domain/Services/Ovro/OvroService.h"
#include "App/AppLayers/Domain/Services/Paging/FavoritesPaginationDataSource.h"
#include "App/AppLayers/Domain/Services/Paging/OfficeCompleteDataFetcher.h"
#include "App/AppLayers/Domain/Services/Paging/ProductPaginationDataSource.h"
#include "App/AppLayers/Domain/Services/Paging/ProductsInPromotionPaginationDataSource.h"
#include "App/AppLayers/Domain/Services/Paging/PromotionPaginationDataSource.h"
#include "App/AppLayers/Domain/Services/Paging/TransactionPaginationDataSource.h"
#include "App/AppLayers/Domain/Services/Paging/UserFilterCompleteDataFetcher.h"
#include "App/AppLayers/Domain/Services/UserDefaults/UserDefaultsService.h"
#include "App/AppLayers/Presentation/Modules/Launch/StartDataFetcher.h"
#include "App/Shell/AppConfig.h"
#include "App/Shell/DI/DependencyProvider.h"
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
#include "platform/core/TemporaryDirectory.h"
#include "platform/kits/Keychain.h"

namespace {

// The shared provider is filled once per process, as at launch; its files go to a folder of the test's own.
class DependencyProviderTest : public ::testing::Test {
protected:
    // Googletest calls this before the first test of the suite, and again when a run is repeated
    // in one process; the static locals keep the folder and the registrations from being made
    // twice.
    static void SetUpTestSuite() {
        // Static, so the folder outlives this function and is there for every test that follows.
        static platform::TemporaryDirectory home;
        // The last argument, 1, overwrites values inherited from the environment. The variables
        // are set before anything is registered, so that whatever reads them from then on finds
        // the temporary folder.
        setenv("XDG_DATA_HOME", (home.path() / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home.path() / "config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home.path() / "cache").c_str(), 1);
        // The initializer of a static local runs once per process, which is what limits the three
        // registration calls to one round. The cast to void below keeps the otherwise unread
        // variable from raising a warning.
        static const bool filled = [] {
            DependencyProvider::registerCore();
            DependencyProvider::registerAPIGateways();
            DependencyProvider::registerServices();
            return true;
        }();
        (void)filled;
    }
};

// A missing registration stops the program inside resolve, so the expectation itself catches a
// factory that answers null.
template <class T>
void expectResolves(const char* name) {
    // Each failure would point at the same line of this template; the trace adds which type was
    // being resolved.
    SCOPED_TRACE(name);
    EXPECT_TRUE(DependencyProvider::resolve<T>());
}

// The types are listed by hand and nothing enumerates the container, so a new registration is
// covered only once it gets a line here.
TEST_F(DependencyProviderTest, EveryRegistrationResolves) {
    // This registration carries a name, so it is asked of the container directly; the provider's
    // resolve is used here without names.
    EXPECT_TRUE(DependencyProvider::shared().container().resolve<kits::Keychain>("secureKeychain"));
    expectResolves<KeychainService>("KeychainService");
    expectResolves<UserDefaultsService>("UserDefaultsService");
    expectResolves<halden::NetworkService>("NetworkService");
    expectResolves<OvroService>("OvroService");
    expectResolves<halden::AuthAPIGateway>("AuthAPIGateway");
    expectResolves<halden::CategoriesAPIGateway>("CategoriesAPIGateway");
    expectResolves<halden::AccountAPIGateway>("AccountAPIGateway");
    expectResolves<halden::SettingsAPIGateway>("SettingsAPIGateway");
    expectResolves<halden::ProductAPIGateway>("ProductAPIGateway");
    expectResolves<halden::RequestsAPIGateway>("RequestsAPIGateway");
    expectResolves<halden::CartAPIGateway>("CartAPIGateway");
    expectResolves<halden::CountryAPGateway>("CountryAPGateway");
    expectResolves<halden::FilterAPIGateway>("FilterAPIGateway");
    expectResolves<halden::PaymentsAPIGateway>("PaymentsAPIGateway");
    expectResolves<halden::FavoritesAPIGateway>("FavoritesAPIGateway");
    expectResolves<halden::PromotionAPIGateway>("PromotionAPIGateway");
    expectResolves<halden::FileAPIGateway>("FileAPIGateway");
    expectResolves<LocalizationService>("LocalizationService");
    expectResolves<AppConfig>("AppConfig");
    expectResolves<ProductPaginationDataSource>("ProductPaginationDataSource");
    expectResolves<ProductsInPromotionPaginationDataSource>("ProductsInPromotionPaginationDataSource");
    expectResolves<TransactionPaginationDataSource>("TransactionPaginationDataSource");
    expectResolves<UserFilterCompleteDataFetcher>("UserFilterCompleteDataFetcher");
    expectResolves<OfficeCompleteDataFetcher>("OfficeCompleteDataFetcher");
    expectResolves<FavoritesPaginationDataSource>("FavoritesPaginationDataSource");
    expectResolves<StartDataFetcher>("StartDataFetcher");
    expectResolves<PromotionPaginationDataSource>("PromotionPaginationDataSource");
    expectResolves<FileService>("FileService");
    expectResolves<FileServiceHelper>("FileServiceHelper");
    expectResolves<AuthService>("AuthService");
    expectResolves<AccountService>("AccountService");
    expectResolves<LogoutService>("LogoutService");
    expectResolves<RequestService>("RequestService");
    expectResolves<GlobalSettingsService>("GlobalSettingsService");
    expectResolves<RequestPaginationDataSource>("RequestPaginationDataSource");
    expectResolves<CartService>("CartService");
    expectResolves<CountryService>("CountryService");
    expectResolves<ProductFilterService>("ProductFilterService");
    expectResolves<CategoryService>("CategoryService");
    expectResolves<PaymentsService>("PaymentsService");
    expectResolves<FavoritesService>("FavoritesService");
}

// Each case runs in a process of its own, so each order below is the first resolution of the pair.
TEST_F(DependencyProviderTest, AuthenticationServiceFirstIsAlsoTheNetworkServicesTokenHandler) {
    // AuthService comes first, so whatever it needs is built on its behalf, and the network
    // service asked for next must already point back to this object.
    auto auth = DependencyProvider::resolve<AuthService>();
    auto network = DependencyProvider::resolve<halden::NetworkService>();
    // Compares addresses: the handler has to be this very object, not another of the same type.
    EXPECT_EQ(network->tokenHandler(), auth);
    // Asking again must not build a second service now that both sides of the pair exist.
    EXPECT_EQ(DependencyProvider::resolve<AuthService>(), auth);
}

TEST_F(DependencyProviderTest, NetworkServiceFirstGetsTheOneAuthenticationService) {
    // The reverse order. The token handler is wired on the network service's side first, and the
    // AuthService resolved afterwards must be that same object.
    auto network = DependencyProvider::resolve<halden::NetworkService>();
    auto auth = DependencyProvider::resolve<AuthService>();
    EXPECT_EQ(network->tokenHandler(), auth);
    EXPECT_EQ(DependencyProvider::resolve<AuthService>(), auth);
}

TEST_F(DependencyProviderTest, ScopesDecideWhatIsShared) {
    // Both temporaries live until the statement ends, so the second object cannot reuse the first
    // one's address and the comparison really tells two instances apart.
    EXPECT_NE(DependencyProvider::resolve<ProductPaginationDataSource>(),
              DependencyProvider::resolve<ProductPaginationDataSource>());
    EXPECT_EQ(DependencyProvider::resolve<halden::NetworkService>(), DependencyProvider::resolve<halden::NetworkService>());
    // The gateways send through the one network service.
    EXPECT_EQ(DependencyProvider::resolve<halden::NetworkRequestable>(), DependencyProvider::resolve<halden::NetworkService>());
    EXPECT_EQ(DependencyProvider::resolve<OvroService>(), DependencyProvider::resolve<OvroService>());
    // The container hands out the object that shared() returns, so code that reaches the service
    // either way sees one state.
    EXPECT_EQ(DependencyProvider::resolve<LocalizationService>(), LocalizationService::shared());
    EXPECT_EQ(DependencyProvider::resolve<AppConfig>(), DependencyProvider::resolve<AppConfig>());
    // Graph scope: a new keychain service for each top-level resolution.
    EXPECT_NE(DependencyProvider::resolve<KeychainService>(), DependencyProvider::resolve<KeychainService>());
}

// Each start-up fetch is a fresh loader over the one set of shared services.
TEST_F(DependencyProviderTest, StartDataFetcherIsNewEachTimeOverTheSharedServices) {
    // Both fetchers are held to the end of the test, so their addresses can differ only because
    // they are separate objects.
    const auto first = DependencyProvider::resolve<StartDataFetcher>();
    const auto second = DependencyProvider::resolve<StartDataFetcher>();
    EXPECT_NE(first, second);
    // Five injected services are compared for each fetcher. As both match what the provider
    // answers on its own, the two fetchers also share them with each other.
    for (const auto& fetcher : {first, second}) {
        EXPECT_EQ(fetcher->dp.settingService, DependencyProvider::resolve<GlobalSettingsService>());
        EXPECT_EQ(fetcher->dp.authService, DependencyProvider::resolve<AuthService>());
        EXPECT_EQ(fetcher->dp.countryService, DependencyProvider::resolve<CountryService>());
        EXPECT_EQ(fetcher->dp.accountService, DependencyProvider::resolve<AccountService>());
        EXPECT_EQ(fetcher->dp.favoritesSerice, DependencyProvider::resolve<FavoritesService>());
    }
}

TEST_F(DependencyProviderTest, KeychainIsNamedAfterTheBundle) {
    // Calls the factory function directly, so the names are checked without going through the
    // named registration.
    const auto keychain = DependencyProvider::makeSecureKeychain();
    EXPECT_EQ(keychain->service(), "keychain");
    // The expected label is the service name with " (storage)" after it: "keychain" becomes
    // "keychain (storage)".
    EXPECT_EQ(keychain->label(), "keychain (storage)");
    // The test sets no host of its own, and the default is expected in that case.
    EXPECT_EQ(DependencyProvider::serverHost(), DependencyProvider::defaultServerHost);
}

TEST_F(DependencyProviderTest, MissingRegistrationStopsWithNotImplemented) {
    // A type local to this function cannot be named elsewhere, so no registration for it can
    // exist.
    struct FutureScreenService {};
    // The provider is filled at this point, so the message concerns this one type and not an empty
    // container. The stop happens in a child process and leaves the provider here as it was.
    EXPECT_DEATH(DependencyProvider::resolve<FutureScreenService>(), "not implemented");
}

}  // namespace
