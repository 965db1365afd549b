/*
 * Replays a computed changeset on a table or a collection as one batch update, followed by a
 * separate reload for items that both moved and changed. Empty groups are skipped, so no change
 * without positions is issued.
 */
#include "platform/uikit/lists/SectionedAnimatedDataSource.h"

namespace uikit {

void applyChangeset(UITableView& tableView, const ListChangeset& changes, const AnimationConfiguration& animations) {
    // The lambda may capture by reference because performBatchUpdates runs it before returning.
    tableView.performBatchUpdates([&] {
        if (!changes.deletedSections.empty()) tableView.deleteSections(changes.deletedSections, animations.deleteAnimation);
        if (!changes.insertedSections.empty()) tableView.insertSections(changes.insertedSections, animations.insertAnimation);
        for (const auto& [from, to] : changes.movedSections) tableView.moveSection(from, to);
        if (!changes.deletedItems.empty()) tableView.deleteRows(changes.deletedItems, animations.deleteAnimation);
        if (!changes.insertedItems.empty()) tableView.insertRows(changes.insertedItems, animations.insertAnimation);
        // Moves take no animation of their own; the configuration covers only insertions,
        // deletions and reloads.
        for (const auto& [from, to] : changes.movedItems) tableView.moveRow(from, to);
        if (!changes.reloadedItems.empty()) tableView.reloadRows(changes.reloadedItems, animations.reloadAnimation);
    });
    // These paths name positions in the new list, so this must run after the batch has been
    // applied. For a row that went from {0, 2} to {0, 0} with new content, the batch moves it and
    // this call reloads {0, 0}.
    if (!changes.reloadedAfterMove.empty()) tableView.reloadRows(changes.reloadedAfterMove, animations.reloadAnimation);
}

void applyChangeset(UICollectionView& collectionView, const ListChangeset& changes) {
    collectionView.performBatchUpdates([&] {
        if (!changes.deletedSections.empty()) collectionView.deleteSections(changes.deletedSections);
        if (!changes.insertedSections.empty()) collectionView.insertSections(changes.insertedSections);
        for (const auto& [from, to] : changes.movedSections) collectionView.moveSection(from, to);
        if (!changes.deletedItems.empty()) collectionView.deleteItems(changes.deletedItems);
        if (!changes.insertedItems.empty()) collectionView.insertItems(changes.insertedItems);
        for (const auto& [from, to] : changes.movedItems) collectionView.moveItem(from, to);
        if (!changes.reloadedItems.empty()) collectionView.reloadItems(changes.reloadedItems);
    });
    // Kept out of the batch for the same reason as for tables: inside it, reload paths would be
    // read as old positions.
    if (!changes.reloadedAfterMove.empty()) collectionView.reloadItems(changes.reloadedAfterMove);
}

}  // namespace uikit
