/*
 * Runs DenseMap and a std::unordered_map through the same seeded series of inserts, erases and
 * takes and reports where the two disagree. Results of erase and take are compared at once; size,
 * lookups and iteration are compared at intervals. The series repeats on a new map for each way of
 * hashing, from all hashes equal to all distinct.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <unordered_map>

#include "platform/uikit/layout/solver/DenseMap.h"

namespace {

using uikit::layout::DenseMap;

// The hash travels with the key, so one key type serves every case. Equality looks at id alone:
// keys sharing a hash still differ, and one id must always come with one hash.
struct Key {
    int id;
    std::size_t hashValue;

    std::size_t hash() const { return hashValue; }
    bool operator==(const Key& other) const { return id == other.id; }
};

// Long probe runs and runs that wrap past the end of the index are where erasing goes wrong.
TEST(DenseMap, AgreesWithAReferenceMapThroughInsertsAndErases) {
    struct Case {
        const char* name;
        std::size_t (*hash)(int id);
    };
    const Case cases[] = {
        {"every key in three buckets", [](int id) { return std::size_t(id % 3); }},
        {"pointer-like hashes", [](int id) { return std::size_t(id) * 16; }},
        {"all hashes alike", [](int) { return std::size_t(7); }},
        {"distinct hashes", [](int id) { return std::size_t(id); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(11);
        DenseMap<Key, int> map;
        std::unordered_map<int, int> reference;
        auto key = [&](int id) { return Key{id, c.hash(id)}; };

        for (int step = 0; step < 6000; ++step) {
            int id = int(random() % 150);
            switch (random() % 4) {
                case 0:
                case 1:
                    // Only absent keys are inserted. The step is the value, so an id that returns
                    // after an erase carries a newer value and a stale one shows.
                    if (!reference.contains(id)) {
                        map.insert(key(id), step);
                        reference[id] = step;
                    }
                    break;
                case 2:
                    // Absent ids reach this call too, and erase must then return false.
                    EXPECT_EQ(map.erase(key(id)), reference.erase(id) == 1);
                    break;
                default:
                    if (reference.contains(id)) {
                        EXPECT_EQ(map.take(key(id)), reference[id]);
                        reference.erase(id);
                    }
                    break;
            }
            // Probing all 150 ids, absent ones included, also finds entries that outlived their
            // erase.
            if (step % 500 == 0) {
                ASSERT_EQ(map.size(), reference.size());
                for (int probe = 0; probe < 150; ++probe) {
                    const int* found = map.find(key(probe));
                    auto expected = reference.find(probe);
                    ASSERT_EQ(found != nullptr, expected != reference.end()) << probe;
                    if (found) {
                        EXPECT_EQ(*found, expected->second) << probe;
                    }
                }
                for (const auto& [entryKey, value] : map) EXPECT_EQ(reference.at(entryKey.id), value);
            }
        }
        map.clear();
        EXPECT_TRUE(map.empty());
        EXPECT_EQ(map.find(key(1)), nullptr);
        map.insert(key(1), 5);
        EXPECT_EQ(*map.find(key(1)), 5);
    }
}

}  // namespace
