/*
 * Prepares the shared ground for the profile tab's screen tests: the constructor feeds texts and
 * the country code RU into the services and sizes the screen before a derived fixture opens
 * anything. From there a test scripts the account with answerAccount(), opens its screen, lets
 * time pass with settle() and reads or answers alerts. The main screen's bounds and the localized
 * strings are shared by the whole process, so the destructor resets both.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "App/AppLayers/Domain/Services/Country/CountryService.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/AppLayers/Presentation/UIKit/CustomView/CustomActivityView.h"
#include "App/TestSupport/AppContainerTest.h"
#include "App/TestSupport/DrawingWithAppFonts.h"
#include "Corvel/Account/Account.h"
#include "Halden/Route.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/views/UIWindow.h"
#include "server/store/RussianTexts.h"

// The profile tab's screens on the app's container with a fake network, in a phone window of 390 × 844 points
// under a navigation stack with its bar hidden, with the app's fonts and the demo back end's Russian texts.
class ProfileTabTest : public AppContainerTest {
protected:
    // Runs once for each fixture class, before its first test.
    static void SetUpTestSuite() { startDrawingWithAppFonts(); }

    ProfileTabTest() {
        corvel::GlobalSetting settings;
        for (const auto& [key, text] : loopback::russianTexts()) settings.uiMessages.emplace(key, text);
        resolve<GlobalSettingsService>()->settingsRelay.accept(settings);
        resolve<CountryService>()->countryResponce.accept(corvel::CountryCodeResponce{"RU"});
        savedScreen_ = uikit::UIScreen::main().bounds();
        uikit::UIScreen::main().setBounds({0, 0, 390, 844});
        window->setSafeAreaInsets({47, 0, 34, 0});
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        navigation->setNavigationBarHidden(true, false);
    }
    ~ProfileTabTest() override {
        LocalizationService::shared()->replaceStrings({});
        uikit::UIScreen::main().setBounds(savedScreen_);
    }

    static corvel::Account demoAccount() {
        return {.login = "79001234567",
                .email = "demo@vedra.example",
                .firstName = "Иван",
                .lastName = "Петров",
                .patronymic = "Сергеевич",
                .region = corvel::Region{.id = "reg-msk", .title = "Москва"},
                .isTester = std::nullopt};
    }
    // Only scripts the reply; the account loads when a screen asks for it, so this comes before
    // the screen is opened.
    void answerAccount(const corvel::Account& account = demoAccount()) {
        network->answer(halden::Operation::getAccountData, account.toJson());
    }

    // Runs the turns due within `time`, with their layout.
    void settle(std::chrono::milliseconds time = std::chrono::milliseconds(500)) {
        driver.advance(time);
        // Layout follows the turns, so frames read after settle() reflect what those turns
        // changed.
        window->layoutIfNeeded();
    }
    // Null when nothing is presented, and also when the presented controller is of another type.
    std::shared_ptr<VedraAlertController> alert() const {
        return std::dynamic_pointer_cast<VedraAlertController>(navigation->presentedViewController());
    }
    // Settles before the lookup, so it may directly follow the tap that raises the alert, and
    // again after the answer. A failed assertion leaves this helper alone: the calling test goes
    // on.
    void answerAlert(VedraAlertController::ResultAction action) {
        settle(std::chrono::milliseconds(300));
        ASSERT_TRUE(alert());
        const auto& card = alert()->alert();
        driver.tap(action == VedraAlertController::ResultAction::ok ? card->btnOk() : card->btnCancel());
        settle(std::chrono::milliseconds(300));
    }
    template <class Controller>
    std::shared_ptr<Controller> top() {
        settle();
        return std::dynamic_pointer_cast<Controller>(navigation->topViewController());
    }

    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, 390, 844});
    std::shared_ptr<uikit::UINavigationController> navigation = uikit::UINavigationController::create();

private:
    uikit::CGRect savedScreen_;
};
