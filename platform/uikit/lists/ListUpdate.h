#pragma once

#include <vector>

#include "platform/uikit/lists/IndexPath.h"

namespace uikit {

// How a list animates a changed row or item; the raw values are the platform's.
enum class RowAnimation : int { fade = 0, right = 1, left = 2, top = 3, bottom = 4, none = 5, middle = 6, automatic = 100 };

// One change of a batch update of a table or collection view. Deletions, reloads and the sources of moves
// name positions before the batch; insertions and the targets of moves name positions after it.
struct ListUpdate {
    enum class Kind { deleteSections, insertSections, reloadSections, moveSection, deleteItems, insertItems, reloadItems, moveItem };

    Kind kind = Kind::reloadItems;
    std::vector<int> sections{};
    std::vector<IndexPath> indexPaths{};
    RowAnimation animation = RowAnimation::automatic;
    // For moves.
    int fromSection = 0;
    int toSection = 0;
    IndexPath from{};
    IndexPath to{};

    bool operator==(const ListUpdate&) const = default;
};

}  // namespace uikit
