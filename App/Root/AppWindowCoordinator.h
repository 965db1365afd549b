#pragma once

#include <memory>

#include "App/Shell/Coordinator/CoordinatorKinds.h"

// The coordinator of the app's one window: makes the root navigation container, puts the app coordinator on it
// and makes it the window's root.
class AppWindowCoordinator final : public WindowCoordinator {
public:
    static std::shared_ptr<AppWindowCoordinator> create(const std::shared_ptr<uikit::UIWindow>& container) {
        return std::shared_ptr<AppWindowCoordinator>(new AppWindowCoordinator(container));
    }
    ~AppWindowCoordinator() override;

    void start() override;

private:
    using WindowCoordinator::WindowCoordinator;
};
