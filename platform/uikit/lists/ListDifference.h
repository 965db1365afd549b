#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/uikit/lists/IndexPath.h"

namespace uikit {

// The identities of one section and of its items, in order.
struct SectionIdentities {
    std::string identity;
    std::vector<std::string> items{};
};

// What turns one sectioned list into the next. Deletions and reloads name positions in the old list,
// insertions positions in the new one; moves name both. Items that moved and changed are reloaded at their
// new position after the rest (reloadedAfterMove), since one batch cannot move and reload the same row.
struct ListChangeset {
    // Identities repeat in one of the lists: nothing can be matched, the whole list reloads.
    bool needsFullReload = false;
    std::vector<int> deletedSections{};
    std::vector<int> insertedSections{};
    std::vector<std::pair<int, int>> movedSections{};
    std::vector<IndexPath> deletedItems{};
    std::vector<IndexPath> insertedItems{};
    std::vector<std::pair<IndexPath, IndexPath>> movedItems{};
    std::vector<IndexPath> reloadedItems{};
    std::vector<IndexPath> reloadedAfterMove{};

    bool empty() const;
};

// Heckel's linear difference, by identity: sections first, then items (which may change sections).
// `sameContent(old, new)` tells whether an item that kept its identity shows the same content.
ListChangeset listDifference(const std::vector<SectionIdentities>& before, const std::vector<SectionIdentities>& after,
                             const std::function<bool(IndexPath, IndexPath)>& sameContent);

}  // namespace uikit
