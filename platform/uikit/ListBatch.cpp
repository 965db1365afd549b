/*
 * Works out where each row of a list lands after a batch of section and item updates, and stops
 * with a fatal error when the counts before and after do not add up. The constructor sorts the
 * updates into sets and maps, pairs old sections with new ones, then checks the row counts, which
 * needs the finished section map. Later queries through newPath read those tables. Deletions,
 * reloads and move sources use old indexes; insertions and move destinations use new ones.
 */
#include "platform/uikit/ListBatch.h"

#include <algorithm>
#include <string>

#include "platform/core/Fatal.h"

namespace uikit {
namespace {

// Returns the indexes below count that are not excluded, in ascending order: count 5 without {1,
// 3} gives {0, 2, 4}. mapSections relies on that order to pair sections by position.
std::vector<int> withoutIn(int count, const std::unordered_set<int>& excluded) {
    std::vector<int> rest;
    for (int i = 0; i < count; ++i)
        if (!excluded.contains(i)) rest.push_back(i);
    return rest;
}

std::size_t countIn(const std::unordered_map<int, std::vector<int>>& rows, int section) {
    const auto found = rows.find(section);
    return found == rows.end() ? 0 : found->second.size();
}

}  // namespace

ListBatch::ListBatch(const std::vector<ListUpdate>& updates, const std::vector<int>& oldCounts,
                     const std::vector<int>& newCounts) {
    for (const auto& update : updates) {
        switch (update.kind) {
            case ListUpdate::Kind::deleteSections: deletedSections_.insert(update.sections.begin(), update.sections.end()); break;
            case ListUpdate::Kind::insertSections: insertedSections_.insert(update.sections.begin(), update.sections.end()); break;
            case ListUpdate::Kind::reloadSections: reloadedSections_.insert(update.sections.begin(), update.sections.end()); break;
            case ListUpdate::Kind::moveSection: movedSections_[update.fromSection] = update.toSection; break;
            case ListUpdate::Kind::deleteItems:
                for (const auto& path : update.indexPaths) {
                    // Kept in two forms: the set answers whether this very item is gone, and the
                    // row list tells how far the rows after it shift.
                    deletedItems_.insert(path);
                    leavingRows_[path.section].push_back(path.row);
                }
                break;
            case ListUpdate::Kind::insertItems:
                for (const auto& path : update.indexPaths) arrivingRows_[path.section].push_back(path.row);
                break;
            case ListUpdate::Kind::reloadItems: reloadedItems_.insert(update.indexPaths.begin(), update.indexPaths.end()); break;
            case ListUpdate::Kind::moveItem:
                // A move counts as one row leaving and one arriving, even within a section, so the
                // count check and the shifting of other rows need no special case.
                movedItems_[update.from] = update.to;
                leavingRows_[update.from.section].push_back(update.from.row);
                arrivingRows_[update.to.section].push_back(update.to.row);
                break;
        }
    }
    // newPath does a binary search in the leaving rows and stops early in the arriving ones, so
    // both need ascending order.
    for (auto* rows : {&leavingRows_, &arrivingRows_})
        for (auto& [section, list] : *rows) std::sort(list.begin(), list.end());
    mapSections(oldCounts, newCounts);
    checkItems(oldCounts, newCounts);
}

void ListBatch::mapSections(const std::vector<int>& oldCounts, const std::vector<int>& newCounts) {
    const auto oldTotal = int(oldCounts.size());
    const auto newTotal = int(newCounts.size());
    // Moves do not change the total. Three sections with one deleted and two inserted must end as
    // four.
    const auto expected = oldTotal - int(deletedSections_.size()) + int(insertedSections_.size());
    if (newTotal != expected)
        platform::fatal("Invalid update: invalid number of sections. The number of sections contained in the view "
                        "after the update (" + std::to_string(newTotal) + ") must be equal to the number of sections "
                        "contained in the view before the update (" + std::to_string(oldTotal) + "), plus or minus "
                        "the number of sections inserted or deleted (" + std::to_string(insertedSections_.size()) +
                        " inserted, " + std::to_string(deletedSections_.size()) + " deleted).");
    // Moved sections are taken out on both sides, so the ones left over keep their relative order
    // and can be matched one to one.
    std::unordered_set<int> leaving = deletedSections_;
    std::unordered_set<int> arriving = insertedSections_;
    for (const auto& [from, to] : movedSections_) {
        leaving.insert(from);
        arriving.insert(to);
    }
    const auto staying = withoutIn(oldTotal, leaving);
    const auto landing = withoutIn(newTotal, arriving);
    sectionMap_.assign(oldCounts.size(), -1);
    // With four sections, section 1 deleted and a new one inserted at 0, staying is {0, 2, 3} and
    // landing is {1, 2, 3}. The map becomes {1, -1, 2, 3}, where -1 marks a section with no place
    // in the new list.
    for (std::size_t i = 0; i < staying.size() && i < landing.size(); ++i) sectionMap_[staying[i]] = landing[i];
    for (const auto& [from, to] : movedSections_)
        if (from >= 0 && from < oldTotal) sectionMap_[from] = to;
}

void ListBatch::checkItems(const std::vector<int>& oldCounts, const std::vector<int>& newCounts) const {
    for (int section = 0; section < int(oldCounts.size()); ++section) {
        const int target = sectionMap_[section];
        // A removed section has no new count to compare, and a reloaded one may change its row
        // count freely.
        if (target < 0 || reloadedSections_.contains(section)) continue;
        // Leaving rows are filed under the old section and arriving rows under the new one. Five
        // rows with two deleted and one inserted must give four.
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

// Returns nothing for an item that is deleted, reloaded or in an unknown section. An item's own
// move is looked up before the section map, so its destination is used as given, with no shifting.
std::optional<IndexPath> ListBatch::newPath(IndexPath old) const {
    if (old.section < 0 || old.section >= int(sectionMap_.size())) return std::nullopt;
    if (deletedSections_.contains(old.section) || reloadedSections_.contains(old.section)) return std::nullopt;
    if (deletedItems_.contains(old) || reloadedItems_.contains(old)) return std::nullopt;
    if (const auto moved = movedItems_.find(old); moved != movedItems_.end()) return moved->second;
    const int target = sectionMap_[old.section];
    if (target < 0) return std::nullopt;
    // The item keeps its rank among the rows that neither leave nor arrive.
    int rank = old.row;
    // The search counts the leaving rows above this one: old row 4 with rows 1 and 2 leaving has
    // rank 2.
    if (const auto leaving = leavingRows_.find(old.section); leaving != leavingRows_.end())
        rank -= int(std::lower_bound(leaving->second.begin(), leaving->second.end(), old.row) - leaving->second.begin());
    int row = rank;
    // Each arriving row at or before the current position pushes the item down by one. From rank 2
    // with arrivals {0, 3}, row 0 moves it to 3, then row 3 moves it to 4.
    if (const auto arriving = arrivingRows_.find(target); arriving != arrivingRows_.end())
        for (const int taken : arriving->second) {
            if (taken > row) break;
            ++row;
        }
    return IndexPath{target, row};
}

}  // namespace uikit
