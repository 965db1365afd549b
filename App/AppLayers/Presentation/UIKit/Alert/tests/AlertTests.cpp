/*
 * Drives alerts from outside: a driver advances time and taps, and the tests look at what the root
 * presents, which answers arrived and where the parts of the card lie. A fake text measurer makes
 * text sizes simple arithmetic, so expected frames can be worked out by hand. Answers gather in
 * `results` through follow(), and the loops that collect answers clear it between cases. Time
 * moves only through the driver, so a fade is over after an explicit 300 milliseconds.
 */
#include <gtest/gtest.h>

#include <functional>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/render/Backend.h"
#include "platform/render/testing/ScreenChecks.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/input/Escape.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/testing/FakeTextMeasurer.h"
#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/views/UIWindow.h"

namespace {

using Result = VedraAlertController::ResultAction;
using Configuration = VedraAlertView::Configuration;
using uikit::CGRect;
using uikit::ConstraintMaker;

// A frame in the card's coordinates.
std::string inCard(const std::shared_ptr<uikit::UIView>& view, const VedraAlertView& card) {
    // The frame is converted because a label or button sits inside nested rows, and its own frame
    // would be relative to its row.
    return uikit::toString(view->convert(view->bounds(), &card));
}

// Expected frames go through the same toString() as the measured ones, so the number format is the
// same on both sides.
std::string rect(double x, double y, double width, double height) { return uikit::toString(CGRect{x, y, width, height}); }

class AlertTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { render::Backend::start(); }
    void SetUp() override {
        // None of these values is all capitals, so the "ОТМЕНА", "ОК" and "ДА" expected below show
        // that the card does the conversion.
        LocalizationService::shared()->replaceStrings(
            {{"common_cancel", "Отмена"}, {"common_ok", "Ок"}, {"common_yes", "да"}});
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        render::testing::checkScreenAfterEachStep(driver);
    }
    void TearDown() override {
        driver.checkEndOfTest();
        LocalizationService::shared()->replaceStrings({});
    }

    // Null when nothing is presented and also when the presented controller is not an alert. It
    // looks one level above the root, so an alert on top of another has to be reached through the
    // first.
    std::shared_ptr<VedraAlertController> presented() const {
        return std::dynamic_pointer_cast<VedraAlertController>(root->presentedViewController());
    }
    // Subscribing is what presents the alert, so this call also shows it. The returned vector is a
    // copy made now; later answers arrive in `results` alone.
    std::vector<Result> follow(const rx::Observable<Result>& answers) {
        answers.subscribe([this](Result result) { results.push_back(result); }).disposed(bag);
        return results;
    }

    // Each character is half its font size wide and each line its font size high.
    uikit::ScopedTextMeasurer measurer{uikit::FakeTextMeasurer::create()};
    uikit::TestDriver driver;
    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create(CGRect{0, 0, 375, 667});
    std::shared_ptr<uikit::UIViewController> root = uikit::UIViewController::create();
    std::vector<Result> results;
    // Declared after `results`, so it is destroyed first and ends the subscriptions that write
    // into that vector.
    rx::DisposeBag bag;
};

TEST_F(AlertTest, CancelButtonClosesAtOnceAndAnswersCancel) {
    follow(VedraAlertController::show("Ошибка", "No pda id", std::nullopt, VedraAlertView::CancelButtonType::cancel(),
                                      true, true));
    // Exactly the length of the fade-in, so the alert is fully opaque when it is checked and
    // tapped.
    driver.advance(std::chrono::milliseconds(300));
    const auto alert = presented();
    ASSERT_TRUE(alert);
    const auto& card = alert->alert();
    EXPECT_EQ(card->lblTitle()->text(), "Ошибка");
    EXPECT_EQ(card->lblSubTitle()->text(), "No pda id");
    // The ok button was left out, so cancel is the row's single entry.
    ASSERT_EQ(card->buttonStack()->arrangedSubviews().size(), 1u);
    EXPECT_EQ(card->btnCancel()->title(uikit::UIControl::State::normal), "ОТМЕНА");
    EXPECT_EQ(card->btnCancel()->titleColor(uikit::UIControl::State::normal),
              UIConfig::shared().colors.grayscale.gray_828282);
    EXPECT_EQ(alert->view()->alpha(), 1);

    driver.tap(card->btnCancel());
    EXPECT_EQ(results, std::vector<Result>{Result::cancel});
    EXPECT_FALSE(root->presentedViewController());  // not animated: gone at once
}

