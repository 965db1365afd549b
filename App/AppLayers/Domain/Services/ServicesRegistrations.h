#pragma once

#include "App/AppLayers/Domain/Services/ServicesEnvironment.h"
#include "platform/di/Container.h"

// The domain services' part of each registration pass. Shared state (tokens, account, cart, favourites,
// requests, settings, countries, the network service) lives in services of scope container, so every screen sees
// the same relays; the gateways and the keychain and user-defaults services are rebuilt for every top-level
// resolution, their state living in the network service, the keychain and the store.

// The keychain, the user defaults, the network service and phone calls. The keychain ("secureKeychain") and the
// network the gateways and downloads send through (NetworkRequestable) are registrations of their own, so that tests
// can put stand-ins in their place.
void registerCoreServices(di::Container& container, const ServicesEnvironment& environment);
// The thirteen server gateways, each on the shared network service.
void registerAPIGateways(di::Container& container);
// Texts, authentication, account, logout, requests, settings, cart, countries, filters, categories, payments and
// favourites.
void registerDomainServices(di::Container& container, const ServicesEnvironment& environment);
