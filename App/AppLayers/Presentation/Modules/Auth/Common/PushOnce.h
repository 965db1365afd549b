#pragma once

#include <memory>

#include "platform/uikit/controllers/UINavigationController.h"

// Whether `step` is still the top of `navigation`: a step's output that arrives again after it has pushed its
// follower (a second tap on next) must not push another one.
inline bool isTopStep(const uikit::UINavigationController& navigation, const std::weak_ptr<uikit::UIViewController>& step) {
    const auto top = navigation.topViewController();
    return top && top == step.lock();
}
