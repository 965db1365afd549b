/*
 * Validates one batch of list updates and works out where the surviving items end up. The
 * constructor first checks every place the updates name, then sorts the updates into sets and
 * per-section row lists, maps old sections to new ones, and compares item counts. Later queries
 * read only these prepared collections. Deletions, reloads and move sources are in positions
 * before the batch; insertions and move targets are in positions after it, and the two numberings
 * must not be mixed.
 */
#include "platform/uikit/lists/ListBatch.h"

#include <algorithm>
#include <string>

#include "platform/core/Fatal.h"

namespace uikit {
namespace {

// The result is ascending, which lets mapSections pair the remaining sections in their original
// order.
std::vector<int> withoutIn(int count, const std::unordered_set<int>& excluded) {
    std::vector<int> rest;
    for (int i = 0; i < count; ++i)
        if (!excluded.contains(i)) rest.push_back(i);
    return rest;
}

// A section without an entry counts as 0; the lookup avoids operator[], which would add entries
// and cannot be used on a const map.
std::size_t countIn(const std::unordered_map<int, std::vector<int>>& rows, int section) {
    const auto found = rows.find(section);
    return found == rows.end() ? 0 : found->second.size();
}

[[noreturn]] void invalid(const std::string& reason) { platform::fatal("Invalid update: " + reason); }

// The places one side of a batch names (before it or after it), each with the first update that named it.
template <class Place>
class Claims {
public:
    // The counts are kept by reference, so the vector must outlive this object. Place is the key
    // type: int for sections, IndexPath for items, the latter hashed by the specialization beside
    // its type.
    Claims(const char* moment, const std::vector<int>& counts) : moment_(moment), counts_(counts) {}

    void section(int section, const char* action) {
        if (section < 0 || section >= int(counts_.size()))
            invalid("attempt to " + std::string(action) + " section " + std::to_string(section) + ", but there are only " +
                    std::to_string(counts_.size()) + " sections " + moment_ + " the update");
        // The range is checked first, so a place that does not exist is reported as such even if
        // it was also named before.
        claim(section, action, "section " + std::to_string(section));
    }
    void item(IndexPath path, const char* action) {
        if (path.section < 0 || path.section >= int(counts_.size()))
            invalid("attempt to " + std::string(action) + " item " + toString(path) + ", but there are only " +
                    std::to_string(counts_.size()) + " sections " + moment_ + " the update");
        const int count = counts_[std::size_t(path.section)];
        if (path.row < 0 || path.row >= count)
            invalid("attempt to " + std::string(action) + " item " + toString(path) + ", but there are only " +
                    std::to_string(count) + " items in section " + std::to_string(path.section) + " " + moment_ +
                    " the update");
        claim(path, action, "index path " + toString(path));
    }

private:
    // emplace leaves an existing entry untouched, so found->second is the action that named the
    // place first. Deleting and then reloading section 1 reports "attempt to delete and reload the
    // same section 1"; deleting it twice takes the other wording.
    void claim(const Place& place, const char* action, const std::string& name) {
        const auto [found, added] = claims_.emplace(place, action);
        if (added) return;
        const std::string first = found->second;
        // The comparison is by text, because first is a std::string and not the stored pointer.
        if (first == action)
            invalid("attempt to " + first + " the same " + name + " twice");
        invalid("attempt to " + first + " and " + action + " the same " + name);
    }

