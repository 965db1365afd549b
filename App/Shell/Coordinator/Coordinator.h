#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Shell/Coordinator/CoordinatorProtocol.h"
#include "platform/core/Fatal.h"

// A fresh identity: the hash of a new random (version 4) UUID.
std::int64_t newCoordinatorIdentity();

// Owns the navigation of one container (a window, a navigation or tab bar controller, a plain controller):
// builds screens, puts them into the container and routes their outputs. The container is held weakly, so a
// container that keeps its coordinators in its child list never forms a cycle with them.
template <class T>
class Coordinator : public CoordinatorProtocol {
public:
    // Shows the coordinator's first screen; empty here, every concrete coordinator overrides it.
    virtual void start() {}

    // The container; its loss is a programming error that stops the program.
    std::shared_ptr<T> container() const {
        auto container = container_.lock();
        if (!container) platform::fatal(unqualifiedTypeName(typeid(*this)) + " has no container");
        return container;
    }

    std::int64_t hash() const { return hash_; }

    bool isEqual(const CoordinatorProtocol& other) const override {
        const auto* same = dynamic_cast<const Coordinator<T>*>(&other);
        return same && same->hash_ == hash_;
    }
    friend bool operator==(const Coordinator& a, const Coordinator& b) { return a.hash_ == b.hash_; }

protected:
    explicit Coordinator(const std::shared_ptr<T>& container)
        : container_(container), hash_(newCoordinatorIdentity()) {}

    // Handlers capture the coordinator through this and do nothing once it has gone.
    template <class Derived>
    std::weak_ptr<Derived> weakSelf() {
        return std::static_pointer_cast<Derived>(shared_from_this());
    }

private:
    std::weak_ptr<T> container_;
    std::int64_t hash_;
};

template <class T>
struct std::hash<Coordinator<T>> {
    std::size_t operator()(const Coordinator<T>& coordinator) const noexcept {
        return std::hash<std::int64_t>()(coordinator.hash());
    }
};
