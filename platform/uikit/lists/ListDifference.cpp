/*
 * Finds what changed between two lists of sections by looking identities up in hash maps, so the
 * work grows with the total number of sections and items. Identities are indexed first, then
 * sections are matched, and items last, because whether an item moves, arrives or leaves depends
 * on which sections survive. Moves are told apart from plain shifts with running counts: an entry
 * counts as moved only when the deletions and insertions before it don't account for its new
 * position. A repeated identity in either list ends the comparison at once with a full reload.
 */
#include "platform/uikit/lists/ListDifference.h"

#include <string_view>
#include <unordered_map>

namespace uikit {
namespace {

// The keys are views into the caller's strings, so a map must not outlive the section list it was
// built from.
template <class Key>
using IndexMap = std::unordered_map<Key, int>;

// Positions by identity; false when an identity repeats.
bool indexSections(const std::vector<SectionIdentities>& sections, IndexMap<std::string_view>& positions) {
    positions.reserve(sections.size());
    for (int i = 0; i < int(sections.size()); ++i)
        if (!positions.emplace(sections[i].identity, i).second) return false;
    return true;
}

// Item identities have to be unique across the whole list, not just within a section, because an
// item may turn up in another section. The same string in sections 0 and 2 makes this return
// false.
bool indexItems(const std::vector<SectionIdentities>& sections, std::unordered_map<std::string_view, IndexPath>& positions) {
    std::size_t total = 0;
    for (const auto& section : sections) total += section.items.size();
    positions.reserve(total);
    for (int s = 0; s < int(sections.size()); ++s)
        for (int r = 0; r < int(sections[s].items.size()); ++r)
            if (!positions.emplace(sections[s].items[r], IndexPath{s, r}).second) return false;
    return true;
}

// counts[i] = how many of the first i entries are flagged.
std::vector<int> prefixCounts(const std::vector<bool>& flagged) {
    // One entry longer than the input, so that counts[i] is valid for each position and counts[0]
    // is 0. Flags {1, 0, 1} give {0, 1, 1, 2}.
    std::vector<int> counts(flagged.size() + 1, 0);
    for (std::size_t i = 0; i < flagged.size(); ++i) counts[i + 1] = counts[i] + (flagged[i] ? 1 : 0);
    return counts;
}

}  // namespace

bool ListChangeset::empty() const {
    return !needsFullReload && deletedSections.empty() && insertedSections.empty() && movedSections.empty() &&
           deletedItems.empty() && insertedItems.empty() && movedItems.empty() && reloadedItems.empty() &&
           reloadedAfterMove.empty();
}

ListChangeset listDifference(const std::vector<SectionIdentities>& before, const std::vector<SectionIdentities>& after,
                             const std::function<bool(IndexPath, IndexPath)>& sameContent) {
    ListChangeset changes;
    IndexMap<std::string_view> oldSections, newSections;
    std::unordered_map<std::string_view, IndexPath> oldItems, newItems;
    if (!indexSections(before, oldSections) || !indexSections(after, newSections) || !indexItems(before, oldItems) ||
        !indexItems(after, newItems)) {
        changes.needsFullReload = true;
        return changes;
    }

    // Sections: where each one came from (-1: inserted) and whether each old one is gone.
    std::vector<int> sectionSource(after.size(), -1);
    // Starts as all gone; the loop below clears the flag of each old section that the new list
    // still names.
    std::vector<bool> sectionGone(before.size(), true);
    for (int t = 0; t < int(after.size()); ++t)
        if (const auto found = oldSections.find(after[t].identity); found != oldSections.end()) {
            sectionSource[t] = found->second;
            sectionGone[found->second] = false;
        }
    std::vector<bool> sectionNew(after.size());
    for (int t = 0; t < int(after.size()); ++t) sectionNew[t] = sectionSource[t] < 0;
    const auto sectionsGoneBefore = prefixCounts(sectionGone);
    const auto sectionsNewBefore = prefixCounts(sectionNew);
    for (int s = 0; s < int(before.size()); ++s)
        if (sectionGone[s]) changes.deletedSections.push_back(s);
    for (int t = 0; t < int(after.size()); ++t) {
        const int s = sectionSource[t];
        // An old position less the deletions before it plus the insertions before the new one is
        // where the section lands by itself. From A B C to B C, B gives 1 - 1 + 0 = 0, its new
        // index, so no move is recorded. From A B to B A, B gives 1 and A gives 0, so both are
        // recorded as moves.
        if (s < 0)
            changes.insertedSections.push_back(t);
        else if (s - sectionsGoneBefore[s] + sectionsNewBefore[t] != t)
            changes.movedSections.emplace_back(s, t);
    }

    // Items, section by section of the new list. An item stays in its section when the old and the new
    // section have one identity; it moves when it comes from another surviving section. Items of deleted or
    // inserted sections go and come with their section.
    for (int t = 0; t < int(after.size()); ++t) {
        const int s = sectionSource[t];
        if (s < 0) continue;
        const auto& oldList = before[s].items;
        const auto& newList = after[t].items;
        std::vector<bool> leaving(oldList.size());
        for (int r = 0; r < int(oldList.size()); ++r) {
            const auto there = newItems.find(oldList[r]);
            // Leaving covers every way out of the section: the item vanished, went to an inserted
            // section (source -1) or went to another surviving one. Only the first two are
            // deletions; the last is recorded as a move when its target section is visited.
            leaving[r] = there == newItems.end() || sectionSource[there->second.section] != s;
            if (there == newItems.end() || sectionSource[there->second.section] < 0) changes.deletedItems.push_back({s, r});
        }
        std::vector<bool> arriving(newList.size());
        std::vector<int> source(newList.size(), -1);
        for (int r = 0; r < int(newList.size()); ++r) {
            const auto there = oldItems.find(newList[r]);
            // An item whose old section was deleted counts as new here, since the deletion of that
            // section already takes the old row away.
            const bool fromSurvivor = there != oldItems.end() && !sectionGone[there->second.section];
            arriving[r] = !fromSurvivor || there->second.section != s;
            if (!fromSurvivor) {
                changes.insertedItems.push_back({t, r});
            } else if (there->second.section != s) {
                changes.movedItems.emplace_back(there->second, IndexPath{t, r});
                if (!sameContent(there->second, {t, r})) changes.reloadedAfterMove.push_back({t, r});
            } else {
                // Only items that stay in their section get a source row; -1 makes the last loop
                // skip the arrivals, which are already recorded.
                source[r] = there->second.row;
            }
        }
        const auto leavingBefore = prefixCounts(leaving);
        const auto arrivingBefore = prefixCounts(arriving);
        for (int r = 0; r < int(newList.size()); ++r) {
            const int from = source[r];
            if (from < 0) continue;
            const IndexPath oldPath{s, from};
            const IndexPath newPath{t, r};
            const bool same = sameContent(oldPath, newPath);
            // Same test as for sections, within one section. From a b c to b x c, b gives 1 - 1 +
            // 0 = 0 and c gives 2 - 1 + 1 = 2, so neither is a move.
            if (from - leavingBefore[from] + arrivingBefore[r] != r) {
                changes.movedItems.emplace_back(oldPath, newPath);
                if (!same) changes.reloadedAfterMove.push_back(newPath);
            } else if (!same) {
                changes.reloadedItems.push_back(oldPath);
            }
        }
    }
    return changes;
}

}  // namespace uikit
