#pragma once

#include <memory>

#include "App/Root/AppCoordinatorController.h"
#include "App/Shell/Coordinator/CoordinatorKinds.h"
#include "platform/rx/DisposeBag.h"

// Runs one top-level flow at a time on the root navigation container (launch, sign-in, the main tab bar, the UI
// kit showcase), switching when its controller names the next one. A new flow replaces the container's whole
// stack, which releases the previous flow's screens.
class AppCoordinator final : public NavigationCoordinator {
public:
    // The controller is made with the coordinator, so its set-up runs before any screen exists.
    static std::shared_ptr<AppCoordinator> create(const std::shared_ptr<uikit::UINavigationController>& container) {
        return std::shared_ptr<AppCoordinator>(new AppCoordinator(container));
    }
    ~AppCoordinator() override;

    void start() override;

    rx::DisposeBag bag;
    const std::shared_ptr<AppCoordinatorController> controller;

private:
    explicit AppCoordinator(const std::shared_ptr<uikit::UINavigationController>& container)
        : NavigationCoordinator(container), controller(AppCoordinatorController::create()) {}

    void startFlow(AppCoordinatorController::AppFlow flow);
    // A finished launch or sign-in flow leaves the container's child list.
    void childDidFinish(const std::weak_ptr<CoordinatorProtocol>& child);
    void startLaunch();
    void startAuth();
    void startMain();
    void startUIKit();
};
