/*
 * Drives a search content view with typing, taps, relay input and keyboard changes, then checks
 * what it shows and what it sends. The fixture subscribes to the view's two outputs before a test
 * starts and records what they emit, so a test acts through the driver and compares the records.
 * Text reaches the button's visibility by way of the run loop, so tests run it until idle before
 * reading that state.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/Views/SearchView/SearchContentView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

class SearchContentViewTest : public KitTestCase {
protected:
    void SetUp() override {
        KitTestCase::SetUp();
        // Replaced before create(), so a view that reads its texts while being built already gets
        // these.
        LocalizationService::shared()->replaceStrings(
            {{"search_searchScreen_buttonFind_title", "Найти"}, {"search_searchScreen_input_hint", "Поиск по каталогу"}});
        content = SearchContentView::create();
        window->addSubview(content);
        content->makeConstraints([](uikit::ConstraintMaker& make) { make.edges().equalToSuperview(); });
        content->output.findProduct.asObservable().subscribe([this](const std::string& text) { found.push_back(text); }).disposed(bag);
        content->output.tapOnView.asObservable().subscribe([this](const rx::Unit&) { ++tapsOnView; }).disposed(bag);
        layout();
    }
    // Lays out first, so the frame follows the latest keyboard height and insets. With a content
    // height of 800 and a button ending at 776 the result is 24.
    uikit::CGFloat buttonGap() {
        layout();
        return content->bounds().height() - content->btnSearch()->frame().maxY();
    }

    std::shared_ptr<SearchContentView> content;
    std::vector<std::string> found;
    int tapsOnView = 0;
    // Declared after the records its subscriptions write to, so it is destroyed before them and no
    // handler can outlive its target.
    rx::DisposeBag bag;
};

// Three typed spaces show the button and arrive in the output untrimmed; deleting them hides it
// again.
TEST_F(SearchContentViewTest, FindButtonFollowsTheTextAndSendsItUnchanged) {
    EXPECT_TRUE(content->btnSearch()->isHidden());
    driver.type(content->rivSearch()->tfInput(), "   ");
    driver.runUntilIdle();
    EXPECT_FALSE(content->btnSearch()->isHidden()) << "spaces are text too";
    // The button was hidden until now; this pass settles its frame before the tap aims at it.
    layout();
    driver.tap(content->btnSearch());
    EXPECT_EQ(found, std::vector<std::string>{"   "});
    // deleteBackward names no target, so the field has to hold the focus. Three deletions match
    // the three spaces and leave it empty.
    driver.focus(content->rivSearch()->tfInput());
    driver.deleteBackward(3);
    driver.runUntilIdle();
    EXPECT_TRUE(content->btnSearch()->isHidden());
}

// The screen shows the last search again: its text can be searched for at once, or cleared.
TEST_F(SearchContentViewTest, ScreenFeedsTheField) {
    content->input.name.accept("клей");
    driver.runUntilIdle();
    EXPECT_EQ(content->rivSearch()->tfInput()->text(), "клей");
    EXPECT_FALSE(content->btnSearch()->isHidden());
    EXPECT_FALSE(content->rivSearch()->imgRemoveText()->isHidden());
    layout();
    // The driver returns the view that took the tap, which shows that nothing lies over the
    // button.
    EXPECT_EQ(driver.tap(content->btnSearch()), content->btnSearch());
    EXPECT_EQ(found, std::vector<std::string>{"клей"});

    // No value keeps the text in the field; the empty string further down is what clears it.
    content->input.name.accept(std::nullopt);
    EXPECT_EQ(content->rivSearch()->tfInput()->text(), "клей");
    content->input.name.accept("");
    driver.runUntilIdle();
    EXPECT_EQ(content->rivSearch()->tfInput()->text(), "");
    EXPECT_TRUE(content->btnSearch()->isHidden());
}

// The logo and a bare point bring the counter to 2. The later taps on the field and the button
// must leave it there, and the button's tap goes to the search output instead.
TEST_F(SearchContentViewTest, TapsOutsideTheFieldAndButtonOnly) {
    driver.type(content->rivSearch()->tfInput(), "клей");
    driver.dismissKeyboard();
    driver.runUntilIdle();
    layout();
    driver.tap(content->imgLogoItems());
    driver.tap(content, {10, 700});
    EXPECT_EQ(tapsOnView, 2);
    driver.tap(content->rivSearch()->tfInput());
    driver.dismissKeyboard();
    driver.tap(content->btnSearch());
    EXPECT_EQ(tapsOnView, 2);
    EXPECT_EQ(found, std::vector<std::string>{"клей"});
}

// The expected gap is 24 plus the larger of the keyboard height and the bottom safe area, not
// their sum: 300 and 34 give 324, while 0 and 34 give 58.
TEST_F(SearchContentViewTest, FindButtonRisesAboveTheKeyboard) {
    struct Case {
        const char* name;
        uikit::CGFloat keyboard;
        uikit::CGFloat safeBottom;
        uikit::CGFloat gap;
    };
    // The gap is from the view's bottom: the button stays whole above the keyboard, as above the safe area.
    const Case cases[] = {{"no keyboard", 0, 0, 24},
                          {"300-point keyboard", 300, 0, 324},
                          {"60 points visible", 60, 0, 84},
                          {"no keyboard, above the safe area", 0, 34, 58},
                          {"a keyboard over the safe area", 300, 34, 324}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One window and one view serve all the cases, so each pass sets both the insets and the
        // keyboard afresh.
        window->setSafeAreaInsets({0, 0, c.safeBottom, 0});
        driver.setKeyboardHeight(c.keyboard);
        // Focusing the field brings up a keyboard of the height just set; a zero case has to
        // dismiss the one left by the case before it.
        if (c.keyboard > 0) {
            driver.focus(content->rivSearch()->tfInput());
        } else {
            driver.dismissKeyboard();
        }
        driver.runUntilIdle();
        EXPECT_NEAR(buttonGap(), c.gap, 0.34);
    }
}

TEST_F(SearchContentViewTest, Screenshot) {
    driver.type(content->rivSearch()->tfInput(), "Клей для плитки");
    driver.dismissKeyboard();
    driver.runUntilIdle();
    EXPECT_SCREENSHOT(*window, "search-content", 2);
}

}  // namespace
