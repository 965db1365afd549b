#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "App/Shell/Coordinator/CoordinatorProtocol.h"

namespace uikit {
class UIResponder;
}

// Every responder (window, navigation or tab bar controller, view controller) can hold child coordinators.
// The list owns them: a coordinator lives while it sits in the list of a live responder.
using ChildCoordinatorList = std::vector<std::shared_ptr<CoordinatorProtocol>>;

// Appends at the end, starting a list when the responder has none.
void addChildCoordinator(uikit::UIResponder& responder, std::shared_ptr<CoordinatorProtocol> coordinator);
// Removes every entry equal to `coordinator`, keeping the order of the rest; none given changes nothing.
void removeChildCoordinator(uikit::UIResponder& responder, const CoordinatorProtocol* coordinator);
// The responder's list; none when it has never held one.
std::optional<ChildCoordinatorList> childCoordinators(const uikit::UIResponder& responder);
