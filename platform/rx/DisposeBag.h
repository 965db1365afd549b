#pragma once

#include <cstddef>
#include <memory>

#include "platform/rx/Disposable.h"

namespace rx {

// Owns subscriptions for the life of their subscriber. Disposes them in reverse order of insertion when it is
// destroyed and when another bag is moved over it (`bag = rx::DisposeBag();`). A subscription that ends before
// (completes, fails or is disposed elsewhere, even on another thread) leaves the bag at once, so a long-lived
// bag holds only what still runs.
class DisposeBag {
public:
    DisposeBag() = default;
    ~DisposeBag();
    DisposeBag(DisposeBag&& other) noexcept;
    DisposeBag& operator=(DisposeBag&& other) noexcept;
    DisposeBag(const DisposeBag&) = delete;
    DisposeBag& operator=(const DisposeBag&) = delete;

    void insert(Disposable disposable);

    // The subscriptions still held: inserted and not yet ended.
    std::size_t size() const;

private:
    class Contents;

    void disposeAll();

    // Shared with the subscriptions it holds, which tell it when they end.
    std::shared_ptr<Contents> contents_;
};

}  // namespace rx
