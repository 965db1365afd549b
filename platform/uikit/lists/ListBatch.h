#pragma once

#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/uikit/lists/ListUpdate.h"

namespace uikit {

// The changes of one batch update of a list, checked against the numbers of items before and after it, and
// the map that tells where an item that stays ends up.
class ListBatch {
public:
    // Stops the program, as the platform does, when an update names a section or item that is not there
    // (before the batch for deletions, reloads and the sources of moves; after it for insertions and the
    // targets of moves), when two updates name one place, or when `newCounts` (items per section after the
    // batch) do not follow from `oldCounts` and the updates.
    ListBatch(const std::vector<ListUpdate>& updates, const std::vector<int>& oldCounts, const std::vector<int>& newCounts);

    // The position after the batch of the item at `old`; none when it was deleted or is reloaded.
    std::optional<IndexPath> newPath(IndexPath old) const;

private:
    static void check(const std::vector<ListUpdate>& updates, const std::vector<int>& oldCounts,
                      const std::vector<int>& newCounts);
    void mapSections(const std::vector<int>& oldCounts, const std::vector<int>& newCounts);
    void checkItems(const std::vector<int>& oldCounts, const std::vector<int>& newCounts) const;

    std::unordered_set<int> deletedSections_;
    std::unordered_set<int> insertedSections_;
    std::unordered_set<int> reloadedSections_;
    std::unordered_map<int, int> movedSections_;
    std::vector<int> sectionMap_;  // old section → new section, -1 when gone
    std::unordered_set<IndexPath> deletedItems_;
    std::unordered_set<IndexPath> reloadedItems_;
    std::unordered_map<IndexPath, IndexPath> movedItems_;
    // Sorted rows per section that do not simply shift: before the batch (deleted, moved away) and after it
    // (inserted, moved in).
    std::unordered_map<int, std::vector<int>> leavingRows_;
    std::unordered_map<int, std::vector<int>> arrivingRows_;
};

}  // namespace uikit
