/*
 * Sets up what the promotion screen tests share: a window holding a navigation controller with a
 * plain screen at its bottom. The constructor changes two things outside the fixture, the
 * localised strings and the main screen's bounds; the destructor clears the strings and puts the
 * bounds back. A test pushes its own screen on navigation, then uses settle() and finishLoading()
 * to move time and layout on.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/TestSupport/AppContainerTest.h"
#include "App/TestSupport/DrawingWithAppFonts.h"
#include "platform/render/testing/Screenshot.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/views/UIWindow.h"

// The promotion screens in a phone-sized window, pushed from the catalogue, on the app's container with a fake
// network (pictures never arrive, so the placeholders show), the app's fonts and the demo back end's texts.
class PromotionScreenTestCase : public AppContainerTest {
protected:
    static constexpr uikit::CGFloat screenWidth = 390;
    static constexpr uikit::CGFloat screenHeight = 844;

    static void SetUpTestSuite() { startDrawingWithAppFonts(); }

    PromotionScreenTestCase() {
        LocalizationService::shared()->replaceStrings({{"common_error", "Ошибка"},
                                                       {"products_list_no_contract", "Выберите договор"},
                                                       {"promotion_PromotionList_title", "Акции"},
                                                       {"promotion_PromotionInfo_buttonCatalog_title", "Товары акции"}});
        // Must be read before the next line overwrites it, as the destructor restores this value.
        savedScreen_ = uikit::UIScreen::main().bounds();
        uikit::UIScreen::main().setBounds({0, 0, screenWidth, screenHeight});
        // The pushed screen's back button shows this title.
        previous->setTitle("Каталог");
        navigation->setNavigationBarHidden(true, false);
        navigation->pushViewController(previous, false);
        window->setSafeAreaInsets({47, 0, 34, 0});
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }
    ~PromotionScreenTestCase() override {
        LocalizationService::shared()->replaceStrings({});
        uikit::UIScreen::main().setBounds(savedScreen_);
    }

    // One millisecond runs what is due now without waiting for a delayed answer; the layout pass
    // then brings the views' frames up to date.
    void settle() {
        driver.advance(std::chrono::milliseconds(1));
        window->layoutIfNeeded();
    }
    // Lets the answers arrive and the fades end.
    void finishLoading() {
        // The answer has to arrive first, because the fades follow it. The delay is read at each
        // call, so a test that changes it still waits long enough.
        driver.advance(network->delay);
        driver.advance(std::chrono::milliseconds(400));
        settle();
    }

    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, screenWidth, screenHeight});
    std::shared_ptr<uikit::UINavigationController> navigation = uikit::UINavigationController::create();
    std::shared_ptr<uikit::UIViewController> previous = uikit::UIViewController::create();

private:
    uikit::CGRect savedScreen_;
};
