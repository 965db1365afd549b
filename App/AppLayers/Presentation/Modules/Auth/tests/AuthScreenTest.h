#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Auth/tests/AuthFixture.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/Resources/R.h"
#include "App/TestSupport/AppContainerTest.h"
#include "platform/render/Backend.h"
#include "platform/render/testing/Screenshot.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/text/UIFont.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/views/UIWindow.h"
#include "server/store/RussianTexts.h"

// A sign-in screen on the app's container with a fake network, pushed into the root navigation container of a
// phone window of 390 × 844 points with the bar hidden, on virtual time. The start-up data load is scripted.
class AuthScreenTest : public AppContainerTest {
protected:
    static void SetUpTestSuite() {
        render::Backend::start();
        for (const auto& file : std::filesystem::directory_iterator(AppResources::fontsFolder()))
            uikit::UIFont::registerFont(file.path().stem().string(), file.path());
    }

    AuthScreenTest() {
        DependencyProvider::shared().container().add<StartDataFetcher>([this](di::Resolver&) { return startData; });
        savedScreen_ = uikit::UIScreen::main().bounds();
        uikit::UIScreen::main().setBounds({0, 0, 390, 844});
        window->setSafeAreaInsets({47, 0, 34, 0});
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        navigation->setNavigationBarHidden(true, false);
    }
    ~AuthScreenTest() override {
        LocalizationService::shared()->replaceStrings({});
        uikit::UIScreen::main().setBounds(savedScreen_);
    }

    // Settings held as the demo back end sends them: its texts and its password rule.
    static void useAppTexts() {
        corvel::GlobalSetting settings = FakeSettingsService::rules();
        for (const auto& [key, text] : loopback::russianTexts()) settings.uiMessages.emplace(key, text);
        resolve<GlobalSettingsService>()->settingsRelay.accept(settings);
    }

    std::shared_ptr<VedraAlertController> alert() const {
        return std::dynamic_pointer_cast<VedraAlertController>(navigation->presentedViewController());
    }
    // Waits out the alert's fade and taps one of its buttons.
    void answerAlert(VedraAlertController::ResultAction action) {
        driver.advance(std::chrono::milliseconds(300));
        ASSERT_TRUE(alert());
        const auto& card = alert()->alert();
        driver.tap(action == VedraAlertController::ResultAction::ok ? card->btnOk() : card->btnCancel());
        driver.advance(std::chrono::milliseconds(300));
    }

    std::shared_ptr<ScriptedStartData> startData = ScriptedStartData::create();
    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, 390, 844});
    std::shared_ptr<uikit::UINavigationController> navigation = uikit::UINavigationController::create();

private:
    uikit::CGRect savedScreen_;
};
