#pragma once

#include <memory>

#include "platform/di/Container.h"

// How the shared provider is reached.
class DependencyProviderProtocol {
public:
    virtual ~DependencyProviderProtocol() = default;
    virtual di::Container& container() = 0;
};

// Owns the one dependency container. The app's root fills it once at launch, in three passes over every area
// (AppRegistrations), before anything is resolved; from then on screens, coordinators and a few services resolve
// what they need by type. The provider itself knows no area.
class DependencyProvider final : public DependencyProviderProtocol {
public:
    // The one provider of the process, created on first use and never replaced.
    static DependencyProviderProtocol& shared();

    // The instance registered for T in the shared container; a missing registration stops the program with
    // "not implemented".
    template <class T>
    static std::shared_ptr<T> resolve() {
        return shared().container().require<T>();
    }

    di::Container& container() override { return container_; }

private:
    di::Container container_;
};
