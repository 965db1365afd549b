#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Resources/R.h"
#include "App/TestSupport/DrawingWithAppFonts.h"
#include "platform/render/testing/ScreenChecks.h"
#include "platform/render/testing/Screenshot.h"
#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/views/UIImageView.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/views/UIWindow.h"

// Kit views on a window of a phone's width, measured and drawn with the app's fonts by the Qt backend, on
// virtual time. The localised texts of the kit are Russian, as the demo back end sends them.
class KitTestCase : public ::testing::Test {
protected:
    static constexpr uikit::CGFloat screenWidth = 390;

    static void SetUpTestSuite() { startDrawingWithAppFonts(); }
    // Before the fixtures' members: views read their texts when they are made.
    KitTestCase() {
        LocalizationService::shared()->replaceStrings({{"common_cancel", "Отмена"},
                                                        {"common_ok", "ОК"},
                                                        {"products_card_countInput_title", "Укажите количество"},
                                                        {"sort_pickerView_done_button_title", "Готово"},
                                                        {"sort_pickerView_cancel_button_title", "Отмена"}});
    }
    void SetUp() override {
        savedScreen_ = uikit::UIScreen::main().bounds();
        savedScale_ = uikit::UIScreen::main().scale();
        uikit::UIScreen::main().setBounds({0, 0, screenWidth, 844});
        window->setBackgroundColor(uikit::UIColor::white());
        window->makeKeyAndVisible();
        render::testing::checkScreenAfterEachStep(driver);
    }
    void TearDown() override {
        driver.checkEndOfTest();
        LocalizationService::shared()->replaceStrings({});
        uikit::UIScreen::main().setBounds(savedScreen_);
        uikit::UIScreen::main().setScale(savedScale_);
    }
    // Lays the window out as the end of a run-loop turn does.
    void layout() { window->layoutIfNeeded(); }
    // The asset an image view shows, "none" without one: the state of a mark, which a picture of placeholder
    // artwork cannot tell.
    static std::string imageName(const uikit::UIImageView& view) {
        const auto& image = view.image();
        return image ? image->name() : "none";
    }

    uikit::TestDriver driver;
    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create(uikit::CGRect{0, 0, screenWidth, 844});

private:
    uikit::CGRect savedScreen_;
    uikit::CGFloat savedScale_ = 3;
};
