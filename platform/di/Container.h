#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/di/Resolver.h"
#include "platform/di/Scope.h"

namespace di {

// A factory for T answers a std::shared_ptr to T or to a class derived from T.
template <class F, class T>
concept FactoryOf =
    std::invocable<F&, Resolver&> && std::convertible_to<std::invoke_result_t<F&, Resolver&>, std::shared_ptr<T>>;

// Registrations by type and optional name, each with a scope, a factory and an optional post-creation hook.
// The container is filled before anything is resolved; registration and resolution happen on the main thread.
//
// When a factory's run leads, through a hook, to an instance of its own registration being stored before the
// factory returns, the stored instance is answered and the one the factory built is dropped. This lets two
// container-scoped services that need each other (one through its hook) resolve to one instance each, whichever
// is resolved first.
//
// Two registrations that need each other with no hook between them would resolve each other for ever: past
// `maxResolutionDepth` nested resolutions the program stops, naming the types that repeat.
class Container final : public Resolver {
    struct Entry;

public:
    template <class T>
    class Registration {
    public:
        // Runs on each new instance right after it is stored in its scope, so the hook may resolve types that
        // depend, directly or through others, on that very instance.
        Registration& onCreated(std::function<void(Resolver&, const std::shared_ptr<T>&)> hook);

    private:
        friend class Container;
        explicit Registration(Entry& entry) : entry_(&entry) {}
        Entry* entry_;
    };

    // What a registration is known by: its type (with a readable name) and its name.
    struct Registered {
        std::type_index type;
        std::string typeName;
        std::string name;
    };

    static constexpr std::size_t maxResolutionDepth = 100;

    Container() = default;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // Registering a type and name again replaces the earlier registration and drops its stored instance.
    template <class T, FactoryOf<T> F>
    Registration<T> add(F factory, Scope scope = Scope::graph) {
        return add<T>(std::string(), std::move(factory), scope);
    }
    template <class T, FactoryOf<T> F>
    Registration<T> add(std::string name, F factory, Scope scope = Scope::graph);

    // Every registration, so that a check can resolve each one without a list of its own to keep in step.
    std::vector<Registered> registrations() const;
    // The instance of one registration, as resolve<T>() answers it, held as void.
    std::shared_ptr<void> resolve(const Registered& registration) {
        return resolveInstance(registration.type, registration.name);
    }
    using Resolver::resolve;

private:
    using ErasedFactory = std::function<std::shared_ptr<void>(Resolver&)>;
    using ErasedHook = std::function<void(Resolver&, const std::shared_ptr<void>&)>;

    struct Entry {
        Scope scope;
        ErasedFactory factory;
        ErasedHook onCreated = nullptr;
        // Kept for the container's life (scope container) or until the top-level resolution ends (scope graph).
        std::shared_ptr<void> instance = nullptr;
    };

    struct Key {
        std::type_index type;
        std::string name;
    };
    struct KeyView {
        std::type_index type;
        std::string_view name;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(const KeyView& key) const;
        std::size_t operator()(const Key& key) const { return (*this)(KeyView{key.type, key.name}); }
    };
    struct KeyEqual {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return a.type == b.type && a.name == b.name;
        }
    };

    Entry& insert(std::type_index type, std::string name, Scope scope, ErasedFactory factory);
    std::shared_ptr<void> resolveInstance(std::type_index type, std::string_view name) override;
    void store(Entry& entry, const std::shared_ptr<void>& instance);
    [[noreturn]] void stopOnCycle() const;

    std::unordered_map<Key, Entry, KeyHash, KeyEqual> entries_;
    // The registrations whose factories are running, outermost first; empty when no resolution is under way.
    std::vector<KeyView> resolving_;
    // Entries holding a graph-scoped instance of the resolution under way.
    std::vector<Entry*> graphEntries_;
};

template <class T, FactoryOf<T> F>
Container::Registration<T> Container::add(std::string name, F factory, Scope scope) {
    ErasedFactory erased = [factory = std::move(factory)](Resolver& resolver) mutable -> std::shared_ptr<void> {
        return std::shared_ptr<T>(factory(resolver));
    };
    return Registration<T>(insert(std::type_index(typeid(T)), std::move(name), scope, std::move(erased)));
}

template <class T>
Container::Registration<T>& Container::Registration<T>::onCreated(
    std::function<void(Resolver&, const std::shared_ptr<T>&)> hook) {
    entry_->onCreated = [hook = std::move(hook)](Resolver& resolver, const std::shared_ptr<void>& instance) {
        hook(resolver, std::static_pointer_cast<T>(instance));
    };
    return *this;
}

}  // namespace di