TEST_F(AlertTest, BackgroundTapFadesOutAndAnswersNothing) {
    follow(VedraAlertController::show(std::nullopt, "text", std::nullopt, VedraAlertView::CancelButtonType::cancel(),
                                      true, true));
    driver.advance(std::chrono::milliseconds(300));
    const auto alert = presented();
    ASSERT_TRUE(alert);
    // The card keeps 20 points from the sides, so a tap at {5, 5} lands on the background button.
    driver.tap(alert->btnCloseBg(), {5, 5});
    EXPECT_TRUE(root->presentedViewController());  // fading out
    driver.advance(std::chrono::milliseconds(300));
    EXPECT_FALSE(root->presentedViewController());
    // Closing by the background fires neither of the card's relays, so the caller hears nothing.
    EXPECT_TRUE(results.empty());
}

TEST_F(AlertTest, WithoutDismissFlagsEveryTapAnswersAndTheAlertStays) {
    follow(VedraAlertController::show("t", std::nullopt, VedraAlertView::OkButtonType::ok(),
                                      VedraAlertView::CancelButtonType::custom("Later"), false, false));
    driver.advance(std::chrono::milliseconds(300));
    const auto alert = presented();
    ASSERT_TRUE(alert);
    // With the background flag off the button exists but is never added to the view.
    EXPECT_FALSE(alert->btnCloseBg()->superview());
    const auto& card = alert->alert();
    EXPECT_EQ(card->btnCancel()->title(uikit::UIControl::State::normal), "Later");
    EXPECT_EQ(card->btnOk()->title(uikit::UIControl::State::normal), "ОК");
    EXPECT_EQ(card->buttonStack()->arrangedSubviews(),
              (std::vector<std::shared_ptr<uikit::UIView>>{card->btnCancel(), card->btnOk()}));

    // The second ok tap shows that the stream goes on after an answer: each tap adds one, in the
    // order of the taps.
    driver.tap(card->btnOk());
    driver.tap(card->btnOk());
    driver.tap(card->btnCancel());
    EXPECT_EQ(results, (std::vector<Result>{Result::ok, Result::ok, Result::cancel}));
    EXPECT_EQ(presented(), alert);

    // Disabled buttons ignore taps.
    card->input.enableOkButton.accept(false);
    driver.tap(card->btnOk());
    EXPECT_EQ(results.size(), 3u);
}

