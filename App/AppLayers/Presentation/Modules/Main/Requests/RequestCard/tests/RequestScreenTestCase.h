#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/AppLayers/Presentation/UIKit/CustomView/CustomActivityView.h"
#include "App/Resources/R.h"
#include "App/TestSupport/AppContainerTest.h"
#include "platform/render/Backend.h"
#include "platform/render/testing/Screenshot.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/text/UIFont.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/views/UIWindow.h"
#include "server/store/RussianTexts.h"

// The request card and the screens it opens, in a phone-sized window under a navigation stack whose root
// stands for the request list, with the app's container on a fake network, the app's fonts and the Russian
// texts the demo back end sends.
class RequestScreenTestCase : public AppContainerTest {
protected:
    static constexpr uikit::CGFloat screenWidth = 390;
    static constexpr uikit::CGFloat screenHeight = 844;

    static void SetUpTestSuite() {
        render::Backend::start();
        for (const auto& file : std::filesystem::directory_iterator(AppResources::fontsFolder()))
            uikit::UIFont::registerFont(file.path().stem().string(), file.path());
    }
    RequestScreenTestCase() {
        std::map<std::string, std::string> texts;
        for (const auto& [key, text] : loopback::russianTexts()) texts.emplace(key, text);
        LocalizationService::shared()->replaceStrings(texts);
        savedScreen_ = uikit::UIScreen::main().bounds();
        uikit::UIScreen::main().setBounds({0, 0, screenWidth, screenHeight});
        previous->setTitle("Заявки");
        navigation->setNavigationBarHidden(true, false);
        navigation->pushViewController(previous, false);
        window->setSafeAreaInsets({47, 0, 34, 0});
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }
    ~RequestScreenTestCase() override {
        LocalizationService::shared()->replaceStrings({});
        uikit::UIScreen::main().setBounds(savedScreen_);
    }

    // Runs the run loop's turns due by now, with their layout and commits.
    void settle(std::chrono::milliseconds time = std::chrono::milliseconds(1)) {
        driver.advance(time);
        window->layoutIfNeeded();
    }
    std::shared_ptr<VedraAlertController> shownAlert() const {
        return std::dynamic_pointer_cast<VedraAlertController>(navigation->presentedViewController());
    }
    static bool overlayShown(const uikit::UIView& root) {
        for (const auto& subview : root.subviews())
            if (std::dynamic_pointer_cast<CustomActivityView>(subview)) return true;
        return false;
    }

    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, screenWidth, screenHeight});
    std::shared_ptr<uikit::UINavigationController> navigation = uikit::UINavigationController::create();
    std::shared_ptr<uikit::UIViewController> previous = uikit::UIViewController::create();

private:
    uikit::CGRect savedScreen_;
};
