#include "App/Common/Extensions/ListRegistration.h"

#include <any>

namespace {

// Association keys: private objects whose addresses are stable for the process.
const char kTableViewRegistrationAssociatedKey = 0;
const char kCollectionViewRegistrationAssociatedKey = 0;

std::set<std::string>& identifiersOf(uikit::UIResponder& view, const void* key) {
    auto* value = view.associatedValue(key);
    if (!value || !std::any_cast<std::set<std::string>>(value)) {
        view.setAssociatedValue(key, std::set<std::string>{});
        value = view.associatedValue(key);
    }
    return *std::any_cast<std::set<std::string>>(value);
}

}  // namespace

std::set<std::string>& registeredIdentifiers(uikit::UITableView& tableView) {
    return identifiersOf(tableView, &kTableViewRegistrationAssociatedKey);
}

std::set<std::string>& registeredIdentifiers(uikit::UICollectionView& collectionView) {
    return identifiersOf(collectionView, &kCollectionViewRegistrationAssociatedKey);
}
