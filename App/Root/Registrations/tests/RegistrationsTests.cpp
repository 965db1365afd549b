/*
 * Runs the app's registration passes on real containers and checks the outcome: that registrations
 * resolve, which objects are shared and which are new, and how services are wired to each other.
 * The fixture makes a temporary folder, an environment over it and a container filled in its
 * constructor, so each of its tests starts with fresh objects. A global test environment first
 * moves the app's own folders to a temporary place, because the shared provider's passes use those
 * and not the fixture's.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Account/AccountServiceImpl.h"
#include "App/AppLayers/Domain/Services/Auth/AuthService.h"
#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "App/AppLayers/Domain/Services/Category/CategoryService.h"
#include "App/AppLayers/Domain/Services/Country/CountryService.h"
#include "App/AppLayers/Domain/Services/Favorites/FavoritesService.h"
#include "App/AppLayers/Domain/Services/FileServices/FileService.h"
#include "App/AppLayers/Domain/Services/FileServices/FileServiceHelper.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Domain/Services/Keychain/KeychainService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Domain/Services/Logout/LogoutService.h"
#include "App/AppLayers/Domain/Services/Paging/ProductPaginationDataSource.h"
#include "App/AppLayers/Domain/Services/Paging/RequestPaginationDataSource.h"
#include "App/AppLayers/Domain/Services/Request/RequestService.h"
#include "App/AppLayers/Domain/Services/UserDefaults/UserDefaultsService.h"
#include "App/AppLayers/Presentation/Modules/Launch/StartDataFetcher.h"
#include "App/Root/Registrations/AppConfig.h"
#include "App/Root/Registrations/AppRegistrations.h"
#include "App/Shell/DI/DependencyProvider.h"
#include "Halden/Gateways/CartAPIGateway.h"
#include "Halden/NetworkService.h"
#include "platform/core/TemporaryDirectory.h"
#include "platform/kits/Keychain.h"

using di::Container;

namespace {

// The app's own folders (those of the shared provider) lie in one of the test's.
class AppFolders final : public ::testing::Environment {
public:
    // Has to run before the first call of `AppRegistrations::environment()`, which fixes the path
    // of the user-defaults store for the rest of the process. The last argument, 1, overwrites a
    // value that is already set.
    void SetUp() override {
        setenv("XDG_DATA_HOME", (home.path() / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home.path() / "config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home.path() / "cache").c_str(), 1);
    }

private:
    platform::TemporaryDirectory home;
};
// Initialising this variable registers the environment before the tests run; the pointer itself is
// not used. GoogleTest owns the object and deletes it.
[[maybe_unused]] ::testing::Environment* const appFolders = ::testing::AddGlobalTestEnvironment(new AppFolders);

// The app's surroundings, but with folders and a user-defaults store of the test's own.
ServicesEnvironment environmentIn(const std::filesystem::path& folder) {
    // Starts from the app's own values, so that host, certificate, URL opener and device name are
    // the real ones, and replaces only what would be shared with other tests.
    ServicesEnvironment environment = AppRegistrations::environment();
    environment.dataDirectory = folder / "data";
    environment.cachesDirectory = folder / "cache";
    environment.userDefaults = std::make_shared<kits::UserDefaults>();
    return environment;
}

void fill(Container& container, const ServicesEnvironment& environment) {
    AppRegistrations::registerCore(container, environment);
    AppRegistrations::registerAPIGateways(container);
    AppRegistrations::registerServices(container, environment);
}

// A container of its own, filled by the app's three passes.
class RegistrationsTest : public ::testing::Test {
protected:
    RegistrationsTest() { fill(container, environment); }

    // Members are built in this order and destroyed in reverse: the folder has to exist before the
    // environment takes its path, and the container goes first, while the folder is still there.
    platform::TemporaryDirectory home;
    const ServicesEnvironment environment = environmentIn(home.path());
    Container container;
};

std::vector<std::string> keysOf(const Container& container) {
    std::vector<std::string> keys;
    for (const auto& registration : container.registrations()) {
        // The name belongs to the key, since a registration can be told apart by it, as the
        // keychain's "secureKeychain" is. Sorting afterwards makes the comparison independent of
        // the order of registration.
        keys.push_back(registration.typeName + " \"" + registration.name + "\"");
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Whatever an area registers, one process resolves all of it, in one go and with nothing left unregistered.
TEST_F(RegistrationsTest, EveryRegistrationResolves) {
    const auto registrations = container.registrations();
    // Without this an empty container would pass, as the loop would have nothing to check.
    ASSERT_FALSE(registrations.empty());
    for (const auto& registration : registrations) {
        SCOPED_TRACE(registration.typeName + " \"" + registration.name + "\"");
        EXPECT_TRUE(container.resolve(registration));
    }
}

// The app's own passes fill the shared container with the same registrations.
TEST_F(RegistrationsTest, SharedProviderGetsTheSameRegistrations) {
    // These passes fill the process-wide container, and nothing here empties it again afterwards.
    AppRegistrations::registerCore();
    AppRegistrations::registerAPIGateways();
    AppRegistrations::registerServices();

    EXPECT_EQ(keysOf(DependencyProvider::shared().container()), keysOf(container));
    EXPECT_TRUE(DependencyProvider::resolve<StartDataFetcher>());
}

// The network service's hook resolves the authentication service, whose gateway needs the network service.
TEST(RegistrationsCycleTest, EitherResolutionOrderGivesOneAuthServiceThatIsTheTokenHandler) {
    enum class First { auth, network };
    struct Case {
        const char* name;
        First first;
    };
    // Each order gets a container of its own. In a common one, the services built by the first
    // case would still be there and the second order would not be tried.
    for (const Case& c :
         {Case{"authentication service first", First::auth}, Case{"network service first", First::network}}) {
        SCOPED_TRACE(c.name);
        platform::TemporaryDirectory home;
        Container container;
        fill(container, environmentIn(home.path()));

        std::shared_ptr<AuthService> auth;
        std::shared_ptr<halden::NetworkService> network;
        if (c.first == First::auth) {
            auth = container.require<AuthService>();
            network = container.require<halden::NetworkService>();
        } else {
            network = container.require<halden::NetworkService>();
            auth = container.require<AuthService>();
        }

        // A cycle could easily leave two authentication services, one built for the hook and one
        // handed out. Comparing pointers shows that the handler is the very object the container
        // gives to others.
        EXPECT_EQ(network->tokenHandler(), auth);
        EXPECT_EQ(container.require<AuthService>(), auth);
        EXPECT_EQ(container.require<halden::NetworkService>(), network);
    }
}

template <class T>
void expectShared(Container& container, const char* name) {
    SCOPED_TRACE(name);
    const auto first = container.require<T>();
    EXPECT_EQ(first, container.require<T>());
}

template <class T>
void expectNewEachTime(Container& container, const char* name) {
    SCOPED_TRACE(name);
    // `first` stays alive during the second resolution. If it were released before, a new object
    // could get the same address and look shared.
    const auto first = container.require<T>();
    EXPECT_NE(first, container.require<T>());
}

// Services with shared state exist once; loaders, fetchers and per-screen services are new for every screen.
TEST_F(RegistrationsTest, ScopesDecideWhatIsShared) {
    expectShared<CartService>(container, "CartService");
    expectShared<AccountService>(container, "AccountService");
    expectShared<FavoritesService>(container, "FavoritesService");
    expectShared<RequestService>(container, "RequestService");
    expectShared<AppConfig>(container, "AppConfig");
    // The container hands out the process-wide singleton, so texts replaced through either are the
    // same texts.
    EXPECT_EQ(container.require<LocalizationService>(), LocalizationService::shared());
    // The gateways send through the one network service.
    EXPECT_EQ(container.require<halden::NetworkRequestable>(), container.require<halden::NetworkService>());

    expectNewEachTime<ProductPaginationDataSource>(container, "ProductPaginationDataSource");
    expectNewEachTime<CategoryService>(container, "CategoryService");
    expectNewEachTime<FileService>(container, "FileService");
    expectNewEachTime<StartDataFetcher>(container, "StartDataFetcher");
    // Graph scope: new for every top-level resolution...
    expectNewEachTime<KeychainService>(container, "KeychainService");
    expectNewEachTime<halden::CartAPIGateway>(container, "CartAPIGateway");
}

// ...and one within it: the logout service and the account service it builds share their user-defaults service.
TEST_F(RegistrationsTest, GraphScopeIsSharedWithinOneResolution) {
    const auto logout = container.require<LogoutService>();
    // The cast leads to the implementation, whose `dp` shows what was injected.
    const auto account = std::dynamic_pointer_cast<AccountServiceImpl>(logout->dp.accountService);

    ASSERT_TRUE(account);
    // In this fresh container both services were built within the one `require<LogoutService>()`
    // above, so they received one object. The separate call on the next line starts another
    // resolution and gets another object.
    EXPECT_EQ(account->dp.ud, logout->dp.ud);
    EXPECT_NE(container.require<UserDefaultsService>(), logout->dp.ud);
    // The account service has container scope: the one built on the way to the logout service is
    // kept and returned here.
    EXPECT_EQ(container.require<AccountService>(), logout->dp.accountService);
}

TEST_F(RegistrationsTest, RequestListPagesThroughTheSharedRequestService) {
    const auto requests = container.require<RequestPaginationDataSource>();
    EXPECT_EQ(requests->dp.requestFetcher,
              std::static_pointer_cast<RequestListFetcher>(container.require<RequestService>()));
}

TEST_F(RegistrationsTest, StartDataFetcherIsNewEachTimeOverTheSharedServices) {
    // Both fetchers exist at the same time in the list, and each must hold the container's
    // services, not copies made for itself.
    for (const auto& fetcher : {container.require<StartDataFetcher>(), container.require<StartDataFetcher>()}) {
        EXPECT_EQ(fetcher->dp.settingService, container.require<GlobalSettingsService>());
        EXPECT_EQ(fetcher->dp.authService, container.require<AuthService>());
        EXPECT_EQ(fetcher->dp.countryService, container.require<CountryService>());
        EXPECT_EQ(fetcher->dp.accountService, container.require<AccountService>());
        EXPECT_EQ(fetcher->dp.favoritesSerice, container.require<FavoritesService>());
    }
}

// A download helper registered on top (a test's fake) is the one the file service uses: it asks the container it
// came from, never the shared provider.
class RecordingFileHelper final : public FileServiceHelper {
public:
    // Keeps the id for the test and drops the second argument.
    void setFile(std::optional<std::string> id, std::optional<std::string>) override { fileId = std::move(id); }
    void setPublishedPath(std::optional<std::string>) override {}
    void startDownload() override { ++starts; }
    const rx::BehaviorRelay<Result>& resultRelay() const override { return relay; }

    std::optional<std::string> fileId;
    int starts = 0;
    const rx::BehaviorRelay<Result> relay{Result{}};
};

TEST_F(RegistrationsTest, FileServiceTakesEachHelperFromItsOwnContainer) {
    const auto helper = std::make_shared<RecordingFileHelper>();
    // Added after the app's passes, this registration takes the place of theirs. The factory
    // returns the captured helper, so even with transient scope each resolution gives the object
    // that the test inspects.
    container.add<FileServiceHelper>([helper](di::Resolver&) { return helper; }, di::Scope::transient);

    (void)container.require<FileService>()->downloadFile("42", "Invoice");

    // The call with "42" has to arrive as one `setFile` with that id and one `startDownload`, so
    // `starts` goes from 0 to 1.
    EXPECT_EQ(helper->fileId, "42");
    EXPECT_EQ(helper->starts, 1);
}

TEST_F(RegistrationsTest, KeychainIsNamedAfterTheBundle) {
    const auto keychain = container.require<kits::Keychain>("secureKeychain");
    EXPECT_EQ(keychain->service(), "keychain");
    EXPECT_EQ(keychain->label(), "keychain (storage)");
}

}  // namespace
