/*
 * Tells the container how to build the domain services, in three passes: the core, the gateways
 * and the services above them. Registering only stores factories; a factory runs when its type is
 * resolved and asks the resolver for what it needs, so a pass may name types that a later one
 * registers. The path runs from a service to its gateway, to NetworkRequestable and to the network
 * service. The network service in turn needs the authentication service, and that cycle is closed
 * in `onCreated` instead of in a factory.
 */
#include "App/AppLayers/Domain/Services/ServicesRegistrations.h"

#include "App/AppLayers/Domain/Services/Account/AccountServiceImpl.h"
#include "App/AppLayers/Domain/Services/Auth/AuthService.h"
#include "App/AppLayers/Domain/Services/Cart/CartServiceImpl.h"
#include "App/AppLayers/Domain/Services/Category/CategoryServiceImpl.h"
#include "App/AppLayers/Domain/Services/Country/CountryServiceImpl.h"
#include "App/AppLayers/Domain/Services/Favorites/FavoritesServiceImpl.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsServiceImpl.h"
#include "App/AppLayers/Domain/Services/Keychain/KeychainService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Domain/Services/Localization/NetworkFailureTexts.h"
#include "App/AppLayers/Domain/Services/Logout/LogoutService.h"
#include "App/AppLayers/Domain/Services/Ovro/OvroService.h"
#include "App/AppLayers/Domain/Services/Payments/PaymentsServiceImpl.h"
#include "App/AppLayers/Domain/Services/ProductFilter/ProductFilterServiceImpl.h"
#include "App/AppLayers/Domain/Services/Request/RequestServiceImpl.h"
#include "App/AppLayers/Domain/Services/UserDefaults/UserDefaultsService.h"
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
#include "platform/kits/Keychain.h"

using di::Resolver;
using di::Scope;

namespace {

// Registers a gateway under its own class. It asks for NetworkRequestable and not for
// NetworkService, so replacing that one registration reaches each gateway registered through here.
template <class Gateway>
void registerAPIGateway(di::Container& container) {
    container.add<Gateway>([](Resolver& r) { return std::make_shared<Gateway>(r.require<halden::NetworkRequestable>()); });
}

// A service whose one dependency is its gateway.
template <class Service, class Impl, class Gateway>
void registerGatewayService(di::Container& container, Scope scope) {
    // `Dependencies` is filled by position, so the gateway has to be its first member and the only
    // one that must be given. For CountryService this resolves CountryAPGateway, passes it to
    // `CountryServiceImpl::create` and registers the result under the interface.
    container.add<Service>(
        [](Resolver& r) { return Impl::create(typename Impl::Dependencies{r.require<Gateway>()}); }, scope);
}

// The authentication service becomes the network service's token handler. That service needs the network service
// itself, which is already stored when this runs, so both resolution orders end with one of each.
void completeNetworkService(Resolver& r, const std::shared_ptr<halden::NetworkService>& network) {
    // With the network service asked for first, this call builds AuthService, whose gateway asks
    // for NetworkRequestable and receives the network service already stored. It also builds what
    // AuthService requires, such as the settings and logout services. If the factory of one of
    // those required AuthService, it would form another cycle with no step to break it.
    network->setTokenHandler(r.require<AuthService>());
    // Uses the process-wide instance directly, the same one that the LocalizationService
    // registration returns.
    localizeNetworkFailures(*network, *LocalizationService::shared());
}

}  // namespace

// The environment comes by reference and may be gone when a factory runs, so the factories capture
// copies of the fields they use and never the environment itself.
void registerCoreServices(di::Container& container, const ServicesEnvironment& environment) {
    // The name is part of the registration: `require` has to give the same text, as the
    // KeychainService factory below does.
    container.add<kits::Keychain>("secureKeychain", [directory = environment.dataDirectory](Resolver&) {
        return KeychainService::makeSecureKeychain(directory);
    });
    container.add<KeychainService>([](Resolver& r) {
        return KeychainService::create(
            KeychainService::Dependencies{r.require<kits::Keychain>("secureKeychain")});
    });
    // Captures the shared pointer to the store, so the service objects built at different times
    // read and write the same data.
    container.add<UserDefaultsService>([store = environment.userDefaults](Resolver&) {
        return UserDefaultsService::create(UserDefaultsService::Dependencies{store});
    });
    // Scope container gives one network service, and with it one token handler, to whoever sends.
    // The token handler is set in `onCreated` because a factory that required AuthService would
    // ask for the network service again before the first one was stored.
    container
        .add<halden::NetworkService>([url = environment.endpointUrl, options = environment.networkOptions](
                                         Resolver&) { return std::make_shared<halden::NetworkService>(url, options); },
                                     Scope::container)
        .onCreated(completeNetworkService);
    // What the gateways and downloads send through: the network service, or a stand-in in tests.
    container.add<halden::NetworkRequestable>([](Resolver& r) { return r.require<halden::NetworkService>(); });
    container.add<OvroService>(
        [application = environment.urlOpener](Resolver&) {
            return OvroService::create(OvroService::Dependencies{application});
        },
        Scope::container);
}

