#include <gtest/gtest.h>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/ConstraintMaker.h"
#include "platform/uikit/TestDriver.h"
#include "platform/uikit/UIWindow.h"

namespace {

// The buttons take their widths from their measured titles, which these tests do not measure: a button is
// pressed through its actions, which honour its enabled state as a touch would.
void press(const std::shared_ptr<uikit::UIButton>& button) {
    if (button->isEnabled()) button->sendActions(uikit::UIControl::Event::touchUpInside);
}

using Result = VedraAlertController::ResultAction;
using Configuration = VedraAlertView::Configuration;
using uikit::CGRect;
using uikit::ConstraintMaker;

// Stands in for text measurement: the view holds `size` as it would hold the intrinsic size of its text.
void measured(const std::shared_ptr<uikit::UIView>& view, uikit::CGSize size) {
    view->makeConstraints([&](ConstraintMaker& make) {
        make.width().lessThanOrEqualTo(size.width).priority(uikit::UILayoutPriorityDefaultLow);
        make.width().greaterThanOrEqualTo(size.width).priority(uikit::UILayoutPriorityDefaultHigh);
        make.height().lessThanOrEqualTo(size.height).priority(uikit::UILayoutPriorityDefaultLow);
        make.height().greaterThanOrEqualTo(size.height).priority(uikit::UILayoutPriorityDefaultHigh);
    });
}

// A frame in the card's coordinates.
std::string inCard(const std::shared_ptr<uikit::UIView>& view, const VedraAlertView& card) {
    return uikit::toString(view->convert(view->bounds(), &card));
}

std::string rect(double x, double y, double width, double height) { return uikit::toString(CGRect{x, y, width, height}); }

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
    std::shared_ptr<uikit::UIWindow> window = std::make_shared<uikit::UIWindow>(CGRect{0, 0, 375, 667});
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
        uikit::CGSize titleSize;
        std::string subtitleFrame;
        std::size_t rows;  // text rows and the button row
    };
    const Case cases[] = {
        {"subtitle only", std::nullopt, {}, rect(25, 20, 250, 40), 2},
        {"with a title", "Title", {100, 23}, rect(25, 57, 250, 40), 3},
        {"an empty title still counts", "", {0, 0}, rect(25, 34, 250, 40), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto card = VedraAlertView::create(Configuration{.title = c.title, .subTitle = "Message"});
        ASSERT_EQ(card->mainStack()->arrangedSubviews().size(), c.rows);
        EXPECT_EQ(card->mainStack()->arrangedSubviews().back()->subviews().front(), card->buttonStack());
        const auto screen = std::make_shared<uikit::UIView>(CGRect{0, 0, 300, 600});
        screen->addSubview(card);
        card->makeConstraints([](ConstraintMaker& make) { make.top().left().right().equalToSuperview(); });
        if (c.title) measured(card->lblTitle(), c.titleSize);
        measured(card->lblSubTitle(), {200, 40});
        screen->layoutIfNeeded();
        EXPECT_EQ(inCard(card->lblSubTitle(), *card), c.subtitleFrame);
        EXPECT_EQ(card->frame().size.height, card->lblSubTitle()->frame().size.height + (c.title ? 34 : 20) +
                                                 c.titleSize.height)
            << "an empty button row";
        EXPECT_EQ(card->lblSubTitle()->font().fontName(),
                  UIConfig::shared().fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 17).fontName());
    }
}

TEST_F(AlertTest, CardLayoutInBothWidthModes) {
    struct Case {
        const char* name;
        VedraAlertView::ContentWidthMode mode;
        std::string card, title, subtitle, cancel, ok;
    };
    const Case cases[] = {
        {"fill: 20 points from the sides", VedraAlertView::ContentWidthMode::fill, rect(20, 260, 335, 147),
         rect(25, 20, 285, 23), rect(25, 57, 285, 40), rect(184, 97, 70, 50), rect(270, 97, 40, 50)},
        {"fit: as wide as the widest text", VedraAlertView::ContentWidthMode::fit, rect(35, 260, 305, 147),
         rect(25, 20, 255, 23), rect(25, 57, 255, 40), rect(154, 97, 70, 50), rect(240, 97, 40, 50)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto alert = VedraAlertController::create({.title = "Title",
                                                         .subTitle = "Message",
                                                         .buttonOk = VedraAlertView::OkButtonType::ok(),
                                                         .buttonCancel = VedraAlertView::CancelButtonType::cancel(),
                                                         .contentWidthMode = c.mode});
        const auto& card = alert->alert();
        measured(card->lblTitle(), {200, 23});
        measured(card->lblSubTitle(), {255, 40});
        measured(card->btnCancel(), {70, 20});
        measured(card->btnOk(), {40, 20});
        root->present(alert, false);
        window->layoutIfNeeded();
        EXPECT_EQ(uikit::toString(card->frame()), c.card);
        EXPECT_EQ(inCard(card->lblTitle(), *card), c.title);
        EXPECT_EQ(inCard(card->lblSubTitle(), *card), c.subtitle);
        EXPECT_EQ(inCard(card->btnCancel(), *card), c.cancel);
        EXPECT_EQ(inCard(card->btnOk(), *card), c.ok);
        EXPECT_EQ(uikit::toString(alert->btnCloseBg()->frame()), rect(0, 0, 375, 667));
        root->dismiss(false);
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
