#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "App/TestSupport/AppContainerTest.h"
#include "App/TestSupport/DrawingWithAppFonts.h"
#include "platform/render/testing/Screenshot.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/views/UIWindow.h"

// The showcase's screens in a phone-sized window, under a navigation stack with the bar hidden as the app keeps
// it, whose root stands for the showcase root; the app's container on a fake network and the app's fonts.
class ShowcaseScreenTestCase : public AppContainerTest {
protected:
    static constexpr uikit::CGFloat screenWidth = 390;
    static constexpr uikit::CGFloat screenHeight = 844;

    static void SetUpTestSuite() { startDrawingWithAppFonts(); }

    ShowcaseScreenTestCase() {
        savedScreen_ = uikit::UIScreen::main().bounds();
        uikit::UIScreen::main().setBounds({0, 0, screenWidth, screenHeight});
        navigation->setNavigationBarHidden(true, false);
        navigation->pushViewController(root, false);
        window->setSafeAreaInsets({47, 0, 34, 0});
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }
    ~ShowcaseScreenTestCase() override { uikit::UIScreen::main().setBounds(savedScreen_); }

    // Pushes a configured demo without animation and answers its controller, laid out.
    template <class Module>
    auto push(const Module& module) {
        navigation->pushViewController(module.controller, false);
        settle();
        return module.controller;
    }
    // Pops the top screen, animated as the back button does, and lets the animation end.
    void popAnimated() {
        navigation->popViewController(true);
        driver.advance(std::chrono::milliseconds(600));
        settle();
    }
    // Runs the run loop's turns due by now, with their layout and commits.
    void settle() {
        driver.advance(std::chrono::milliseconds(1));
        window->layoutIfNeeded();
    }

    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, screenWidth, screenHeight});
    std::shared_ptr<uikit::UINavigationController> navigation = uikit::UINavigationController::create();
    std::shared_ptr<uikit::UIViewController> root = uikit::UIViewController::create();

private:
    uikit::CGRect savedScreen_;
};