// Escape takes the alert's way out: its cancel button, else its only button, else a tap beside the card; an alert
// with none of them stays, and so does one whose cancel button is off.
TEST_F(AlertTest, EscapeTakesTheCancelButtonElseTheOnlyButtonElseTheBackground) {
    using Ok = VedraAlertView::OkButtonType;
    using Cancel = VedraAlertView::CancelButtonType;
    // One row of the table: which buttons the alert has, whether the background closes it, whether
    // cancel is enabled, and then the answers and the alert's presence expected after Escape.
    struct Case {
        std::string name;
        std::optional<Ok> ok;
        std::optional<Cancel> cancel;
        bool closesByBackground;
        bool cancelEnabled;
        std::vector<Result> answers;
        bool stays;
    };
    // The last case matters most for the order of choices: ok is enabled there, yet Escape gives
    // no answer, because a disabled cancel button is not passed over in favour of ok.
    const std::vector<Case> cases = {
        {"cancel and ok", Ok::ok(), Cancel::cancel(), true, true, {Result::cancel}, false},
        {"ok alone", Ok::yes(), std::nullopt, false, true, {Result::ok}, false},
        {"no button, closed by a tap beside it", std::nullopt, std::nullopt, true, true, {}, false},
        {"no way out", std::nullopt, std::nullopt, false, true, {}, true},
        {"cancel switched off", Ok::ok(), Cancel::cancel(), false, false, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        results.clear();
        // Replacing the bag ends the previous case's subscription, so an earlier alert cannot add
        // to this case's answers.
        bag = rx::DisposeBag();
        follow(VedraAlertController::show("Ошибка", "text", c.ok, c.cancel, c.closesByBackground, true));
        driver.advance(std::chrono::milliseconds(300));
        const auto alert = presented();
        ASSERT_TRUE(alert);
        // This has to come after the alert exists, since the relay does not keep a value for later
        // bindings.
        alert->alert()->input.enableCancelButton.accept(c.cancelEnabled);

        uikit::performEscape(*window);
        // A button closes the alert at once, but the background way fades out, so the third case
        // needs this time before the alert is gone.
        driver.advance(std::chrono::milliseconds(300));
        EXPECT_EQ(results, c.answers);
        EXPECT_EQ(presented() == alert, c.stays);
        // An alert that stayed would otherwise hold the next case's alert on top of it, and
        // presented() would return the old one.
        if (c.stays) root->dismiss(false);
    }
}

TEST_F(AlertTest, TextRowsKeepTheirTopInsetsAndWrapAtTheCardsWidth) {
    // Texts at 17 pt are 8.5 pt a character; the title at 19 pt is one 19 pt line.
    const std::string longMessage(100, 'm');
    struct Case {
        const char* name;
        std::optional<std::string> title;
        std::string subTitle;
        std::string subtitleFrame;
        double cardHeight;  // the button row is an empty stack
        std::size_t rows;   // text rows and the button row
    };
    // The card is 300 points wide, so text gets 300 - 25 - 25 = 250. Without a title the height is
    // 20 + 17 = 37; with one it is 20 + 19 + 14 + 17 = 70. An empty title has no height but keeps
    // both insets: 20 + 0 + 14 + 17 = 51. At 8.5 points a character, 29 fit on a line, so 100 take
    // four lines, 68 points high, and the card ends at 53 + 68 = 121.
    const Case cases[] = {
        {"subtitle only", std::nullopt, "Message", rect(25, 20, 250, 17), 37, 2},
        {"with a title", "Title", "Message", rect(25, 53, 250, 17), 70, 3},
        {"an empty title still counts", "", "Message", rect(25, 34, 250, 17), 51, 3},
        {"a long message wraps into four lines", "Title", longMessage, rect(25, 53, 250, 68), 121, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto card = VedraAlertView::create(Configuration{.title = c.title, .subTitle = c.subTitle});
        ASSERT_EQ(card->mainStack()->arrangedSubviews().size(), c.rows);
        // The button row is the last one even when the card has no buttons.
        EXPECT_EQ(card->mainStack()->arrangedSubviews().back()->subviews().front(), card->buttonStack());
        const auto screen = uikit::UIView::create(CGRect{0, 0, 300, 600});
        screen->addSubview(card);
        // The bottom is left free so that the rows alone decide the card's height.
        card->makeConstraints([](ConstraintMaker& make) { make.top().left().right().equalToSuperview(); });
        screen->layoutIfNeeded();
        EXPECT_EQ(inCard(card->lblSubTitle(), *card), c.subtitleFrame);
        EXPECT_EQ(card->frame().size.height, c.cardHeight);
        EXPECT_EQ(card->lblSubTitle()->font().fontName(),
                  UIConfig::shared().fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 17).fontName());
    }
}

TEST_F(AlertTest, CardLayoutInBothWidthModes) {
    // Title 5 × 9.5 pt, message 7 × 8.5 pt, "ОТМЕНА" 6 × 8 pt and "ОК" 2 × 8 pt wide; the buttons 16 pt apart.
    // The 120 pt card is centred in 667 pt, at 273.5 pt rounded to the nearest pixel of a 3× screen.
    const double top = 821.0 / 3;
    struct Case {
        const char* name;
        VedraAlertView::ContentWidthMode mode;
        std::string card, title, subtitle, cancel, ok;
    };
    // Fill gives 375 - 2 × 20 = 335 points, so ok ends at 335 - 25 = 310 and starts at 294, and
    // cancel starts at 294 - 16 - 48 = 230. Fit gives 20 + 48 + 16 + 16 + 25 = 125, more than the
    // 59.5 + 50 the message needs, and centring puts the card at (375 - 125) / 2 = 125.
    const Case cases[] = {
        {"fill: 20 points from the sides", VedraAlertView::ContentWidthMode::fill, rect(20, top, 335, 120),
         rect(25, 20, 285, 19), rect(25, 53, 285, 17), rect(230, 70, 48, 50), rect(294, 70, 16, 50)},
        {"fit: as wide as the button row needs", VedraAlertView::ContentWidthMode::fit, rect(125, top, 125, 120),
         rect(25, 20, 75, 19), rect(25, 53, 75, 17), rect(20, 70, 48, 50), rect(84, 70, 16, 50)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto alert = VedraAlertController::create({.title = "Title",
                                                         .subTitle = "Message",
                                                         .buttonOk = VedraAlertView::OkButtonType::ok(),
                                                         .buttonCancel = VedraAlertView::CancelButtonType::cancel(),
                                                         .contentWidthMode = c.mode});
        const auto& card = alert->alert();
        // Presented directly and without animation, so the frames can be read after one layout
        // pass, with no time advanced.
        root->present(alert, false);
        window->layoutIfNeeded();
        EXPECT_EQ(uikit::toString(card->frame()), c.card);
        EXPECT_EQ(inCard(card->lblTitle(), *card), c.title);
        EXPECT_EQ(inCard(card->lblSubTitle(), *card), c.subtitle);
        EXPECT_EQ(inCard(card->btnCancel(), *card), c.cancel);
        EXPECT_EQ(inCard(card->btnOk(), *card), c.ok);
        // The background button fills the window in both modes, whatever the card's width.
        EXPECT_EQ(uikit::toString(alert->btnCloseBg()->frame()), rect(0, 0, 375, 667));
        root->dismiss(false);
    }
}

// Where nothing can be shown, the caller hears cancel and the end rather than waiting for an alert nobody sees.
TEST_F(AlertTest, NothingToPresentFromAnswersCancelAndEnds) {
    struct Case {
        const char* name;
        std::function<void()> setup;
    };
    const Case cases[] = {
        {"no root controller", [this] { window->setRootViewController(nullptr); }},
        {"the presentation is refused",
         [this] {
             // The case before took the root away, so it is set again first. With its view out of
             // the window, the root then refuses to present.
             window->setRootViewController(root);
             root->view()->removeFromSuperview();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.setup();
        results.clear();
        bool completed = false;
        VedraAlertController::show("t", "s", std::nullopt, VedraAlertView::CancelButtonType::cancel(), true, true)
            .subscribe([this](Result r) { results.push_back(r); }, nullptr, [&] { completed = true; })
            .disposed(bag);
        // No time is advanced before this: nothing is leaving, so the refusal is known, and the
        // answer delivered, within subscribe() itself.
        EXPECT_EQ(results, std::vector<Result>{Result::cancel});
        EXPECT_TRUE(completed);
        EXPECT_FALSE(presented());

        // This variant has no answer to give, so all that can be checked is that no alert appears.
        VedraAlertController::showIgnoringResult({.subTitle = "s"});
        EXPECT_FALSE(presented());
    }
}

// Showing and hearing the answer are one step: nothing is on screen before someone listens.
TEST_F(AlertTest, TheAlertIsPresentedWhenItsAnswerIsSubscribedTo) {
    const auto answers = VedraAlertController::show("t", std::nullopt, VedraAlertView::OkButtonType::ok(),
                                                    VedraAlertView::CancelButtonType::cancel(), false, false);
    // The wait shows that show() alone presents nothing, not even later.
    driver.advance(std::chrono::milliseconds(300));
    EXPECT_FALSE(presented());

    follow(answers);
    const auto alert = presented();
    ASSERT_TRUE(alert);
    driver.advance(std::chrono::milliseconds(300));
    driver.tap(alert->alert()->btnOk());
    EXPECT_EQ(results, std::vector<Result>{Result::ok});

    // A second subscription is a second alert, on top of the first, with answers of its own.
    std::vector<Result> second;
    answers.subscribe([&](Result r) { second.push_back(r); }).disposed(bag);
    // The first alert is still open and presents the second, so presented() would return the first
    // one here.
    const auto top = std::dynamic_pointer_cast<VedraAlertController>(alert->presentedViewController());
    ASSERT_TRUE(top);
    driver.advance(std::chrono::milliseconds(300));
    driver.tap(top->alert()->btnCancel());
    EXPECT_EQ(second, std::vector<Result>{Result::cancel});
    // The tap on the second alert has not reached the first subscription.
    EXPECT_EQ(results, std::vector<Result>{Result::ok});
}

// An alert fading out after a background tap takes what it presents along: a second error that comes meanwhile
// waits until the first has gone, then shows and answers.
TEST_F(AlertTest, AnAlertThatComesWhileAnotherFadesOutShowsOnceItHasGone) {
    const auto showError = [](const char* message) {
        return VedraAlertController::show("Ошибка", message, std::nullopt, VedraAlertView::CancelButtonType::cancel(),
                                          true, true);
    };
    showError("A").subscribe([](Result) {}).disposed(bag);
    driver.advance(std::chrono::milliseconds(300));
    const auto first = presented();
    ASSERT_TRUE(first);
    // Starts a fade-out of 300 milliseconds, during which the root still presents this alert.
    driver.tap(first->btnCloseBg(), {5, 5});

    // A third of the way into the fade, so B finds the first alert leaving and has to wait.
    driver.advance(std::chrono::milliseconds(100));
    follow(showError("B"));
    EXPECT_EQ(presented(), first) << "the first is still fading out";
    EXPECT_FALSE(first->presentedViewController()) << "a leaving alert holds nothing";

    // The first fade has 200 milliseconds left, and the next look comes within about 17 more, so B
    // is presented inside this step. Its own fade-in is then still running, which is why the test
    // advances once more before checking alpha.
    driver.advance(std::chrono::milliseconds(300));
    const auto second = presented();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->alert()->lblSubTitle()->text(), "B");
    driver.advance(std::chrono::milliseconds(300));
    EXPECT_EQ(second->view()->alpha(), 1);
    EXPECT_EQ(presented(), second);

    driver.tap(second->alert()->btnCancel());
    EXPECT_EQ(results, std::vector<Result>{Result::cancel});
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(AlertTest, DisposingTheAnswerLeavesTheAlertOnScreen) {
    // Kept in a variable and not in `bag`, so the test can end the subscription while the alert is
    // open.
    auto subscription =
        VedraAlertController::show("t", std::nullopt, std::nullopt, VedraAlertView::CancelButtonType::cancel(), true,
                                   true)
            .subscribe([this](Result r) { results.push_back(r); });
    driver.advance(std::chrono::milliseconds(300));
    subscription.dispose();
    const auto alert = presented();
    ASSERT_TRUE(alert);
    // The tap still closes the alert, because the controller has its own subscription to the
    // card's buttons, separate from the one disposed above.
    driver.tap(alert->alert()->btnCancel());
    EXPECT_FALSE(root->presentedViewController());
    EXPECT_TRUE(results.empty());
}

TEST_F(AlertTest, PresentingFadesIn) {
    follow(VedraAlertController::show("t", std::nullopt, VedraAlertView::OkButtonType::yes(), std::nullopt, true, true));
    // The alert counts as presented right after subscribing, before any of the fade's time has
    // passed.
    const auto alert = presented();
    ASSERT_TRUE(alert);
    // The "common_yes" string is "да" in this fixture; the button shows it in capitals.
    EXPECT_EQ(alert->alert()->btnOk()->title(uikit::UIControl::State::normal), "ДА");
    EXPECT_EQ(alert->modalPresentationStyle(), uikit::UIViewController::ModalPresentationStyle::overFullScreen);
    EXPECT_EQ(alert->view()->backgroundColor(), uikit::UIColor(0, 0, 0, 0.5));
    driver.advance(std::chrono::milliseconds(300));
    EXPECT_EQ(alert->view()->alpha(), 1);
}

}  // namespace
