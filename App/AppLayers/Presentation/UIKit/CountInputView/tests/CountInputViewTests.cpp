/*
 * Tests the quantity view through its text field, unit tabs and OK button, as a user would work
 * them. The fixture records the published counts and the confirmed ones in two separate lists, so
 * a test can tell what was typed from what was accepted. Most tests first present units and a
 * starting count, then type, switch units or tap OK. They compare the text shown, the stored count
 * and the relay, which can differ from one another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/CountInputView/CountInputView.h"
#include "App/AppLayers/Presentation/UIKit/TabSegment/TabSegmentItemView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/core/Log.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/input/Keyboard.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

using corvel::Decimal;
using corvel::MeasureUnit;

// Takes text so that values such as 1.45 are exact decimals; the result is dereferenced unchecked,
// so the text must parse.
Decimal number(const char* text) { return *Decimal::parse(text); }

MeasureUnit unit(const char* title, const char* count) {
    return MeasureUnit{.id = title, .pluralTitle = std::nullopt, .shortTitle = title, .count = number(count)};
}

class CountInputTest : public KitTestCase {
protected:
    // The subscriptions start before units or a count are set. A behavior relay hands a new
    // subscriber its current value, so the list of counts is not empty when a test begins.
    void SetUp() override {
        KitTestCase::SetUp();
        window->addSubview(view);
        // Above the keyboard, as its pop-up holds it.
        view->makeConstraints([](uikit::ConstraintMaker& make) {
            make.left().right().equalToSuperview();
            make.bottom().equalToSuperview().inset(uikit::Keyboard::defaultSystemKeyboardHeight);
        });
        view->countRelay().asObservable().subscribe([this](const Decimal& count) { counts.push_back(count); }).disposed(bag);
        view->confirmedCount().subscribe([this](const Decimal& count) { confirmed.push_back(count); }).disposed(bag);
    }
    // What the presenting screens do.
    void present(std::vector<MeasureUnit> units, const char* count) {
        // The setters only store, so the tabs are rebuilt and the unit change applied after them.
        view->setMeasureUnits(std::move(units));
        view->reloadMeasureUnits();
        view->setCount(number(count));
        view->applyMeasureUnitChange();
        // Applying the change publishes nothing for a unit of no size, so the count is also put
        // into the relay directly.
        view->countRelay().accept(number(count));
        layout();
    }
    void selectUnit(std::size_t index) {
        // The tabs need their frames before a tap can hit one.
        layout();
        driver.tap(view->measureUnitsMenu()->stvContent()->arrangedSubviews().at(index));
    }
    void retype(const std::string& text) {
        const auto& field = view->tfInput()->tfInput();
        driver.focus(field);
        // The size is in bytes, which is never less than the number of characters, so the whole
        // text goes.
        driver.deleteBackward(int(field->text().size()));
        driver.type(text);
    }
    std::string shown() const { return view->tfInput()->tfInput()->text(); }
    // Reads the error look from the line and records a failure if the text colour says otherwise.
    bool looksInvalid() const {
        const auto& red = UIConfig::shared().colors.red.main;
        const auto& field = *view->tfInput();
        const bool redLine = field.separator()->backgroundColor() == red;
        EXPECT_EQ(field.tfInput()->textColor() == red, redLine) << "the text and the line agree";
        return redLine;
    }
    void tapOk() {
        layout();
        driver.tap(view->tfInput()->btnOk());
    }

    std::shared_ptr<CountInputView> view = CountInputView::create();
    std::vector<Decimal> counts;
    std::vector<Decimal> confirmed;
    // Declared last and so destroyed first: the subscriptions end before the lists they write to.
    rx::DisposeBag bag;
};

// 25 pieces are 2.5 packs, shown as 3, which makes the count 30. Going back shows 30, since the
// rounded count has replaced the 25.
TEST_F(CountInputTest, SwitchingToALargerUnitRoundsUpToWholeUnits) {
    present({unit("шт", "1"), unit("уп", "10")}, "25");
    EXPECT_EQ(shown(), "25");
    EXPECT_EQ(view->lblTitle()->text(), "Укажите количество");

    selectUnit(1);
    EXPECT_EQ(shown(), "3");
    EXPECT_EQ(view->count(), number("30"));
    EXPECT_EQ(view->countRelay().value(), number("30"));

    selectUnit(0);
    EXPECT_EQ(shown(), "30");
    EXPECT_EQ(view->count(), number("30"));
}

// Decimal quantities typed in each unit become base units without rounding; the keypad's "," reads as the
// separator.
TEST_F(CountInputTest, TypedQuantitiesInEachUnit) {
    struct Case {
        const char* name;
        std::size_t unitIndex;
        std::string typed;
        const char* count;
    };
    // The expected count is the typed number times the unit's size: "1,5" at 1.45 is 2.175, and
    // "3," reads as 3 and gives 4.35.
    const Case cases[] = {
        {"whole in the base unit", 0, "12", "12"},
        {"point in the base unit", 0, "2.5", "2.5"},
        {"comma in the base unit", 0, "2,5", "2.5"},
        {"whole in packs", 1, "2", "20"},
        {"point in packs", 1, "2.5", "25"},
        {"comma in packs", 1, "0,25", "2.5"},
        {"comma in square metres", 2, "1,5", "2.175"},
        {"trailing separator", 2, "3,", "4.35"},
        {"separator first", 1, ",5", "5"},
        {"point first", 0, ".25", "0.25"},
        {"zeros around the digits", 0, "000,5000", "0.5"},
        {"38 digits stand exactly", 0, "1234567890123456789012345678901234567,8",
         "1234567890123456789012345678901234567.8"},
        {"empty", 1, "", "0"},
    };
    // Presented once for all cases; each case goes on from the count the one before it left, and
    // retyping replaces whatever the unit switch wrote.
    present({unit("шт", "1"), unit("уп", "10"), unit("м²", "1.45")}, "0");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        selectUnit(c.unitIndex);
        retype(c.typed);
        // Compared as text, so the printed form must match too, not just the value.
        EXPECT_EQ(view->count().toString(), number(c.count).toString());
        EXPECT_EQ(view->countRelay().value().toString(), number(c.count).toString());
        EXPECT_EQ(shown(), c.typed) << "typing is not rewritten";
        EXPECT_FALSE(looksInvalid());
    }
}

// A text that is no quantity is never confirmed (confirming 0 would take the product out of the cart) and shows
// the field's error look. More digits than the decimal holds would reach the cart rounded: no quantity either.
TEST_F(CountInputTest, TextThatIsNoQuantityIsNotConfirmed) {
    present({unit("шт", "1"), unit("уп", "10")}, "4");
    EXPECT_FALSE(looksInvalid());
    // The last text has just two digits other than 0, but the zeros between them count towards the
    // limit. The long text before it has 39 digits, one more than the longest accepted in the test
    // above.
    for (const std::string text : {"2,5,1", "1.2.3", ",", "abc", "2-", "12345678901234567890123456789012345678,9",
                                   "1000000000000000000000000000000000000001"}) {
        SCOPED_TRACE(text);
        retype(text);
        EXPECT_EQ(shown(), text);
        EXPECT_TRUE(looksInvalid());
        // The relay still holds the last quantity that could be read, so only the view's flag
        // keeps this tap from confirming it.
        tapOk();
        // The list is not cleared between texts, so it must stay empty through the whole loop.
        EXPECT_TRUE(confirmed.empty());
    }
    retype("5");
    EXPECT_FALSE(looksInvalid());
    tapOk();
    EXPECT_EQ(confirmed, std::vector<Decimal>{number("5")});

    // A unit switch writes a quantity of its own.
    retype("abc");
    // The switch works from the last count that could be read, not from "abc", and clears the
    // error look.
    selectUnit(1);
    EXPECT_FALSE(looksInvalid());
}

// Two taps with no change between them give two confirmations; equal values are not merged.
TEST_F(CountInputTest, OkConfirmsTheCurrentQuantityEachTime) {
    present({unit("шт", "1")}, "7");
    tapOk();
    tapOk();
    EXPECT_EQ(confirmed, (std::vector<Decimal>{number("7"), number("7")}));
}

// Zero stays zero when rounded up, so the field is empty in both units.
TEST_F(CountInputTest, ZeroShowsAnEmptyField) {
    present({unit("шт", "1"), unit("уп", "10")}, "0");
    EXPECT_EQ(shown(), "");
    selectUnit(1);
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(view->count(), number("0"));
}

// Rounding depends on the unit's position, not its size: 0.75 in a first unit of 0.5 shows 1.5 and
// the count stays.
TEST_F(CountInputTest, FirstUnitOfAnotherSizeShowsTheQuotientUnrounded) {
    present({unit("м²", "0.5"), unit("уп", "10")}, "0.75");
    EXPECT_EQ(shown(), "1.5");
    EXPECT_EQ(view->count(), number("0.75"));
}

TEST_F(CountInputTest, WithoutUnitsASwitchChangesNothing) {
    view->setCount(number("3"));
    // Compared with a size taken beforehand, because the list already holds the value received on
    // subscribing.
    const auto before = counts.size();
    view->applyMeasureUnitChange();
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(counts.size(), before);

    // A unit of no size leaves the quantity as it is.
    present({unit("шт", "0")}, "3");
    // The size of 0 is caught before the division, so the stored count survives.
    EXPECT_EQ(view->count(), number("3"));
}

TEST_F(CountInputTest, ReleaseIsLogged) {
    // The capture must be in place before the view is destroyed, since the line is logged by its
    // destructor.
    platform::ScopedLogCapture log;
    // The window holds the view as well as the fixture, so both must let go before the destructor
    // can run.
    view->removeFromSuperview();
    bag = rx::DisposeBag();
    view.reset();
    EXPECT_EQ(log.lines(), std::vector<std::string>{"\U0001F480CountInputView dead"});
}

}  // namespace
