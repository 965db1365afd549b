/*
 * Turns the flow names sent by the controller into child coordinators running on the shared
 * navigation container. Launch and sign-in report back through `finish`: the child is removed and
 * the controller is asked for the next step, which returns here as another flow name. The main
 * tabs and the showcase are started with no such link back.
 */
#include "App/Root/AppCoordinator.h"

#include "App/AppLayers/Presentation/Modules/Auth/AuthCoordinator.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitCoordinator.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Root/LaunchCoordinator.h"
#include "App/Root/MainCoordinator.h"
#include "App/Shell/Coordinator/ChildCoordinators.h"
#include "platform/rx/Rx.h"
#include "platform/uikit/controllers/UITabBarController.h"

using AppFlow = AppCoordinatorController::AppFlow;

AppCoordinator::~AppCoordinator() {
    logRelease("AppCoordinator");
}

void AppCoordinator::start() {
    const auto weak = weakSelf<AppCoordinator>();
    controller->output.startFlow.asObservable()
        .subscribe([weak](AppFlow flow) {
            if (const auto self = weak.lock()) self->startFlow(flow);
        })
        .disposed(bag);
    // A publish relay replays nothing to late subscribers, so the first flow is sent only after
    // the subscription above; the other way round it would be lost.
    controller->output.startFlow.accept(firstFlow_);
}

void AppCoordinator::startFlow(AppFlow flow) {
    switch (flow) {
    case AppFlow::launch: return startLaunch();
    case AppFlow::auth: return startAuth();
    case AppFlow::main: return startMain();
    case AppFlow::uiKit: return startUIKit();
    }
}

void AppCoordinator::childDidFinish(const std::weak_ptr<CoordinatorProtocol>& child) {
    if (const auto finished = child.lock()) removeChildCoordinator(*container(), finished.get());
}

void AppCoordinator::startLaunch() {
    const auto launch = LaunchCoordinator::create(container());
    addChildCoordinator(*container(), launch);
    const auto weak = weakSelf<AppCoordinator>();
    // The handler lives in this coordinator's bag, so a strong capture would keep the finished
    // launch coordinator alive long after its flow.
    const std::weak_ptr<CoordinatorProtocol> child = launch;
    launch->output.finish.asObservable()
        .subscribe([weak, child](rx::Unit) {
            if (const auto self = weak.lock()) self->childDidFinish(child);
        })
        .disposed(bag);
    // Bound after the removal above, so with delivery in subscription order the old child is gone
    // before the next flow starts.
    launch->output.finish.asObservable().bind(controller->input.nextStep).disposed(bag);
    launch->start();
}

void AppCoordinator::startAuth() {
    const auto auth = AuthCoordinator::create(container());
    const auto weak = weakSelf<AppCoordinator>();
    const std::weak_ptr<CoordinatorProtocol> child = auth;
    auth->output.finish.asObservable()
        .subscribe([weak, child](rx::Unit) {
            if (const auto self = weak.lock()) self->childDidFinish(child);
        })
        .disposed(bag);
    auth->output.finish.asObservable().bind(controller->input.nextStep).disposed(bag);
    // Cancelling only pops back to the bottom screen: it neither removes the child nor asks for a
    // next flow.
    auth->output.cancel.asObservable()
        .subscribe([weak](rx::Unit) {
            if (const auto self = weak.lock()) self->container()->popToRootViewController(true);
        })
        .disposed(bag);
    auth->start();
}

void AppCoordinator::startMain() {
    const auto tabBar = uikit::UITabBarController::create();
    // `create` puts the coordinator in the tab bar's child list, so it outlives this local
    // pointer.
    const auto main = MainCoordinator::create(tabBar);
    container()->setViewControllers({tabBar}, true);
    main->start();
}

void AppCoordinator::startUIKit() {
    UIKitCoordinator::create(container())->showUIKit();
}
