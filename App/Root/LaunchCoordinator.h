/*
 * Declares the coordinator for the launch step; its user subscribes to `output.finish` before
 * calling `start`, since the relay does not replay.
 */
#pragma once

#include <memory>

#include "App/Shell/Coordinator/CoordinatorKinds.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// Shows the launch screen; `finish` fires once the start-up data has loaded.
class LaunchCoordinator final : public NavigationCoordinator {
public:
    struct Output {
        rx::PublishRelay<rx::Unit> finish;
    };

    // Unlike `MainCoordinator::create`, this adds the coordinator to no child list; the caller
    // does that to keep it alive.
    static std::shared_ptr<LaunchCoordinator> create(const std::shared_ptr<uikit::UINavigationController>& container) {
        return std::shared_ptr<LaunchCoordinator>(new LaunchCoordinator(container));
    }
    ~LaunchCoordinator() override;

    void start() override;

    const Output output{};
    rx::DisposeBag bag;

private:
    using NavigationCoordinator::NavigationCoordinator;
    void showLaunch();
};
