#pragma once

#include <memory>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "platform/core/Fatal.h"

namespace di {

// Resolves instances by type and optional name. A factory receives the resolver of its container; what it resolves
// belongs to the same top-level resolution and so shares its graph-scoped instances.
class Resolver {
public:
    // Answers an empty pointer when nothing is registered for T under that name. The empty name is the unnamed
    // registration.
    template <class T>
    std::shared_ptr<T> resolve(std::string_view name = {}) {
        return std::static_pointer_cast<T>(resolveInstance(std::type_index(typeid(T)), name));
    }

    // For what the app cannot run without: a missing registration is a programming error, and the program stops
    // with "not implemented".
    template <class T>
    std::shared_ptr<T> require(std::string_view name = {}) {
        auto instance = resolve<T>(name);
        if (!instance) platform::fatal("not implemented");
        return instance;
    }

protected:
    ~Resolver() = default;

    // The instance is a std::shared_ptr<T> for the registered T, held as void.
    virtual std::shared_ptr<void> resolveInstance(std::type_index type, std::string_view name) = 0;
};

}  // namespace di
