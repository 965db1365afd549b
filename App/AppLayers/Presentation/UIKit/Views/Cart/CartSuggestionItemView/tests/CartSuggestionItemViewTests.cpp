/*
 * Exercises the suggestion row in a test window: visibility of the title and hairline, the height
 * they add, the routing of taps, and the rendered look. The fixture puts a fresh row in the window
 * for each test, and show() sets a model and lays out, so frames can be measured straight after
 * it. Tap tests subscribe to their own relays and compare the recorded order of events.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/Views/Cart/CartSuggestionItemView/CartSuggestionItemView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "App/Common/Extensions/AttributedPrice.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

using SuggestionModel = CartSuggestionItemView::Model;

// Takes hundredths of a rouble, so 25000 stands for 250 roubles. The other arguments are fixed,
// which lets a test build the expected string with a second call and compare it with the label's.
uikit::NSAttributedString suggestionPrice(std::int64_t kopecks) {
    return attributedPrice(kopecks, "шт", false, false, UIConfig::shared().colors.grayscale.black_231F20);
}

class CartSuggestionItemViewTest : public KitTestCase {
protected:
    // The fixture's constructor runs before SetUp(), so the string is in place when create() looks
    // up the button's title.
    CartSuggestionItemViewTest() {
        LocalizationService::shared()->replaceStrings({{"cart_main_suggestionButtonAdd_title", "В корзину"}});
    }
    void SetUp() override {
        KitTestCase::SetUp();
        // Created after the base SetUp() and before the constraints, which need the row to have a
        // superview.
        row = CartSuggestionItemView::create();
        window->addSubview(row);
        row->makeConstraints([](uikit::ConstraintMaker& make) {
            make.top().equalToSuperview().offset(20);
            make.left().right().equalToSuperview().inset(20);
        });
    }
    // Without the layout pass, frames read afterwards would still be those of the earlier model.
    void show(SuggestionModel model) {
        row->setModel(std::move(model));
        layout();
    }

    std::shared_ptr<CartSuggestionItemView> row;
};

TEST_F(CartSuggestionItemViewTest, TheGroupTitleAndTheHairlineFollowTheModel) {
    struct Case {
        const char* name;
        std::optional<std::string> groupTitle;
        bool displaySeparator;
        bool titleShown;
    };
    // The middle case separates the two flags: an empty title is hidden while the hairline still
    // shows, so neither depends on the other.
    const Case cases[] = {
        {"first row of a group", "С этим товаром покупают", true, true},
        {"an empty title is none", "", true, false},
        {"no title", std::nullopt, false, false},
    };
    // The same row serves the three cases, so each one also checks that the state left by the one
    // before is overwritten.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show(SuggestionModel{.description = "Грунтовка",
                             .price = suggestionPrice(25000),
                             .displaySeparator = c.displaySeparator,
                             .groupTitle = c.groupTitle});
        EXPECT_EQ(row->lblGroupTitle()->isHidden(), !c.titleShown);
        EXPECT_EQ(row->separatorContainer()->isHidden(), !c.displaySeparator);
        EXPECT_EQ(row->lblDescription()->text(), "Грунтовка");
        EXPECT_EQ(row->lblPrice()->attributedText(), suggestionPrice(25000));
    }
}

TEST_F(CartSuggestionItemViewTest, TheHairlineIsOnePixelWithSixteenPointsUnderIt) {
    // Reads the frame at the time of the call, so it gives the new height after the second show().
    const auto height = [this] { return row->frame().height(); };
    show(SuggestionModel{.description = "Грунтовка", .price = std::nullopt, .displaySeparator = false});
    const auto without = height();
    show(SuggestionModel{.description = "Грунтовка", .price = std::nullopt, .displaySeparator = true});
    // At a scale of 2 this is 0.5, and the row must grow by 0.5 + 16 + 14 = 30.5 points. The group
    // title is hidden in both models and adds nothing to the difference.
    const auto pixel = 1 / uikit::UIScreen::main().scale();
    EXPECT_NEAR(row->separatorView()->frame().height(), pixel, 1e-3);
    // Hiding the hairline hides its inset with it: the row loses both, and the stack's spacing after them.
    EXPECT_NEAR(height() - without, pixel + 16 + 14, 1e-3);
}

TEST_F(CartSuggestionItemViewTest, TheAddButtonOnlyAddsAndTheRestOfTheRowOpens) {
    show(SuggestionModel{.description = "Клей для плитки",
                         .price = suggestionPrice(59900),
                         .displaySeparator = true,
                         .groupTitle = "Ещё"});
    // One list for both relays keeps the order of events and would also reveal an extra "open"
    // caused by the add button.
    std::vector<std::string> events;
    rx::DisposeBag bag;
    CartSuggestionItemView::Output output;
    output.tapOnView.asObservable().subscribe([&](const rx::Unit&) { events.push_back("open"); }).disposed(bag);
    output.action.asObservable().subscribe([&](const rx::Unit&) { events.push_back("add"); }).disposed(bag);
    // The row stores its own copy of the output, yet events reach the subscriptions made on the
    // local one: copies of a relay share their subscribers.
    row->setOutput(output);
    driver.tap(row->btnAddItems());
    driver.tap(row->lblDescription());
    driver.tap(row->lblPrice());
    EXPECT_EQ(events, (std::vector<std::string>{"add", "open", "open"}));
    events.clear();
    // The test's subscriptions are still alive here, so silence proves that the row itself stopped
    // sending.
    row->setOutput(std::nullopt);
    driver.tap(row->btnAddItems());
    driver.tap(row->lblDescription());
    EXPECT_TRUE(events.empty());
}

// Setting none skips render(), so the texts of the last model must still be there.
TEST_F(CartSuggestionItemViewTest, AModelOfNoneLeavesTheTexts) {
    show(SuggestionModel{
        .description = "Грунтовка", .price = suggestionPrice(25000), .displaySeparator = false, .groupTitle = "Ещё"});
    row->setModel(std::nullopt);
    EXPECT_EQ(row->lblDescription()->text(), "Грунтовка");
    EXPECT_EQ(row->lblGroupTitle()->text(), "Ещё");
}

TEST_F(CartSuggestionItemViewTest, RowsOnScreen) {
    window->setFrame({0, 0, screenWidth, 300});
    show(SuggestionModel{.description = "Грунтовка глубокого проникновения Церезит CT 17, 10 л",
                         .price = suggestionPrice(125000),
                         .displaySeparator = true,
                         .groupTitle = "С этим товаром покупают"});
    // This row has no title or separator and is filled before it joins the window, which shows
    // that a model needs no superview.
    const auto second = CartSuggestionItemView::create();
    second->setModel(SuggestionModel{
        .description = "Валик малярный 250 мм", .price = suggestionPrice(34950), .displaySeparator = false});
    window->addSubview(second);
    second->makeConstraints([this](uikit::ConstraintMaker& make) {
        // Hung 24 points below the first row, so it moves down when the first one's description
        // wraps.
        make.top().equalTo(row->bottomAnchor()).offset(24);
        make.left().right().equalToSuperview().inset(20);
    });
    EXPECT_SCREENSHOT(*window, "cart-suggestions", 2);
}

}  // namespace
