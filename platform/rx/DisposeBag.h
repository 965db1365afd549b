#pragma once

#include <vector>

#include "platform/rx/Disposable.h"

namespace rx {

// Owns subscriptions for the life of their subscriber. Disposes them in reverse order of insertion when it is
// destroyed and when another bag is moved over it (`bag = rx::DisposeBag();`).
class DisposeBag {
public:
    DisposeBag() = default;
    ~DisposeBag();
    DisposeBag(DisposeBag&& other) noexcept;
    DisposeBag& operator=(DisposeBag&& other) noexcept;
    DisposeBag(const DisposeBag&) = delete;
    DisposeBag& operator=(const DisposeBag&) = delete;

    void insert(Disposable disposable);

private:
    void disposeAll();

    std::vector<Disposable> disposables_;
};

}  // namespace rx
