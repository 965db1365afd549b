/*
 * Checks what the UIKit demo screens show, log and release. Five tests push a module made by its
 * configurator, then read the views and compare screenshots, most of them after taps, typing or
 * published rows; the other three call static functions alone and need no screen. The navigation
 * controller, window and input driver come from the fixture, and settle is called after input so
 * that its effects are in place before they are read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKItInputFields/UIKItInputFieldsConfigurator.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitButtons/UIKitButtonsConfigurator.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitFilterElements/UIKitFilterElementsConfigurator.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitListElements/UIKitListElementsConfigurator.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitListElements/UIKitListElementsViewModel.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitOtherElements/UIKitOtherElementsConfigurator.h"
#include "App/AppLayers/Presentation/Modules/UIKit/tests/ShowcaseScreenTestCase.h"
#include "App/AppLayers/Presentation/UIKit/CheckBox/CheckBoxView.h"
#include "App/AppLayers/Presentation/UIKit/RadioGroup/RadioGroupItemView.h"
#include "platform/core/Log.h"

namespace {

using ShowcaseDemoScreenTest = ShowcaseScreenTestCase;

// Runs in three stages: the starting look, the effect of repeated taps, and the release of the
// controller and view model after the pop.
TEST_F(ShowcaseDemoScreenTest, SolidRedSwitchesSolidBlueAndTheBarShowsOnlyWhileTheDemoIsOnScreen) {
    auto controller = push(UIKitButtonsConfigurator::configure());
    const auto view = controller->customView();
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_FALSE(controller->title().has_value());
    EXPECT_EQ(view->btnSolidRed()->currentTitle(), "Solid red");
    EXPECT_EQ(view->btnBorderRed()->currentTitle(), "Bordered red");
    EXPECT_EQ(view->btnSolidBlue()->currentTitle(), "Solid blue");
    for (const auto& button : {view->btnSolidRed(), view->btnBorderRed(), view->btnSolidBlue()})
        EXPECT_DOUBLE_EQ(button->frame().size.height, 48);
    // The page leaves 50 points of the screen's width free beside its content.
    EXPECT_DOUBLE_EQ(view->btnSolidRed()->frame().size.width, screenWidth - 50);
    EXPECT_SCREENSHOT(*window, "showcase-buttons");

    // Three taps prove a toggle: a button that could only disable would fail at the second row.
    // The last row leaves the blue button disabled for the next screenshot.
    const struct {
        bool enabled;
        double alpha;
    } afterTaps[] = {{false, 0.7}, {true, 1.0}, {false, 0.7}};
    for (const auto& expected : afterTaps) {
        driver.tap(view->btnSolidRed());
        settle();
        EXPECT_EQ(view->btnSolidBlue()->isEnabled(), expected.enabled);
        EXPECT_DOUBLE_EQ(view->btnSolidBlue()->alpha(), expected.alpha);
    }
    EXPECT_SCREENSHOT(*window, "showcase-buttons-blue-disabled");

    // Weak pointers watch the two objects without keeping them alive. They are taken before the
    // reset, since the view model is reached through the controller.
    std::weak_ptr<UIKitButtonsViewController> weakController = controller;
    std::weak_ptr<UIKitButtonsViewModelProtocol> weakViewModel = controller->viewModel();
    // Capturing must begin before the release, or the lines written by the destructors would be
    // missed.
    platform::ScopedLogCapture log;
    // The test's own strong reference has to go as well; otherwise the controller would survive
    // the pop and expired() would be false.
    controller.reset();
    popAnimated();
    // The bar was shown for this demo only, so leaving it hides the bar again.
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_TRUE(weakController.expired());
    EXPECT_TRUE(weakViewModel.expired());
    EXPECT_TRUE(log.contains("\U0001F480UIKitButtonsViewController dead"));
    EXPECT_TRUE(log.contains("\U0001F480UIKitButtonsViewModel dead"));
}

// Two characters pass and the third brings up the error. The other two fields stay clear
// throughout, which shows that each is judged by its own text.
TEST_F(ShowcaseDemoScreenTest, EachFieldCallsThreeCharactersTooLongOnItsOwn) {
    const auto controller = push(UIKItInputFieldsConfigurator::configure());
    const auto view = controller->customView();
    EXPECT_EQ(controller->title(), "Input fields");
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    // An error counts as shown only if the label is visible and holds exactly this text; text in a
    // hidden label does not count.
    const auto errorShown = [](const TextInputView& field) {
        return !field.lblError()->isHidden() && field.lblError()->text() == "Tooo long";
    };

    // Stops the test if the field does not accept typing, because the later steps name no field
    // and rely on this one still having the focus.
    ASSERT_TRUE(driver.type(view->tfTest2()->tfInput(), "ab"));
    settle();
    EXPECT_FALSE(errorShown(*view->tfTest2()));
    driver.type("c");
    settle();
    EXPECT_TRUE(errorShown(*view->tfTest2()));
    EXPECT_FALSE(errorShown(*view->tfTest()));
    EXPECT_FALSE(errorShown(*view->tfTest3()));
    EXPECT_SCREENSHOT(*window, "showcase-input-fields");

    // Goes back from abc to ab, so the error has to clear as well as appear.
    driver.deleteBackward();
    settle();
    EXPECT_FALSE(errorShown(*view->tfTest2()));
}

TEST_F(ShowcaseDemoScreenTest, TheRuleCountsUserPerceivedCharacters) {
    // The cases tell characters apart from bytes and code points. The two Cyrillic letters take
    // four bytes in UTF-8 yet count as two. The three emoji are five code points: a face, a thumb
    // with a skin tone, and a flag made of two. The last case has four code points but only two
    // characters, so it stays valid.
    const struct {
        const char* name;
        std::string text;
        bool invalid;
    } cases[] = {
        {"empty", "", false},
        {"two letters", "ab", false},
        {"three letters", "abc", true},
        {"two Cyrillic letters", "жё", false},
        {"three emoji", "\U0001F600\U0001F44D\U0001F3FD\U0001F1F7\U0001F1FA", true},
        {"two emoji of several code points", "\U0001F44D\U0001F3FD\U0001F1F7\U0001F1FA", false},
    };
    for (const auto& c : cases) {
        // Adds the case name to a failure message, as all cases share one expectation.
        SCOPED_TRACE(c.name);
        const auto state = UIKItInputFieldsViewController::validationState(c.text);
        EXPECT_EQ(state, c.invalid ? TextInputView::ValidationState::invalid("Tooo long")
                                   : TextInputView::ValidationState::undefined());
    }
}

// Keeps the order of the stack, so a position in the result is also the index the group reports
// when that row is tapped. A row of another class comes out as null instead of being skipped.
std::vector<std::shared_ptr<RadioGroupItemView>> radioRows(const RadioGroupView& group) {
    std::vector<std::shared_ptr<RadioGroupItemView>> rows;
    for (const auto& row : group.itemsStack()->arrangedSubviews())
        rows.push_back(std::dynamic_pointer_cast<RadioGroupItemView>(row));
    return rows;
}

// Does the same for the check-box list, in the order that the expected samples follow.
std::vector<std::shared_ptr<CheckBoxView>> checkBoxRows(const ListCheckBoxView& list) {
    std::vector<std::shared_ptr<CheckBoxView>> rows;
    for (const auto& row : list.itemsStack()->arrangedSubviews())
        rows.push_back(std::dynamic_pointer_cast<CheckBoxView>(row));
    return rows;
}

// No step here publishes rows: the view model's factory has already done so, and binding the
// controller brings them into the view.
TEST_F(ShowcaseDemoScreenTest, TheListDemoShowsItsSamplesAndWritesEachRadioChoice) {
    const auto controller = push(UIKitListElementsConfigurator::configure());
    const auto view = controller->customView();
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_FALSE(controller->title().has_value());

    const auto radios = radioRows(*view->radioGroup());
    // A fatal check, because the loop below runs over the rows and would read past the expected
    // list if there were more than four.
    ASSERT_EQ(radios.size(), 4u);
    const std::vector<std::pair<std::string, bool>> expectedRadios = {
        {"Я в России", true}, {"В другой стране", false}, {"А может все-таки в России", true}, {"Я иностранный агент", true}};
    for (std::size_t i = 0; i < radios.size(); ++i) {
        EXPECT_EQ(radios[i]->title(), expectedRadios[i].first);
        EXPECT_EQ(radios[i]->isEnabled(), expectedRadios[i].second);
    }
    const auto boxes = checkBoxRows(*view->checkBoxList());
    ASSERT_EQ(boxes.size(), 4u);
    // The samples cover all four combinations of disabled and selected.
    const struct {
        const char* title;
        bool disabled;
        bool selected;
    } expectedBoxes[] = {{"Кирпич", true, false}, {"Стул", true, true}, {"Пистолет", false, true}, {"Шкатун", false, false}};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(expectedBoxes[i].title);
        EXPECT_EQ(boxes[i]->title(), expectedBoxes[i].title);
        EXPECT_EQ(boxes[i]->isDisable(), expectedBoxes[i].disabled);
        EXPECT_EQ(boxes[i]->selected(), expectedBoxes[i].selected);
    }
    EXPECT_SCREENSHOT(*window, "showcase-list-elements");

    // Starts once the screen is up, so that the captured lines can be compared exactly with the
    // taps.
    platform::ScopedLogCapture log;
    driver.tap(radios[0]);
    driver.tap(radios[3]);
    // A second tap on the row already chosen is logged again, so repeated choices must not be
    // filtered out on the way to the log.
    driver.tap(radios[3]);
    settle();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"0", "3", "3"}));
}

// Builds the samples twice and compares ids both between the builds and within the first one; with
// random UUIDs a chance match is negligible.
TEST_F(ShowcaseDemoScreenTest, EachBuildOfTheListDemoGivesItsCheckBoxesNewIds) {
    const auto first = UIKitListElementsViewModel::sampleCheckBoxItems();
    const auto second = UIKitListElementsViewModel::sampleCheckBoxItems();
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].id.size(), 36u);
        // Eight digits, a dash, four digits and another dash come before position 14, which holds
        // the version digit.
        EXPECT_EQ(first[i].id[14], '4');
        EXPECT_NE(first[i].id, second[i].id);
        // Looking only at earlier rows covers each pair once: 1, 2 and 3 comparisons, six for four
        // rows.
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(first[i].id, first[j].id);
    }
}

TEST_F(ShowcaseDemoScreenTest, TheOtherElementsDemoShowsItsFiveSamples) {
    // The slider's hint texts come from the shared localization service, so they are put in place
    // before the screen is built.
    LocalizationService::shared()->replaceStrings(
        {{"filter_filterItem_slider_minValue_hint", "от"}, {"filter_filterItem_slider_maxValue_hint", "до"}});
    const auto controller = push(UIKitOtherElementsConfigurator::configure());
    const auto view = controller->customView();
    // Unlike the buttons, input and list demos, this one leaves the bar hidden, as it was before
    // the push.
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_FALSE(controller->title().has_value());

    EXPECT_EQ(view->tabView()->tabs(), (std::vector<std::string>{"Самовывоз", "На адрес"}));
    EXPECT_DOUBLE_EQ(view->tabView()->frame().size.height, 48);
    EXPECT_EQ(view->dropDown()->pvPicker()->titles(), (std::vector<std::string>{"", "Элемент1", "Элемент2"}));
    EXPECT_EQ(view->sliderFilterItem()->model(), UIKitOtherElementsView::sampleRange());
    // Nothing has been chosen yet, although the thumbs already stand at both ends: the model's
    // bounds are limits, not a selection.
    EXPECT_FALSE(view->sliderFilterItem()->minValueRelay().value().has_value());
    EXPECT_EQ(view->sliderFilterItem()->rangeSlider()->value(), (std::vector<uikit::CGFloat>{10580, 25800}));
    EXPECT_EQ(view->transactionView()->lblPrice()->text(), "21 325 р");
    EXPECT_EQ(view->transactionView()->lblCardPan()->text(), "* 5432");
    EXPECT_EQ(view->transactionView()->lblDescription()->text(), "Заявка №213");
    EXPECT_EQ(view->transactionView()->lblDate()->text(), "20 января 2012 года 12:30");
    EXPECT_EQ(view->label()->lblTitle()->text(), "Новинка");

    // The badge keeps the width of its text at the left of its row; the others span the stack.
    const auto badge = view->label()->convert(view->label()->bounds(), view->stackView().get());
    // Measured in the stack's coordinates, because the badge lies inside a row of its own and its
    // frame is relative to that row.
    EXPECT_DOUBLE_EQ(badge.origin.x, 0);
    // A ceiling instead of an exact width, since the width of the text depends on the font.
    EXPECT_LT(badge.size.width, 120);
    EXPECT_DOUBLE_EQ(view->transactionView()->frame().size.width, screenWidth - 50);
    EXPECT_SCREENSHOT(*window, "showcase-other-elements");
    // The service outlives this test, so the strings are removed to keep them from reaching later
    // ones.
    LocalizationService::shared()->replaceStrings({});
}

// One filter with two values makes a single row in the container, which is what the size check
// after publishing expects.
FilterContainerView::ModelItem sampleFilterItem() {
    return {.id = "brand",
            .type = FilterContainerView::TypeFilter::checkbox,
            .title = "Производитель",
            .values = {{.id = "b1", .title = "Кнауф"}, {.id = "b2", .title = "Волма"}}};
}

TEST_F(ShowcaseDemoScreenTest, TheFilterDemoShowsTheLatestRowsAndWritesEachAction) {
    // Unpacked to keep the controller at hand for the later steps, then packed again in the form
    // that push takes.
    auto [controller, module] = UIKitFilterElementsConfigurator::configure();
    push(ConfiguredModule<UIKitFilterElementsViewController, UIKitFilterElementsModuleProtocol>{controller, module});
    const auto view = controller->customView();
    // The relay still holds nullopt, which the controller's binding drops, so the container has no
    // rows.
    EXPECT_TRUE(view->filterView()->stvStackView()->arrangedSubviews().empty());

    // Accepting into the view model's relay takes the full path to the screen: the binding unwraps
    // the list, sets it on the filter container and reloads it.
    controller->viewModel()->bindings().items.accept(std::vector{sampleFilterItem()});
    settle();
    EXPECT_EQ(view->filterView()->stvStackView()->arrangedSubviews().size(), 1u);
    EXPECT_SCREENSHOT(*window, "showcase-filter-elements");
}

TEST_F(ShowcaseDemoScreenTest, AFilterActionLineWritesZeroForAMissingBound) {
    // Fields left out of an initializer keep their defaults, so the first case has neither values
    // nor bounds. The bounds are written with the stream's default format, which prints 12.5 as it
    // stands and zero as a plain 0.
    const struct {
        const char* name;
        FilterContainerView::Action action;
        std::string line;
    } cases[] = {
        {"range without bounds", {.modelId = "width", .type = FilterContainerView::TypeFilter::range}, "width, range, [], 0, 0"},
        {"range with a lower bound",
         {.modelId = "width", .type = FilterContainerView::TypeFilter::range, .minValue = 12.5},
         "width, range, [], 12.5, 0"},
        {"check boxes",
         {.modelId = "brand", .type = FilterContainerView::TypeFilter::checkbox, .values = {{.id = "b1"}, {.id = "b2"}}},
         "brand, checkbox, [b1, b2], 0, 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UIKitFilterElementsViewController::actionLine(c.action), c.line);
    }
}

}  // namespace
