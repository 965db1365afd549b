#include "platform/di/Container.h"

namespace di {

std::size_t Container::KeyHash::operator()(const KeyView& key) const {
    std::size_t hash = std::hash<std::type_index>()(key.type);
    if (!key.name.empty()) hash ^= std::hash<std::string_view>()(key.name) + 0x9e3779b9 + (hash << 6) + (hash >> 2);
    return hash;
}

Container::Entry& Container::insert(std::type_index type, std::string name, Scope scope, ErasedFactory factory) {
    return entries_.insert_or_assign(Key{type, std::move(name)}, Entry{.scope = scope, .factory = std::move(factory)})
        .first->second;
}

std::shared_ptr<void> Container::resolveInstance(std::type_index type, std::string_view name) {
    auto found = entries_.find(KeyView{type, name});
    if (found == entries_.end()) return nullptr;
    Entry& entry = found->second;
    if (entry.instance) return entry.instance;

    ++depth_;
    std::shared_ptr<void> instance = entry.factory(*this);
    if (entry.instance) {
        // A hook run inside the factory stored an instance of this registration; others already hold that one.
        instance = entry.instance;
    } else if (instance) {
        store(entry, instance);
        if (entry.onCreated) entry.onCreated(*this, instance);
    }
    if (--depth_ == 0) {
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

}  // namespace di
