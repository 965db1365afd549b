#include "platform/rx/DisposeBag.h"

#include <utility>

namespace rx {

DisposeBag::~DisposeBag() { disposeAll(); }

DisposeBag::DisposeBag(DisposeBag&& other) noexcept : disposables_(std::exchange(other.disposables_, {})) {}

DisposeBag& DisposeBag::operator=(DisposeBag&& other) noexcept {
    if (this != &other) {
        disposeAll();
        disposables_ = std::exchange(other.disposables_, {});
    }
    return *this;
}

void DisposeBag::insert(Disposable disposable) { disposables_.push_back(std::move(disposable)); }

void DisposeBag::disposeAll() {
    // A disposal may subscribe again into this bag; what it adds is disposed too.
    while (!disposables_.empty()) {
        auto taken = std::exchange(disposables_, {});
        for (auto it = taken.rbegin(); it != taken.rend(); ++it) it->dispose();
    }
}

}  // namespace rx
