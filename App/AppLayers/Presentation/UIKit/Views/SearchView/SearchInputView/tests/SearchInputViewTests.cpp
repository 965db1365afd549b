/*
 * Drives a real bar in a window through simulated typing and taps, and checks what it reports and
 * how it is laid out. The fixture records each value of output.text and counts the starts and ends
 * of editing, so a test can compare the whole sequence of reports, repeats included, and not just
 * the final state. The later tests cover the disabled field, the sizes at two screen scales and a
 * screenshot.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/Views/SearchView/SearchInputView/SearchInputView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

using Texts = std::vector<std::optional<std::string>>;

class SearchInputViewTest : public KitTestCase {
protected:
    // The string has to be in place before SetUp creates the bar, because the bar reads its hint
    // while it is being constructed.
    SearchInputViewTest() {
        LocalizationService::shared()->replaceStrings({{"search_searchScreen_input_hint", "Поиск товаров"}});
    }
    void SetUp() override {
        KitTestCase::SetUp();
        bar = SearchInputView::create();
        window->addSubview(bar);
        // No height or bottom is given: the bar brings its own height of 50.
        bar->makeConstraints([](uikit::ConstraintMaker& make) {
            make.top().equalToSuperview().offset(20);
            make.left().right().equalToSuperview();
        });
        layout();
        bar->output.text.asObservable()
            .subscribe([this](const std::optional<std::string>& text) { texts.push_back(text); })
            .disposed(bag);
        bar->output.startEditing.asObservable().subscribe([this](const rx::Unit&) { ++began; }).disposed(bag);
        bar->output.endEditing.asObservable().subscribe([this](const rx::Unit&) { ++ended; }).disposed(bag);
        // The text relay replays its current value to the new subscriber. Clearing the list drops
        // that entry, so each test starts from an empty record.
        texts.clear();
    }

    std::shared_ptr<SearchInputView> bar;
    Texts texts;
    int began = 0;
    int ended = 0;
    // Declared last and so destroyed first: the subscriptions, which write to the members above,
    // end before those members go.
    rx::DisposeBag bag;
};

TEST_F(SearchInputViewTest, TheClearImageFollowsTheUsersText) {
    EXPECT_TRUE(bar->imgRemoveText()->isHidden());
    EXPECT_EQ(bar->tfInput()->placeholder(), "Поиск товаров");
    ASSERT_TRUE(driver.type(bar->tfInput(), "к"));
    EXPECT_FALSE(bar->imgRemoveText()->isHidden());
    // Deleting the only letter leaves "", which is reported as a change and hides the image again.
    driver.deleteBackward();
    EXPECT_TRUE(bar->imgRemoveText()->isHidden());
    driver.type("клей");
    driver.dismissKeyboard();
    // One entry for each keystroke: "к", the deletion, then four letters. The field stays in
    // editing through all of them, hence a single start and a single end.
    EXPECT_EQ(texts, (Texts{"к", "", "к", "кл", "кле", "клей"}));
    // Beginning and ending editing alone write nothing new.
    EXPECT_EQ(began, 1);
    EXPECT_EQ(ended, 1);
}

TEST_F(SearchInputViewTest, AClearTapEmptiesTheFieldAndReportsEvenWhenEmpty) {
    driver.type(bar->tfInput(), "клей");
    driver.tap(bar->removeTextContainer());
    EXPECT_EQ(bar->tfInput()->text(), "");
    EXPECT_TRUE(bar->imgRemoveText()->isHidden());
    // The container keeps taking taps while its image is hidden.
    driver.tap(bar->removeTextContainer());
    driver.type(bar->tfInput(), "клей");
    // The two empty strings in a row are the two clear taps. The second finds the field already
    // empty and is still reported, unlike a repeat that comes from typing.
    EXPECT_EQ(texts, (Texts{"к", "кл", "кле", "клей", "", "", "к", "кл", "кле", "клей"}));
}

// The owner's text (a search shown again) is the field's text: it is reported and can be cleared, though no
// editing happened.
TEST_F(SearchInputViewTest, TextFromTheOwnerIsReportedAndCanBeCleared) {
    bar->input.text.accept("шпатлёвка");
    EXPECT_EQ(bar->tfInput()->text(), "шпатлёвка");
    EXPECT_FALSE(bar->imgRemoveText()->isHidden());
    EXPECT_EQ(texts, Texts{"шпатлёвка"});
    // The text was set from code, so the field never became first responder.
    EXPECT_EQ(began + ended, 0);

    bar->input.text.accept("шпатлёвка");
    EXPECT_EQ(texts, Texts{"шпатлёвка"}) << "the same text again is no change";
    layout();
    driver.tap(bar->removeTextContainer());
    EXPECT_EQ(bar->tfInput()->text(), "");
    EXPECT_TRUE(bar->imgRemoveText()->isHidden());
    // The clear tap has already left "" in the relay, so the owner's "" is a repeat and adds no
    // third entry.
    bar->input.text.accept("");
    EXPECT_EQ(texts, (Texts{"шпатлёвка", ""}));
}

TEST_F(SearchInputViewTest, ADisabledFieldLeavesTheTapToTheBar) {
    bar->configuration.enabled.accept(false);
    int barTaps = 0;
    uikit::whenRecognized(uikit::tapGesture(bar)).subscribe([&](const auto&) { ++barTaps; }).disposed(bag);
    // The field ignores touches, so the tap at its position lands on the bar behind it and reaches
    // the recognizer added above.
    driver.tap(bar->tfInput());
    EXPECT_EQ(barTaps, 1);
    EXPECT_FALSE(bar->tfInput()->isFirstResponder());
    EXPECT_EQ(began, 0);
    // An empty hint is applied as it is, with no return to the localized text.
    bar->configuration.hint.accept("");
    EXPECT_EQ(bar->tfInput()->placeholder(), "");
}

TEST_F(SearchInputViewTest, TheBarIsFiftyPointsWithAPixelHairline) {
    // Screens of 2x and 3x; the fixture puts the scale back.
    for (const uikit::CGFloat scale : {2.0, 3.0}) {
        SCOPED_TRACE(scale);
        // The scale must change before create, since a bar works out its hairline only once. That
        // is why each round makes a new bar and not the fixture's.
        uikit::UIScreen::main().setScale(scale);
        const auto view = SearchInputView::create();
        window->addSubview(view);
        view->makeConstraints([](uikit::ConstraintMaker& make) { make.left().right().bottom().equalToSuperview(); });
        layout();
        EXPECT_EQ(view->frame().height(), 50);
        // Expects 0.5 and then 0.333...; the tolerance is there because a third has no exact
        // binary form. The bar's height stays 50 in both rounds.
        EXPECT_NEAR(view->separator()->frame().height(), 1 / scale, 1e-6);
        EXPECT_EQ(view->imgSearchIcon()->frame().size, (uikit::CGSize{16, 16}));
        // The clear image is hidden here but still takes part in layout, so it has its full size.
        EXPECT_EQ(view->imgRemoveText()->frame().size, (uikit::CGSize{16, 16}));
        view->removeFromSuperview();
    }
}

TEST_F(SearchInputViewTest, BarOnScreen) {
    // Room for two bars: the empty one from 20 to 70 and the typed one from 90 to 140, which
    // leaves 10 points below.
    window->setFrame({0, 0, screenWidth, 150});
    const auto typed = SearchInputView::create();
    window->addSubview(typed);
    typed->makeConstraints([this](uikit::ConstraintMaker& make) {
        make.top().equalTo(bar->bottomAnchor()).offset(20);
        make.left().right().equalToSuperview();
    });
    layout();
    driver.type(typed->tfInput(), "Клей плиточный");
    // Editing ends before the picture is taken, so it shows the text at rest in a field that is no
    // longer active.
    driver.dismissKeyboard();
    EXPECT_SCREENSHOT(*window, "search-input", 2);
}

}  // namespace
