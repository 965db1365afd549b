#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/AppLayers/Presentation/UIKit/CustomView/CustomActivityView.h"
#include "App/TestSupport/AppContainerTest.h"
#include "App/TestSupport/DrawingWithAppFonts.h"
#include "platform/render/testing/Screenshot.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/views/UIWindow.h"
#include "server/store/RussianTexts.h"

// The catalogue's screens in a phone-sized window under a navigation stack whose root stands for the previous
// screen, with the app's container on a fake network, the app's fonts and the demo back end's Russian texts.
class CatalogScreenTestCase : public AppContainerTest {
protected:
    static constexpr uikit::CGFloat screenWidth = 390;
    static constexpr uikit::CGFloat screenHeight = 844;

    static void SetUpTestSuite() { startDrawingWithAppFonts(); }

    CatalogScreenTestCase() {
        useRussianTexts();
        savedScreen_ = uikit::UIScreen::main().bounds();
        uikit::UIScreen::main().setBounds({0, 0, screenWidth, screenHeight});
        previous->setTitle("Каталог");
        navigation->setNavigationBarHidden(true, false);
        navigation->pushViewController(previous, false);
        window->setSafeAreaInsets({47, 0, 34, 0});
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }
    ~CatalogScreenTestCase() override {
        LocalizationService::shared()->replaceStrings({});
        uikit::UIScreen::main().setBounds(savedScreen_);
    }

    static void useRussianTexts() {
        std::map<std::string, std::string> texts;
        for (const auto& [key, text] : loopback::russianTexts()) texts.emplace(key, text);
        LocalizationService::shared()->replaceStrings(texts);
    }
    void push(const std::shared_ptr<uikit::UIViewController>& controller) {
        navigation->pushViewController(controller, false);
        settle();
    }
    // Runs the run loop's turns due by now, with their layout and commits.
    void settle() {
        driver.advance(std::chrono::milliseconds(1));
        window->layoutIfNeeded();
    }
    // Answers, animations and layout until `duration` has passed.
    void run(platform::Duration duration) {
        driver.advance(duration);
        window->layoutIfNeeded();
        settle();
    }
    std::shared_ptr<VedraAlertController> shownAlert() const {
        return std::dynamic_pointer_cast<VedraAlertController>(navigation->presentedViewController());
    }

    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, screenWidth, screenHeight});
    std::shared_ptr<uikit::UINavigationController> navigation = uikit::UINavigationController::create();
    std::shared_ptr<uikit::UIViewController> previous = uikit::UIViewController::create();

private:
    uikit::CGRect savedScreen_;
};
