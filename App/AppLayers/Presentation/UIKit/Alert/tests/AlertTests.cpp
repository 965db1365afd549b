#include <gtest/gtest.h>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/TestDriver.h"
#include "platform/uikit/UIWindow.h"

namespace {

// The card's rows get their frames from the layout engine; until then a button is pressed through its actions,
// which honour its enabled state as a touch would.
void press(const std::shared_ptr<uikit::UIButton>& button) {
    if (button->isEnabled()) button->sendActions(uikit::UIControl::Event::touchUpInside);
}

using Result = VedraAlertController::ResultAction;
using Configuration = VedraAlertView::Configuration;

class AlertTest : public ::testing::Test {
protected:
    void SetUp() override {
        LocalizationService::shared()->replaceStrings(
            {{"common_cancel", "Отмена"}, {"common_ok", "Ок"}, {"common_yes", "да"}});
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }
    void TearDown() override { LocalizationService::shared()->replaceStrings({}); }

    std::shared_ptr<VedraAlertController> presented() const {
        return std::dynamic_pointer_cast<VedraAlertController>(root->presentedViewController());
    }
    std::vector<Result> follow(const rx::Observable<Result>& answers) {
        answers.subscribe([this](Result result) { results.push_back(result); }).disposed(bag);
        return results;
    }

    uikit::TestDriver driver;
    std::shared_ptr<uikit::UIWindow> window = std::make_shared<uikit::UIWindow>();
    std::shared_ptr<uikit::UIViewController> root = std::make_shared<uikit::UIViewController>();
    std::vector<Result> results;
    rx::DisposeBag bag;
};

TEST_F(AlertTest, CancelButtonClosesAtOnceAndAnswersCancel) {
    follow(VedraAlertController::show("Ошибка", "No pda id", std::nullopt, VedraAlertView::CancelButtonType::cancel(),
                                      true, true));
    driver.advance(std::chrono::milliseconds(300));
    const auto alert = presented();
    ASSERT_TRUE(alert);
    const auto& card = alert->alert();
    EXPECT_EQ(card->lblTitle()->text(), "Ошибка");
    EXPECT_EQ(card->lblSubTitle()->text(), "No pda id");
    ASSERT_EQ(card->buttonStack()->arrangedSubviews().size(), 1u);
    EXPECT_EQ(card->btnCancel()->title(uikit::UIControl::State::normal), "ОТМЕНА");
    EXPECT_EQ(card->btnCancel()->titleColor(uikit::UIControl::State::normal),
              UIConfig::shared().colors.grayscale.gray_828282);
    EXPECT_EQ(alert->view()->alpha(), 1);

    press(card->btnCancel());
    EXPECT_EQ(results, std::vector<Result>{Result::cancel});
    EXPECT_FALSE(root->presentedViewController());  // not animated: gone at once
}

TEST_F(AlertTest, BackgroundTapFadesOutAndAnswersNothing) {
    follow(VedraAlertController::show(std::nullopt, "text", std::nullopt, VedraAlertView::CancelButtonType::cancel(),
                                      true, true));
    driver.advance(std::chrono::milliseconds(300));
    const auto alert = presented();
    ASSERT_TRUE(alert);
    driver.tap(alert->btnCloseBg(), {5, 5});
    EXPECT_TRUE(root->presentedViewController());  // fading out
    driver.advance(std::chrono::milliseconds(300));
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_TRUE(results.empty());
}

TEST_F(AlertTest, WithoutDismissFlagsEveryTapAnswersAndTheAlertStays) {
    follow(VedraAlertController::show("t", std::nullopt, VedraAlertView::OkButtonType::ok(),
                                      VedraAlertView::CancelButtonType::custom("Later"), false, false));
    driver.advance(std::chrono::milliseconds(300));
    const auto alert = presented();
    ASSERT_TRUE(alert);
    EXPECT_FALSE(alert->btnCloseBg()->superview());
    const auto& card = alert->alert();
    EXPECT_EQ(card->btnCancel()->title(uikit::UIControl::State::normal), "Later");
    EXPECT_EQ(card->btnOk()->title(uikit::UIControl::State::normal), "ОК");
    EXPECT_EQ(card->buttonStack()->arrangedSubviews(),
              (std::vector<std::shared_ptr<uikit::UIView>>{card->btnCancel(), card->btnOk()}));

    press(card->btnOk());
    press(card->btnOk());
    press(card->btnCancel());
    EXPECT_EQ(results, (std::vector<Result>{Result::ok, Result::ok, Result::cancel}));
    EXPECT_EQ(presented(), alert);

    // Disabled buttons ignore taps.
    card->input.enableOkButton.accept(false);
    press(card->btnOk());
    EXPECT_EQ(results.size(), 3u);
}

TEST_F(AlertTest, TextRowsKeepTheirTopInsets) {
    struct Case {
        const char* name;
        std::optional<std::string> title;
        double subtitleTop;
        std::size_t rows;  // text rows and the button row
    };
    const Case cases[] = {
        {"subtitle only", std::nullopt, 20, 2},
        {"with a title", "Title", 14, 3},
        {"an empty title still counts", "", 14, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto card = VedraAlertView::create(Configuration{.title = c.title, .subTitle = "Message"});
        const auto& rows = card->mainStack()->arrangedSubviews();
        ASSERT_EQ(rows.size(), c.rows);
        const auto subtitleRow = card->lblSubTitle()->superview();
        ASSERT_TRUE(subtitleRow);
        EXPECT_EQ(card->rowInsets(*subtitleRow)->top, c.subtitleTop);
        EXPECT_EQ(card->rowInsets(*subtitleRow)->left, 25);
        EXPECT_EQ(rows.back()->subviews().front(), card->buttonStack());
        EXPECT_EQ(card->lblSubTitle()->font().fontName(),
                  UIConfig::shared().fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 17).fontName());
    }
}

TEST_F(AlertTest, WithoutARootControllerAnswersCancelOnce) {
    window->setRootViewController(nullptr);
    bool completed = false;
    VedraAlertController::show("t", "s", std::nullopt, VedraAlertView::CancelButtonType::cancel(), true, true)
        .subscribe([this](Result r) { results.push_back(r); }, nullptr, [&] { completed = true; })
        .disposed(bag);
    EXPECT_EQ(results, std::vector<Result>{Result::cancel});
    EXPECT_TRUE(completed);
}

TEST_F(AlertTest, PresentingFadesIn) {
    follow(VedraAlertController::show("t", std::nullopt, VedraAlertView::OkButtonType::yes(), std::nullopt, true, true));
    const auto alert = presented();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alert()->btnOk()->title(uikit::UIControl::State::normal), "ДА");
    EXPECT_EQ(alert->modalPresentationStyle(), uikit::UIViewController::ModalPresentationStyle::overFullScreen);
    EXPECT_EQ(alert->view()->backgroundColor(), uikit::UIColor(0, 0, 0, 0.5));
    driver.advance(std::chrono::milliseconds(300));
    EXPECT_EQ(alert->view()->alpha(), 1);
}

}  // namespace
