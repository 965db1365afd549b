#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "platform/rx/detail/Sink.h"

namespace rx::detail {

// The observers of a hot source. Safe against re-entrancy: an observer removed during an emission is only
// marked and never called again, and the list is compacted when the outermost emission returns; an observer
// added during an emission does not receive the value being emitted.
template <class T>
class ObserverList {
public:
    void add(std::shared_ptr<Observer<T>> observer) {
        entries_.push_back(Entry{std::move(observer), true});
        ++activeCount_;
    }

    // Answers whether the observer was there.
    bool remove(const Observer<T>* observer) {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [observer](const Entry& e) { return e.active && e.observer.get() == observer; });
        if (it == entries_.end()) return false;
        --activeCount_;
        if (depth_ > 0) {
            it->active = false;
            needsCompaction_ = true;
        } else {
            // The entry may hold the last reference to the observer: let it go after the vector is consistent.
            auto released = std::move(it->observer);
            entries_.erase(it);
        }
        return true;
    }

    std::size_t size() const { return activeCount_; }

    void emitNext(const T& value) {
        ++depth_;
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Index access: an observer subscribed from a callback may grow the vector.
            if (entries_[i].active) entries_[i].observer->onNext(value);
        }
        if (--depth_ == 0 && needsCompaction_) compact();
    }

    // Ends every observer and empties the list; observers added meanwhile stay for the next run.
    void emitError(const Error& error) {
        for (auto& observer : takeAll()) observer->onError(error);
    }
    void emitCompleted() {
        for (auto& observer : takeAll()) observer->onCompleted();
    }

private:
    struct Entry {
        std::shared_ptr<Observer<T>> observer;
        bool active;
    };

    std::vector<std::shared_ptr<Observer<T>>> takeAll() {
        std::vector<std::shared_ptr<Observer<T>>> taken;
        taken.reserve(activeCount_);
        for (auto& entry : entries_) {
            if (entry.active) {
                entry.active = false;
                taken.push_back(entry.observer);
            }
        }
        activeCount_ = 0;
        if (depth_ > 0)
            needsCompaction_ = true;
        else
            entries_.clear();
        return taken;
    }

    void compact() {
        needsCompaction_ = false;
        auto removed = std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return e.active; });
        std::vector<Entry> released(std::make_move_iterator(removed), std::make_move_iterator(entries_.end()));
        entries_.erase(removed, entries_.end());
    }

    std::vector<Entry> entries_;
    std::size_t activeCount_ = 0;
    int depth_ = 0;
    bool needsCompaction_ = false;
};

}  // namespace rx::detail
