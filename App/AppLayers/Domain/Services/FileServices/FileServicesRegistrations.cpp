/*
 * Registers the file service and its download helper, both transient, so each resolve builds a new
 * one. The service is handed a factory and not a finished helper, which lets it ask for a fresh
 * one at every download.
 */
#include "App/AppLayers/Domain/Services/FileServices/FileServicesRegistrations.h"

#include "App/AppLayers/Domain/Services/FileServices/FileServiceHelperImpl.h"
#include "App/AppLayers/Domain/Services/FileServices/FileServiceImpl.h"
#include "App/AppLayers/Domain/Services/UserDefaults/UserDefaultsService.h"
#include "Halden/NetworkRequestable.h"

using di::Resolver;
using di::Scope;

void registerFileServices(di::Container& container, const ServicesEnvironment& environment) {
    // The resolver is the container itself, which outlives everything it builds.
    container.add<FileService>(
        [](Resolver& r) {
            return FileServiceImpl::create(
                FileServiceImpl::Dependencies{[&r] { return r.require<FileServiceHelper>(); }});
        },
        Scope::transient);
    // The caches directory is copied into the factory, because the environment is a reference that
    // may be gone when a helper is built.
    container.add<FileServiceHelper>(
        [directory = environment.cachesDirectory](Resolver& r) {
            return FileServiceHelperImpl::create(FileServiceHelperImpl::Dependecies{
                r.require<halden::NetworkRequestable>(), r.require<UserDefaultsService>(), directory});
        },
        Scope::transient);
}
