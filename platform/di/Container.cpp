/*
 * Answers instances by type and name: a lookup finds the entry, returns its stored instance or
 * runs its factory, then stores the result as the scope says and runs the hook. Factories and
 * hooks call back into the same container, so the stack of running registrations tells both when
 * the outermost resolution ends and when nesting has gone too deep.
 */
#include "platform/di/Container.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "platform/core/Fatal.h"

namespace di {
namespace {

std::string readableName(std::type_index type) {
    int status = 0;
    // The demangled name is allocated with malloc, hence the free below; on failure the pointer is
    // null, the raw name is used and free does nothing.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

}  // namespace

std::size_t Container::KeyHash::operator()(const KeyView& key) const {
    std::size_t hash = std::hash<std::type_index>()(key.type);
    if (!key.name.empty()) hash ^= std::hash<std::string_view>()(key.name) + 0x9e3779b9 + (hash << 6) + (hash >> 2);
    return hash;
}

std::vector<Container::Registered> Container::registrations() const {
    std::vector<Registered> all;
    all.reserve(entries_.size());
    for (const auto& [key, entry] : entries_) all.push_back({key.type, readableName(key.type), key.name});
    return all;
}

Container::Entry& Container::insert(std::type_index type, std::string name, Scope scope, ErasedFactory factory) {
    // Assigning a whole new Entry also clears the old hook and instance. Map elements keep their
    // address when the table grows, so pointers to entries outlast later insertions.
    return entries_.insert_or_assign(Key{type, std::move(name)}, Entry{.scope = scope, .factory = std::move(factory)})
        .first->second;
}

std::shared_ptr<void> Container::resolveInstance(std::type_index type, std::string_view name) {
    auto found = entries_.find(KeyView{type, name});
    if (found == entries_.end()) return nullptr;
    Entry& entry = found->second;
    if (entry.instance) return entry.instance;

    resolving_.push_back(KeyView{type, name});
    if (resolving_.size() > maxResolutionDepth) stopOnCycle();
    std::shared_ptr<void> instance = entry.factory(*this);
    if (entry.instance) {
        // A hook run inside the factory stored an instance of this registration; others already hold that one.
        instance = entry.instance;
    } else if (instance) {
        // Stored before the hook runs, so that a graph or container instance is found by whatever
        // the hook resolves.
        store(entry, instance);
        if (entry.onCreated) entry.onCreated(*this, instance);
    }
    resolving_.pop_back();
    // Only the outermost resolution clears graph instances, after its hook; the local pointer
    // keeps the answer alive.
    if (resolving_.empty()) {
        for (Entry* graphEntry : graphEntries_) graphEntry->instance.reset();
        graphEntries_.clear();
    }
    return instance;
}

void Container::store(Entry& entry, const std::shared_ptr<void>& instance) {
    switch (entry.scope) {
        case Scope::graph:
            entry.instance = instance;
            graphEntries_.push_back(&entry);
            break;
        case Scope::container:
            entry.instance = instance;
            break;
        case Scope::transient:
            break;
    }
}

void Container::stopOnCycle() const {
    // The cycle is the stretch between the innermost registration and its previous appearance.
    const KeyView& innermost = resolving_.back();
    const auto previous = std::find_if(resolving_.rbegin() + 1, resolving_.rend(), [&](const KeyView& key) {
        return KeyEqual()(key, innermost);
    });
    // base() lies one past the element found, so stepping back lands on it: in A, B, A, B, A the
    // match is index 2, giving A -> B -> A.
    const auto first = previous == resolving_.rend() ? resolving_.begin() : previous.base() - 1;
    std::string cycle;
    for (auto it = first; it != resolving_.end(); ++it) {
        if (!cycle.empty()) cycle += " -> ";
        cycle += readableName(it->type);
        if (!it->name.empty()) cycle += " \"" + std::string(it->name) + "\"";
    }
    platform::fatal("Dependency cycle: more than " + std::to_string(maxResolutionDepth) +
                    " nested resolutions, repeating " + cycle + ". Break it with a post-creation hook.");
}

}  // namespace di
