/*
 * Renders typical alerts over a white root and checks the whole window against named screenshots.
 * The fixture pins down what the picture depends on: screen size, safe area, fonts, button strings
 * and a fade that has ended. Each test shows one alert through show() and then takes its picture.
 */
#include <gtest/gtest.h>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/TestSupport/DrawingWithAppFonts.h"
#include "platform/render/testing/ScreenChecks.h"
#include "platform/render/testing/Screenshot.h"
#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/views/UIWindow.h"

namespace {

using Ok = VedraAlertView::OkButtonType;
using Cancel = VedraAlertView::CancelButtonType;

// Alerts over a white screen on a phone of 390 × 844 points, drawn with the app's fonts.
class AlertScreenshotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { startDrawingWithAppFonts(); }
    void SetUp() override {
        // The screen and the strings are shared by the whole process, so TearDown() puts these
        // bounds back and empties the strings for the tests that follow.
        savedScreen_ = uikit::UIScreen::main().bounds();
        uikit::UIScreen::main().setBounds({0, 0, 390, 844});
        LocalizationService::shared()->replaceStrings(
            {{"common_cancel", "Отмена"}, {"common_ok", "Ок"}, {"common_yes", "Да"}});
        window->setSafeAreaInsets({47, 0, 34, 0});
        root->view()->setBackgroundColor(uikit::UIColor::white());
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        render::testing::checkScreenAfterEachStep(driver);
    }
    void TearDown() override {
        driver.checkEndOfTest();
        LocalizationService::shared()->replaceStrings({});
        uikit::UIScreen::main().setBounds(savedScreen_);
    }
    // Shows the alert and lets its fade-in finish.
    void show(std::optional<std::string> title, std::optional<std::string> message, std::optional<Ok> ok,
              std::optional<Cancel> cancel) {
        // Fields not named here keep their defaults: left alignment, fill width, and closing by
        // both the buttons and the background.
        VedraAlertController::showIgnoringResult({.title = std::move(title),
                                                  .subTitle = std::move(message),
                                                  .buttonOk = ok,
                                                  .buttonCancel = cancel});
        // The fade takes 0.3 seconds, so after 300 milliseconds the picture shows the alert at
        // full opacity.
        driver.advance(std::chrono::milliseconds(300));
        // A failed ASSERT leaves just this helper, not the calling test, which would go on to its
        // screenshot.
        ASSERT_TRUE(root->presentedViewController());
    }

    uikit::TestDriver driver;
    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create(uikit::CGRect{0, 0, 390, 844});
    std::shared_ptr<uikit::UIViewController> root = uikit::UIViewController::create();
    rx::DisposeBag bag;

private:
    uikit::CGRect savedScreen_;
};

TEST_F(AlertScreenshotTest, ErrorAlertWithOneButton) {
    show("Ошибка", "Не удалось загрузить каталог. Проверьте подключение к интернету и попробуйте ещё раз.",
         std::nullopt, Cancel::cancel());
    EXPECT_SCREENSHOT(*window, "alert-error");
    // The same alert is drawn again at scale 3, which needs a reference of its own.
    EXPECT_SCREENSHOT(*window, "alert-error@3x", 3);
}

TEST_F(AlertScreenshotTest, ConfirmationWithTwoButtons) {
    show("Удалить товар из корзины?", "Щебень гранитный фракции 5–20 мм, 12,5 т", Ok::yes(), Cancel::cancel());
    EXPECT_SCREENSHOT(*window, "alert-confirmation");
}

TEST_F(AlertScreenshotTest, MessageWithoutTitle) {
    // With no title the message is the first row, so it takes the 20-point top inset instead of
    // 14.
    show(std::nullopt, "Спасибо за оценку!", Ok::ok(), std::nullopt);
    EXPECT_SCREENSHOT(*window, "alert-message");
}

}  // namespace
