/*
 * Drives a picker field through a simulated screen and checks what it shows and what it reports.
 * The fixture puts the picker in a window and writes both outputs into one list of strings, so a
 * test can check the order between them as well as their values. The tests then feed lists and
 * indexes through `input()`, focus the field or spin the wheel, and compare the text, the wheel
 * row and that list. The last suite reuses the fixture for a picture of the focused field.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/PickerInput/PickerInputView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

const std::vector<std::string> cities = {"Москва", "Казань", "Екатеринбург"};

// `bag` is declared after `events` and `picker`, so it is destroyed first and the subscriptions
// end before the vector they write to is gone.
class PickerInputViewTest : public KitTestCase {
protected:
    void SetUp() override {
        KitTestCase::SetUp();
        window->addSubview(picker);
        picker->makeConstraints([](uikit::ConstraintMaker& make) {
            make.top().equalToSuperview().offset(40);
            make.left().right().equalToSuperview().inset(20);
        });
        picker->tfInput()->configuration.hint.accept("Город");
        // Subscribed before a test sends any list or index, so the record starts with the first
        // report of the test.
        picker->output().index.asObservable().subscribe([this](int i) { events.push_back("index " + std::to_string(i)); }).disposed(bag);
        picker->output().item.asObservable().subscribe([this](const std::string& s) { events.push_back("item " + s); }).disposed(bag);
        layout();
    }
    // The tap goes to the inner text field, which takes the focus. Time then moves on by 300 ms so
    // that the checks run after the wheel has come up.
    void focus() {
        driver.tap(picker->tfInput()->tfInput());
        driver.advance(std::chrono::milliseconds(300));
    }
    std::string shown() const { return picker->tfInput()->tfInput()->text(); }

    std::shared_ptr<PickerInputView> picker = PickerInputView::create();
    std::vector<std::string> events;
    rx::DisposeBag bag;
};

TEST_F(PickerInputViewTest, FirstFocusSelectsTheFirstRowOnce) {
    picker->input().items.accept(cities);
    focus();
    EXPECT_EQ(picker->tfInput()->tfInput()->inputView(), picker->pickerView()) << "the wheel replaces the keyboard";
    EXPECT_EQ(picker->pickerView()->selectedRow(), 0);
    EXPECT_EQ(shown(), "Москва");
    // The string is reported before the index: a listener to `index` has already heard the
    // matching item.
    EXPECT_EQ(events, (std::vector<std::string>{"item Москва", "index 0"}));

    driver.dismissKeyboard();
    focus();
    EXPECT_EQ(events.size(), 2u) << "a second focus does nothing more";
}

TEST_F(PickerInputViewTest, SelectionFromTheScreenAndFromTheWheel) {
    picker->input().items.accept(cities);
    picker->input().selectedIndex.accept(2);
    EXPECT_EQ(picker->pickerView()->selectedRow(), 2);
    EXPECT_EQ(shown(), "Екатеринбург");
    // An index sent by the screen comes back as its string only; `index` stays silent, since the
    // screen already knows the number.
    EXPECT_EQ(events, std::vector<std::string>{"item Екатеринбург"});

    focus();
    // The wheel goes from row 2 to row 1. This path is the reverse of the one above: it reports
    // the index and not the string. Focusing first added no event, because a selection already
    // existed.
    driver.spin(*picker->pickerView(), 1);
    EXPECT_EQ(shown(), "Казань");
    EXPECT_EQ(events, (std::vector<std::string>{"item Екатеринбург", "index 1"}));
    EXPECT_EQ(picker->selectedIndex().value(), 2) << "a picked row is not the selected index";
}

TEST_F(PickerInputViewTest, IndexOutsideTheListShowsNothing) {
    picker->input().items.accept(cities);
    picker->input().selectedIndex.accept(5);
    EXPECT_EQ(shown(), "");
    // Index 5 in a list of three gives the empty string, and that is still reported: the event is
    // "item " with nothing after the blank.
    EXPECT_EQ(events, std::vector<std::string>{"item "});
}

// Unlike an index outside a loaded list, an index sent with no list reports no item at all, yet it
// is kept as the selected index.
TEST_F(PickerInputViewTest, SelectionBeforeAnyListOnlyMovesTheWheel) {
    picker->input().selectedIndex.accept(1);
    EXPECT_EQ(shown(), "");
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(picker->selectedIndex().value(), 1);
}

TEST_F(PickerInputViewTest, NewListForgetsTheSelectionButKeepsTheText) {
    picker->input().items.accept(cities);
    picker->input().selectedIndex.accept(1);
    picker->input().items.accept({"Самара", "Пермь"});
    EXPECT_EQ(picker->selectedIndex().value(), std::nullopt);
    EXPECT_EQ(shown(), "Казань");

    // With the selection forgotten, this focus counts as a first one again: it picks row 0 of the
    // new list and replaces the old text.
    focus();
    EXPECT_EQ(shown(), "Самара");
    EXPECT_EQ(events, (std::vector<std::string>{"item Казань", "item Самара", "index 0"}));
}

TEST(PickerInputItemTest, StringAtAnIndexOrEmpty) {
    const std::vector<std::string> list{"a", "b"};
    EXPECT_EQ(PickerInputView::item(1, list), "b");
    // For two strings the valid indexes are 0 and 1, so -1 and 2 are the nearest values outside on
    // either side.
    EXPECT_EQ(PickerInputView::item(-1, list), "");
    EXPECT_EQ(PickerInputView::item(2, list), "");
}

class PickerInputScreenshotTest : public PickerInputViewTest {};

TEST_F(PickerInputScreenshotTest, FocusedWithTheWheel) {
    picker->input().items.accept(cities);
    focus();
    driver.spin(*picker->pickerView(), 1);
    driver.advance(std::chrono::milliseconds(300));
    EXPECT_SCREENSHOT(*window, "picker-input", 2);
}

}  // namespace
