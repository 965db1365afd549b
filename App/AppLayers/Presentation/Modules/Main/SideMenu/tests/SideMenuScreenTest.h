/*
 * Sets up a test in which a pushed screen is laid out as on a phone. The constructor changes the
 * shared texts and the main screen's bounds and puts the navigation controller into the window;
 * the destructor undoes the shared changes. A test pushes its screen and calls settle after each
 * action, so that due work and layout are done before it checks anything.
 */
#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/tests/SideMenuFixture.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/TestSupport/DrawingWithAppFonts.h"
#include "platform/render/testing/Screenshot.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/views/UIWindow.h"
#include "server/store/RussianTexts.h"

// The side menu's screens in a phone-sized window, pushed over a screen that stands for the (untitled) menu, with the app's
// fonts and the Russian texts the demo back end sends.
class SideMenuScreenTest : public SideMenuTest {
protected:
    static constexpr uikit::CGFloat screenWidth = 390;
    static constexpr uikit::CGFloat screenHeight = 844;

    static void SetUpTestSuite() { startDrawingWithAppFonts(); }

    SideMenuScreenTest() {
        std::map<std::string, std::string> texts;
        for (const auto& [key, text] : loopback::russianTexts()) texts.emplace(key, text);
        LocalizationService::shared()->replaceStrings(texts);
        // Saved before the change, or the destructor would have nothing to put back.
        savedScreen_ = uikit::UIScreen::main().bounds();
        uikit::UIScreen::main().setBounds({0, 0, screenWidth, screenHeight});
        navigation->setNavigationBarHidden(true, false);
        // Pushed before the window is shown, so a screen pushed later has one beneath it to go
        // back to.
        navigation->pushViewController(previous, false);
        window->setSafeAreaInsets({47, 0, 34, 0});
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }
    ~SideMenuScreenTest() override {
        // The text service is shared between tests; its replaced strings go back to none, not to
        // what was set before this test.
        LocalizationService::shared()->replaceStrings({});
        uikit::UIScreen::main().setBounds(savedScreen_);
    }

    void push(const std::shared_ptr<uikit::UIViewController>& controller) {
        navigation->pushViewController(controller, false);
        settle();
    }
    // Runs what is due by now and `time` more, with layout and commits.
    void settle(std::chrono::milliseconds time = std::chrono::milliseconds(1)) {
        driver.advance(time);
        // Layout comes after the advance, so it takes in what the due work changed.
        window->layoutIfNeeded();
    }
    // Null when nothing is presented, and also when the presented controller is of another type.
    std::shared_ptr<VedraAlertController> shownAlert() const {
        return std::dynamic_pointer_cast<VedraAlertController>(navigation->presentedViewController());
    }

    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, screenWidth, screenHeight});
    std::shared_ptr<uikit::UINavigationController> navigation = uikit::UINavigationController::create();
    std::shared_ptr<uikit::UIViewController> previous = uikit::UIViewController::create();

private:
    uikit::CGRect savedScreen_;
};
