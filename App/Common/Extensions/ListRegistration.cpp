/*
 * Stores the registered identifiers on each list view as an associated value, with separate keys
 * for tables and collections.
 */
#include "App/Common/Extensions/ListRegistration.h"

namespace {

// Association keys: private objects whose addresses are stable for the process.
const char kTableViewRegistrationAssociatedKey = 0;
const char kCollectionViewRegistrationAssociatedKey = 0;

// Answers a reference, not a copy, so what a caller inserts is still there on the next call.
std::set<std::string>& identifiersOf(uikit::UIResponder& view, const void* key) {
    return view.associatedValue<std::set<std::string>>(key, [] { return std::set<std::string>{}; });
}

}  // namespace

std::set<std::string>& registeredIdentifiers(uikit::UITableView& tableView) {
    return identifiersOf(tableView, &kTableViewRegistrationAssociatedKey);
}

std::set<std::string>& registeredIdentifiers(uikit::UICollectionView& collectionView) {
    return identifiersOf(collectionView, &kCollectionViewRegistrationAssociatedKey);
}
