#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/Launch/LaunchConfigurator.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/AppLayers/Presentation/UIKit/CustomView/CustomActivityView.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/views/UIWindow.h"

// The launch screen as the launch coordinator shows it: configured from the shared container, alone in the root
// navigation container of a key window, its `finish` counted.
struct LaunchWindow {
    explicit LaunchWindow(uikit::CGRect frame) : window(uikit::UIWindow::create(frame)) {
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }

    void open() {
        auto module = LaunchConfigurator::configure();
        screen = module.controller;
        module.module->moduleOutput().finish.asObservable().subscribe([this](rx::Unit) { ++finishes; }).disposed(bag);
        navigation->setViewControllers({module.controller}, false);
        navigation->setNavigationBarHidden(true, false);
    }

    // The overlay on the screen's root view, if any.
    std::shared_ptr<CustomActivityView> overlay() const {
        const auto shown = screen.lock();
        if (!shown) return nullptr;
        for (const auto& subview : shown->view()->subviews())
            if (auto found = std::dynamic_pointer_cast<CustomActivityView>(subview)) return found;
        return nullptr;
    }
    std::shared_ptr<VedraAlertController> alert() const {
        return std::dynamic_pointer_cast<VedraAlertController>(navigation->presentedViewController());
    }

    std::shared_ptr<uikit::UIWindow> window;
    std::shared_ptr<uikit::UINavigationController> navigation = uikit::UINavigationController::create();
    std::weak_ptr<uikit::UIViewController> screen;
    int finishes = 0;
    rx::DisposeBag bag;
};
