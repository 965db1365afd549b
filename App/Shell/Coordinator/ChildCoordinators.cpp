#include "App/Shell/Coordinator/ChildCoordinators.h"

#include <algorithm>
#include <any>

#include "platform/uikit/input/UIResponder.h"

namespace {

// The association key: the address of a private object, stable for the process.
const char kChildCoordinatorsKey = 0;

ChildCoordinatorList& listOf(uikit::UIResponder& responder) {
    return responder.associatedValue<ChildCoordinatorList>(&kChildCoordinatorsKey, [] { return ChildCoordinatorList{}; });
}

}  // namespace

void addChildCoordinator(uikit::UIResponder& responder, std::shared_ptr<CoordinatorProtocol> coordinator) {
    listOf(responder).push_back(std::move(coordinator));
}

void removeChildCoordinator(uikit::UIResponder& responder, const CoordinatorProtocol* coordinator) {
    if (!coordinator) return;
    auto& list = listOf(responder);
    // Moved out first: releasing a coordinator may run code that reads this list again.
    ChildCoordinatorList removed;
    auto kept = std::stable_partition(list.begin(), list.end(),
                                      [&](const auto& child) { return !child->isEqual(*coordinator); });
    std::move(kept, list.end(), std::back_inserter(removed));
    list.erase(kept, list.end());
}

std::optional<ChildCoordinatorList> childCoordinators(const uikit::UIResponder& responder) {
    const auto* value = responder.associatedValue(&kChildCoordinatorsKey);
    if (!value) return std::nullopt;
    if (const auto* list = std::any_cast<ChildCoordinatorList>(value)) return *list;
    return std::nullopt;
}
