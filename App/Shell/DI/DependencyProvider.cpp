/*
 * Holds the process-wide provider and hands it out through its interface.
 */
#include "App/Shell/DI/DependencyProvider.h"

DependencyProviderProtocol& DependencyProvider::shared() {
    static DependencyProvider provider;
    return provider;
}
