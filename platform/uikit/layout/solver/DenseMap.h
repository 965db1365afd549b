#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace uikit::layout {

// A hash map whose entries sit together in one vector, quick to walk, behind an open-addressed index of
// positions (linear probing, backward-shift erase). Keys give hash() and ==. Inserting may move every entry;
// erasing moves the last entry into the gap.
template <typename Key, typename Value>
class DenseMap {
public:
    struct Entry {
        Key key;
        Value value;
    };

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    Value* find(const Key& key) {
        std::size_t slot = slotOf(key);
        return slot == absent ? nullptr : &entries_[slots_[slot] - 1].value;
    }
    const Value* find(const Key& key) const {
        std::size_t slot = slotOf(key);
        return slot == absent ? nullptr : &entries_[slots_[slot] - 1].value;
    }
    bool contains(const Key& key) const { return slotOf(key) != absent; }

    // The key must not be in the map.
    Value& insert(Key key, Value value) {
        if ((entries_.size() + 1) * 2 > slots_.size()) grow();
        entries_.push_back({std::move(key), std::move(value)});
        place(static_cast<std::uint32_t>(entries_.size()));
        return entries_.back().value;
    }

    bool erase(const Key& key) {
        std::size_t slot = slotOf(key);
        if (slot == absent) return false;
        std::uint32_t position = slots_[slot];
        clearSlot(slot);
        auto last = static_cast<std::uint32_t>(entries_.size());
        if (position != last) {
            slots_[slotOf(entries_[last - 1].key)] = position;
            entries_[position - 1] = std::move(entries_[last - 1]);
        }
        entries_.pop_back();
        return true;
    }

    // Removes the key, which must be in the map, and hands back its value.
    Value take(const Key& key) {
        Value value = std::move(*find(key));
        erase(key);
        return value;
    }

    void clear() {
        entries_.clear();
        slots_.clear();
    }

private:
    static constexpr std::size_t absent = static_cast<std::size_t>(-1);

    std::size_t home(const Key& key) const {
        // Fibonacci hashing spreads pointer-like hashes whose low bits are all zero.
        return static_cast<std::size_t>((static_cast<std::uint64_t>(key.hash()) * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    std::size_t slotOf(const Key& key) const {
        if (slots_.empty()) return absent;
        std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = home(key);; slot = (slot + 1) & mask) {
            if (slots_[slot] == 0) return absent;
            if (entries_[slots_[slot] - 1].key == key) return slot;
        }
    }

    void place(std::uint32_t position) {
        std::size_t mask = slots_.size() - 1;
        std::size_t slot = home(entries_[position - 1].key);
        while (slots_[slot] != 0) slot = (slot + 1) & mask;
        slots_[slot] = position;
    }

    // Empties a slot and pulls later entries of the probe run back, so lookups never stop at a false gap.
    void clearSlot(std::size_t hole) {
        std::size_t mask = slots_.size() - 1;
        for (std::size_t next = (hole + 1) & mask; slots_[next] != 0; next = (next + 1) & mask) {
            std::size_t wanted = home(entries_[slots_[next] - 1].key);
            if (((next - wanted) & mask) >= ((next - hole) & mask)) {
                slots_[hole] = slots_[next];
                hole = next;
            }
        }
        slots_[hole] = 0;
    }

    void grow() {
        std::size_t capacity = slots_.empty() ? 16 : slots_.size() * 2;
        slots_.assign(capacity, 0);
        shift_ = 64 - std::countr_zero(capacity);
        for (std::uint32_t position = 1; position <= entries_.size(); ++position) place(position);
    }

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> slots_;  // entry position + 1; 0 is empty
    int shift_ = 64;
};

}  // namespace uikit::layout
