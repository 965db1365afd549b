#include "platform/rx/DisposeBag.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

namespace rx {

// The held subscriptions in order of insertion, each under a key that grows with it. One that ends leaves a hole,
// and the holes are swept out once they are half of the list. Handles leave under the lock and are let go outside
// it: letting one go may free a whole chain of subscriptions.
class DisposeBag::Contents final : public detail::EndObserver {
public:
    std::uint64_t add(Disposable disposable) {
        const std::lock_guard lock(mutex_);
        entries_.push_back({++lastKey_, std::move(disposable)});
        return lastKey_;
    }

    Disposable take(std::uint64_t key) {
        const std::lock_guard lock(mutex_);
        const auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                                         [](const Entry& entry, std::uint64_t k) { return entry.key < k; });
        if (it == entries_.end() || it->key != key || !it->held) return {};
        auto taken = std::exchange(it->disposable, {});
        it->held = false;
        if (++holes_ * 2 > entries_.size()) {
            std::erase_if(entries_, [](const Entry& entry) { return !entry.held; });
            holes_ = 0;
        }
        return taken;
    }

    std::vector<Disposable> takeAll() {
        std::vector<Entry> taken;
        {
            const std::lock_guard lock(mutex_);
            taken = std::exchange(entries_, {});
            holes_ = 0;
        }
        std::vector<Disposable> held;
        held.reserve(taken.size());
        for (auto& entry : taken)
            if (entry.held) held.push_back(std::move(entry.disposable));
        return held;
    }

    std::size_t size() const {
        const std::lock_guard lock(mutex_);
        return entries_.size() - holes_;
    }

    void ended(std::uint64_t key) override { take(key); }

private:
    struct Entry {
        std::uint64_t key;
        Disposable disposable;
        bool held = true;
    };

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    std::size_t holes_ = 0;
    std::uint64_t lastKey_ = 0;
};

DisposeBag::~DisposeBag() { disposeAll(); }

DisposeBag::DisposeBag(DisposeBag&& other) noexcept : contents_(std::exchange(other.contents_, nullptr)) {}

DisposeBag& DisposeBag::operator=(DisposeBag&& other) noexcept {
    if (this != &other) {
        disposeAll();
        contents_ = std::exchange(other.contents_, nullptr);
    }
    return *this;
}

void DisposeBag::insert(Disposable disposable) {
    const auto target = disposable.target_;
    if (!target) return;
    if (!contents_) contents_ = std::make_shared<Contents>();
    const auto key = contents_->add(std::move(disposable));
    // Held first and watched second: a subscription that ends on another thread in between is taken out here.
    if (!target->observeEnd(contents_, key)) contents_->take(key);
}

std::size_t DisposeBag::size() const { return contents_ ? contents_->size() : 0; }

void DisposeBag::disposeAll() {
    if (!contents_) return;
    // A disposal may subscribe again into this bag; what it adds is disposed too.
    for (auto taken = contents_->takeAll(); !taken.empty(); taken = contents_->takeAll())
        for (auto it = taken.rbegin(); it != taken.rend(); ++it) it->dispose();
}

}  // namespace rx
