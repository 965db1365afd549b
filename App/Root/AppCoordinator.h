#pragma once

#include <memory>

#include "App/Root/AppCoordinatorController.h"
#include "App/Shell/Coordinator/CoordinatorKinds.h"
#include "platform/rx/DisposeBag.h"

// Runs one top-level flow at a time on the root navigation container (launch, sign-in, the main tab bar, the UI
// kit showcase), switching when its controller names the next one. A new flow replaces the container's whole
// stack, which releases the previous flow's screens. The first flow is the launch, unless the program asks for the
// showcase.
class AppCoordinator final : public NavigationCoordinator {
public:
    // The controller is made with the coordinator, so its set-up runs before any screen exists.
    static std::shared_ptr<AppCoordinator> create(const std::shared_ptr<uikit::UINavigationController>& container,
                                                  AppCoordinatorController::AppFlow firstFlow =
                                                      AppCoordinatorController::AppFlow::launch) {
        return std::shared_ptr<AppCoordinator>(new AppCoordinator(container, firstFlow));
    }
    ~AppCoordinator() override;

    void start() override;

    rx::DisposeBag bag;
    const std::shared_ptr<AppCoordinatorController> controller;

private:
    AppCoordinator(const std::shared_ptr<uikit::UINavigationController>& container,
                   AppCoordinatorController::AppFlow firstFlow)
        : NavigationCoordinator(container), controller(AppCoordinatorController::create()), firstFlow_(firstFlow) {}

    void startFlow(AppCoordinatorController::AppFlow flow);
    // A finished launch or sign-in flow leaves the container's child list.
    void childDidFinish(const std::weak_ptr<CoordinatorProtocol>& child);
    void startLaunch();
    void startAuth();
    void startMain();
    void startUIKit();

    const AppCoordinatorController::AppFlow firstFlow_;
};
