#pragma once

#include <memory>

#include "App/Root/AppCoordinatorController.h"
#include "App/Shell/Coordinator/CoordinatorKinds.h"

// The coordinator of the app's one window: makes the root navigation container, puts the app coordinator on it
// and makes it the window's root. The app coordinator starts with `firstFlow`.
class AppWindowCoordinator final : public WindowCoordinator {
public:
    using AppFlow = AppCoordinatorController::AppFlow;

    static std::shared_ptr<AppWindowCoordinator> create(const std::shared_ptr<uikit::UIWindow>& container,
                                                        AppFlow firstFlow = AppFlow::launch) {
        return std::shared_ptr<AppWindowCoordinator>(new AppWindowCoordinator(container, firstFlow));
    }
    ~AppWindowCoordinator() override;

    void start() override;

private:
    AppWindowCoordinator(const std::shared_ptr<uikit::UIWindow>& container, AppFlow firstFlow)
        : WindowCoordinator(container), firstFlow_(firstFlow) {}

    const AppFlow firstFlow_;
};