    const char* moment_;
    const std::vector<int>& counts_;
    std::unordered_map<Place, const char*> claims_;
};

}  // namespace

// Four separate claim sets keep old from new and sections from items. Deleting row 2 and inserting
// at row 2 of one section is therefore no clash, while deleting and reloading the same old row is.
void ListBatch::check(const std::vector<ListUpdate>& updates, const std::vector<int>& oldCounts,
                      const std::vector<int>& newCounts) {
    Claims<int> oldSections("before", oldCounts);
    Claims<int> newSections("after", newCounts);
    Claims<IndexPath> oldItems("before", oldCounts);
    Claims<IndexPath> newItems("after", newCounts);
    for (const auto& update : updates) {
        switch (update.kind) {
            case ListUpdate::Kind::deleteSections:
                for (const int section : update.sections) oldSections.section(section, "delete");
                break;
            case ListUpdate::Kind::reloadSections:
                for (const int section : update.sections) oldSections.section(section, "reload");
                break;
            case ListUpdate::Kind::insertSections:
                for (const int section : update.sections) newSections.section(section, "insert");
                break;
            case ListUpdate::Kind::moveSection:
                oldSections.section(update.fromSection, "move from");
                newSections.section(update.toSection, "move to");
                break;
            case ListUpdate::Kind::deleteItems:
                for (const auto& path : update.indexPaths) oldItems.item(path, "delete");
                break;
            case ListUpdate::Kind::reloadItems:
                for (const auto& path : update.indexPaths) oldItems.item(path, "reload");
                break;
            case ListUpdate::Kind::insertItems:
                for (const auto& path : update.indexPaths) newItems.item(path, "insert");
                break;
            case ListUpdate::Kind::moveItem:
                oldItems.item(update.from, "move from");
                newItems.item(update.to, "move to");
                break;
        }
    }
}

// The order matters: check rules out duplicates and bad indexes, the row lists must be sorted
// before newPath searches them, and checkItems needs the section map that mapSections fills.
ListBatch::ListBatch(const std::vector<ListUpdate>& updates, const std::vector<int>& oldCounts,
                     const std::vector<int>& newCounts) {
    check(updates, oldCounts, newCounts);
    for (const auto& update : updates) {
        switch (update.kind) {
            case ListUpdate::Kind::deleteSections: deletedSections_.insert(update.sections.begin(), update.sections.end()); break;
            case ListUpdate::Kind::insertSections: insertedSections_.insert(update.sections.begin(), update.sections.end()); break;
            case ListUpdate::Kind::reloadSections: reloadedSections_.insert(update.sections.begin(), update.sections.end()); break;
            case ListUpdate::Kind::moveSection: movedSections_[update.fromSection] = update.toSection; break;
            case ListUpdate::Kind::deleteItems:
                for (const auto& path : update.indexPaths) {
                    // A deleted row is recorded twice: the set answers whether this item is gone,
                    // and the leaving list shifts the rows after it. A reloaded row goes only into
                    // its own set, since it keeps its place and shifts nothing.
                    deletedItems_.insert(path);
                    leavingRows_[path.section].push_back(path.row);
                }
                break;
            case ListUpdate::Kind::insertItems:
                for (const auto& path : update.indexPaths) arrivingRows_[path.section].push_back(path.row);
                break;
            case ListUpdate::Kind::reloadItems: reloadedItems_.insert(update.indexPaths.begin(), update.indexPaths.end()); break;
            case ListUpdate::Kind::moveItem:
                // A move counts as a departure from the old section and an arrival in the new one,
                // so neighbours shift just as for a deletion and an insertion.
                movedItems_[update.from] = update.to;
                leavingRows_[update.from.section].push_back(update.from.row);
                arrivingRows_[update.to.section].push_back(update.to.row);
                break;
        }
    }
    for (auto* rows : {&leavingRows_, &arrivingRows_})
        for (auto& [section, list] : *rows) std::sort(list.begin(), list.end());
    mapSections(oldCounts, newCounts);
    checkItems(oldCounts, newCounts);
}

void ListBatch::mapSections(const std::vector<int>& oldCounts, const std::vector<int>& newCounts) {
    const auto oldTotal = int(oldCounts.size());
    const auto newTotal = int(newCounts.size());
    // Moves and reloads do not change the total, so they are absent here. Four sections with one
    // deleted and two inserted must give five.
    const auto expected = oldTotal - int(deletedSections_.size()) + int(insertedSections_.size());
    if (newTotal != expected)
        platform::fatal("Invalid update: invalid number of sections. The number of sections contained in the view "
                        "after the update (" + std::to_string(newTotal) + ") must be equal to the number of sections "
                        "contained in the view before the update (" + std::to_string(oldTotal) + "), plus or minus "
                        "the number of sections inserted or deleted (" + std::to_string(insertedSections_.size()) +
                        " inserted, " + std::to_string(deletedSections_.size()) + " deleted).");
    // These are copies because moved sections are added to them; the members must keep holding
    // true deletions and insertions.
    std::unordered_set<int> leaving = deletedSections_;
    std::unordered_set<int> arriving = insertedSections_;
    for (const auto& [from, to] : movedSections_) {
        leaving.insert(from);
        arriving.insert(to);
    }
    const auto staying = withoutIn(oldTotal, leaving);
    const auto landing = withoutIn(newTotal, arriving);
    sectionMap_.assign(oldCounts.size(), -1);
    // Sections that neither leave nor arrive keep their relative order, so the i-th one staying
    // takes the i-th free new index. With four sections, deleting 1 and inserting at 0 leaves 0,
    // 2, 3 staying and 1, 2, 3 free: 0 goes to 1, while 2 and 3 keep their numbers. Section 1
    // stays at -1.
    for (std::size_t i = 0; i < staying.size() && i < landing.size(); ++i) sectionMap_[staying[i]] = landing[i];
    for (const auto& [from, to] : movedSections_)
        if (from >= 0 && from < oldTotal) sectionMap_[from] = to;
}

void ListBatch::checkItems(const std::vector<int>& oldCounts, const std::vector<int>& newCounts) const {
    for (int section = 0; section < int(oldCounts.size()); ++section) {
        const int target = sectionMap_[section];
        // A deleted section has no count to compare, and a reloaded one may come back with any
        // number of items.
        if (target < 0 || reloadedSections_.contains(section)) continue;
        // Departures are looked up by the old section number and arrivals by the new one. Five
        // items with two leaving and one arriving must give four.
        const auto expected = oldCounts[section] - int(countIn(leavingRows_, section)) + int(countIn(arrivingRows_, target));
        if (newCounts[target] != expected)
            platform::fatal("Invalid update: invalid number of items in section " + std::to_string(target) +
                            ". The number of items contained in an existing section after the update (" +
                            std::to_string(newCounts[target]) + ") must be equal to the number of items contained in "
                            "that section before the update (" + std::to_string(oldCounts[section]) + "), plus or "
                            "minus the number of items inserted or deleted and plus or minus the number of items "
                            "moved into or out of that section.");
    }
}

std::optional<IndexPath> ListBatch::newPath(IndexPath old) const {
    if (old.section < 0 || old.section >= int(sectionMap_.size())) return std::nullopt;
    if (deletedSections_.contains(old.section) || reloadedSections_.contains(old.section)) return std::nullopt;
    if (deletedItems_.contains(old) || reloadedItems_.contains(old)) return std::nullopt;
    // The target of a move is already a position after the batch, so it is returned without any
    // shifting.
    if (const auto moved = movedItems_.find(old); moved != movedItems_.end()) return moved->second;
    const int target = sectionMap_[old.section];
    if (target < 0) return std::nullopt;
    // The item keeps its rank among the rows that neither leave nor arrive.
    int rank = old.row;
    // lower_bound gives the number of leaving rows before this one. With rows 1 and 3 leaving, old
    // row 4 has rank 2.
    if (const auto leaving = leavingRows_.find(old.section); leaving != leavingRows_.end())
        rank -= int(std::lower_bound(leaving->second.begin(), leaving->second.end(), old.row) - leaving->second.begin());
    int row = rank;
    if (const auto arriving = arrivingRows_.find(target); arriving != arrivingRows_.end())
        for (const int taken : arriving->second) {
            // An arriving row at or before the current position pushes the item down by one. For
            // rank 2 with arrivals at 0 and 2, row becomes 3 and then 4. Because the list is
            // ascending, the first arrival beyond the position ends the search, and each push is
            // taken into account when the next arrival is compared.
            if (taken > row) break;
            ++row;
        }
    return IndexPath{target, row};
}

}  // namespace uikit