// A new gateway needs its line here before a factory can require it; leaving it out shows only at
// resolution, not when compiling.
void registerAPIGateways(di::Container& container) {
    registerAPIGateway<halden::AuthAPIGateway>(container);
    registerAPIGateway<halden::CategoriesAPIGateway>(container);
    registerAPIGateway<halden::AccountAPIGateway>(container);
    registerAPIGateway<halden::SettingsAPIGateway>(container);
    registerAPIGateway<halden::ProductAPIGateway>(container);
    registerAPIGateway<halden::RequestsAPIGateway>(container);
    registerAPIGateway<halden::CartAPIGateway>(container);
    registerAPIGateway<halden::CountryAPGateway>(container);
    registerAPIGateway<halden::FilterAPIGateway>(container);
    registerAPIGateway<halden::PaymentsAPIGateway>(container);
    registerAPIGateway<halden::FavoritesAPIGateway>(container);
    registerAPIGateway<halden::PromotionAPIGateway>(container);
    registerAPIGateway<halden::FileAPIGateway>(container);
}

void registerDomainServices(di::Container& container, const ServicesEnvironment& environment) {
    // Returns the existing shared instance, so resolving it repeatedly gives the same object
    // without a container scope.
    container.add<LocalizationService>([](Resolver&) { return LocalizationService::shared(); });
    // The braces evaluate from left to right, so the gateway comes first, and with it the network
    // service. When AuthService itself is asked for first, the `onCreated` step of the network
    // service asks for AuthService while this factory is still running. The factory can thus be
    // entered a second time and should do nothing beyond building the object.
    container.add<AuthService>(
        [](Resolver& r) {
            return AuthService::create(
                AuthService::Dependencies{r.require<halden::AuthAPIGateway>(), r.require<KeychainService>(),
                                          r.require<GlobalSettingsService>(), r.require<LogoutService>()});
        },
        Scope::container);
    // The members are filled by position here and in the factories for requests and settings:
    // reordering a `Dependencies` struct means reordering these calls.
    container.add<AccountService>(
        [](Resolver& r) {
            return AccountServiceImpl::create(
                {r.require<halden::AccountAPIGateway>(), r.require<UserDefaultsService>()});
        },
        Scope::container);
    // The account, cart and favourites services are of scope container, so logout works on the
    // same objects that the screens observe.
    container.add<LogoutService>(
        [](Resolver& r) {
            return LogoutService::create(LogoutService::Dependencies{
                r.require<KeychainService>(), r.require<UserDefaultsService>(), r.require<AccountService>(),
                r.require<CartService>(), r.require<FavoritesService>()});
        },
        Scope::container);
    // Needs the shared CartService: a creation that emptied a cart of its own would leave the one
    // on the screens unchanged.
    container.add<RequestService>(
        [](Resolver& r) {
            return RequestServiceImpl::create({r.require<halden::RequestsAPIGateway>(), r.require<CartService>()});
        },
        Scope::container);
    container.add<GlobalSettingsService>(
        [deviceModel = environment.deviceModel](Resolver& r) {
            return GlobalSettingsServiceImpl::create({r.require<LocalizationService>(),
                                                      r.require<halden::SettingsAPIGateway>(),
                                                      r.require<UserDefaultsService>(), deviceModel});
        },
        Scope::container);
    container.add<CartService>(
        [begin = environment.beginBackgroundTask](Resolver& r) {
            return CartServiceImpl::create(
                {.cartAPI = r.require<halden::CartAPIGateway>(), .beginBackgroundTask = begin});
        },
        Scope::container);
    // One shared instance, because the chosen country code is held in the service's own relay.
    registerGatewayService<CountryService, CountryServiceImpl, halden::CountryAPGateway>(container, Scope::container);
    // Transient: each resolution builds a new object, which loses nothing because the filter
    // service keeps no results between calls.
    registerGatewayService<ProductFilterService, ProductFilterServiceImpl, halden::FilterAPIGateway>(container,
                                                                                                     Scope::transient);
    registerGatewayService<CategoryService, CategoryServiceImpl, halden::CategoriesAPIGateway>(container,
                                                                                               Scope::transient);
    registerGatewayService<PaymentsService, PaymentsServiceImpl, halden::PaymentsAPIGateway>(container,
                                                                                             Scope::transient);
    container.add<FavoritesService>(
        [begin = environment.beginBackgroundTask](Resolver& r) {
            return FavoritesServiceImpl::create(
                {.api = r.require<halden::FavoritesAPIGateway>(), .beginBackgroundTask = begin});
        },
        Scope::container);
}
