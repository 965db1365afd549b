/*
 * Drives the counter in a window as a user would, by taps on its buttons, and compares the count,
 * the label and what is reported through the callback and the relay. Further tests cover the mask,
 * the sizes of each style, the button over the count and the layout of very long counts. Many of
 * them run a table of cases, with the case's name in the trace. Frames are read after layout(),
 * because the constraints take effect there.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/Views/Counter/CounterView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

using corvel::Decimal;

// The text has to be a valid number, as the result is dereferenced unchecked. Counts are given as
// text because a double could not hold all the digits of the longest ones.
Decimal decimal(const char* text) {
    return *Decimal::parse(text);
}

class CounterViewTest : public KitTestCase {
protected:
    // Pins just the top left corner, so the counter's size follows from its own content and the
    // size checks measure the counter, not the window.
    std::shared_ptr<CounterView> place(CounterView::Style style = CounterView::Style::small()) {
        auto counter = CounterView::create(style);
        window->addSubview(counter);
        counter->makeConstraints([](uikit::ConstraintMaker& make) { make.top().left().equalToSuperview().offset(20); });
        layout();
        return counter;
    }
    // Every count the counter reported, through the callback and the relay alike.
    void record(CounterView& counter) {
        counter.setCountChange([this](const Decimal& count) { callbacks.push_back(count); });
        counter.countRalay().asObservable().subscribe([this](const Decimal& count) { emitted.push_back(count); }).disposed(bag);
    }

    std::vector<Decimal> callbacks;
    std::vector<Decimal> emitted;
    // Declared after the vectors and so destroyed before them: the subscription that writes into
    // emitted ends while the vector still exists.
    rx::DisposeBag bag;
};

TEST_F(CounterViewTest, PressesStepInWholeNumbersWithinTheBounds) {
    enum class Press { plus, minus };
    struct Case {
        const char* name;
        const char* count;
        int step;
        int minCount;
        int maxCount;
        Press press;
        const char* expected;
    };
    constexpr int largest = std::numeric_limits<int>::max();
    // Where a bound or a fraction matters: 3 - 5 = -2 is raised to the minimum 2, 8 + 5 = 13 is
    // lowered to 10, and 4.2 is rounded up to 5 before 5 is taken away, which leaves 0.
    const Case cases[] = {
        {"plus from zero", "0", 1, 0, largest, Press::plus, "1"},
        {"minus from two", "2", 1, 0, largest, Press::minus, "1"},
        {"plus drops the fraction", "2.5", 1, 0, largest, Press::plus, "3"},
        {"minus from a fraction goes to the whole number below", "2.5", 1, 0, largest, Press::minus, "2"},
        {"minus from a small fraction goes to zero", "0.3", 1, 0, largest, Press::minus, "0"},
        {"minus at the minimum stays", "0", 1, 0, largest, Press::minus, "0"},
        {"minus below a raised minimum stops at it", "3", 5, 2, largest, Press::minus, "2"},
        {"plus at the maximum stays", "10", 1, 0, 10, Press::plus, "10"},
        {"plus past the maximum stops at it", "8", 5, 0, 10, Press::plus, "10"},
        {"plus at the largest int does not overflow", "2147483647", 1, 0, largest, Press::plus, "2147483647"},
        {"a larger step", "4", 5, 0, largest, Press::plus, "9"},
        {"a larger step from a fraction", "4.2", 5, 0, largest, Press::minus, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new counter for each case, so that no step or bound carries over. The two vectors
        // belong to the fixture and have to be emptied by hand.
        const auto counter = place();
        callbacks.clear();
        emitted.clear();
        // Recording starts before setCount, so the single entry expected below also proves that
        // setting a count in code reports nothing.
        record(*counter);
        counter->setStep(c.step);
        counter->setMinCount(c.minCount);
        counter->setMaxCount(c.maxCount);
        counter->setCount(decimal(c.count));
        driver.tap(c.press == Press::plus ? counter->btnIncrement() : counter->btnDecrement());
        EXPECT_EQ(counter->count(), decimal(c.expected));
        // The mask is still the default "{@}", so the label is the bare number and can be compared
        // with the same text as the count.
        EXPECT_EQ(counter->lblInfo()->text(), c.expected);
        // Both report once, also when a bound kept the count where it was.
        EXPECT_EQ(callbacks, std::vector<Decimal>{decimal(c.expected)});
        EXPECT_EQ(emitted, std::vector<Decimal>{decimal(c.expected)});
        // The next counter goes to the same spot, so this one is removed to leave the tap to its
        // successor.
        counter->removeFromSuperview();
    }
}

TEST_F(CounterViewTest, TheLabelShowsTheCountThroughTheMask) {
    struct Case {
        const char* name;
        const char* mask;
        const char* count;
        const char* expected;
    };
    // The masks mix text of several bytes per letter with the placeholder, and the last one shows
    // that a count is left out when the mask has no place for it.
    const Case cases[] = {
        {"plain mask", "{@}", "12", "12"},
        {"count and unit", "{@} м²", "2.5", "2.5 м²"},
        {"no grouping of large counts", "{@} шт", "12500", "12500 шт"},
        {"every placeholder", "{@} из {@}", "3", "3 из 3"},
        {"mask without a placeholder", "штук", "7", "штук"},
    };
    // One counter serves all cases, so each mask also has to replace the one before it completely.
    const auto counter = place();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        counter->setTitleMask(c.mask);
        counter->setCount(decimal(c.count));
        EXPECT_EQ(counter->lblInfo()->text(), c.expected);
    }
}

TEST_F(CounterViewTest, StylesSizeTheButtonsAndTheFont) {
    struct Case {
        const char* name;
        CounterView::Style style;
        uikit::CGFloat side;
        uikit::CGFloat font;
    };
    const Case cases[] = {
        {"small", CounterView::Style::small(), 32, 15},
        {"large", CounterView::Style::large(), 42, 17},
        {"custom", CounterView::Style::custom(28, 12), 28, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto counter = place(c.style);
        EXPECT_EQ(counter->btnIncrement()->frame().size, (uikit::CGSize{c.side, c.side}));
        EXPECT_EQ(counter->btnDecrement()->frame().size, (uikit::CGSize{c.side, c.side}));
        EXPECT_EQ(counter->lblInfo()->font().pointSize(), c.font);
        // The box is the buttons' height and 3 points around them.
        EXPECT_EQ(counter->frame().height(), c.side + 6);
        counter->removeFromSuperview();
    }
}

TEST_F(CounterViewTest, TheActionButtonLiesOverTheCount) {
    const auto counter = place();
    counter->setTitleMask("{@} шт");
    counter->setCount(5);
    // The new mask changes the label's width, so the frames are laid out again before they are
    // compared.
    layout();
    // The button is a direct child of the counter while the label lies in the stack, so the
    // label's bounds are converted to the counter's coordinates first.
    EXPECT_EQ(counter->btnAction()->frame(), counter->lblInfo()->convert(counter->lblInfo()->bounds(), counter.get()));
    int taps = 0;
    uikit::tap(counter->btnAction()).subscribe([&](const rx::Unit&) { ++taps; }).disposed(bag);
    // The tap aims at the label but has to land on the button above it. The count staying at 5
    // shows that this button does not step.
    driver.tap(counter->lblInfo());
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(counter->count(), Decimal(5));
}

// Whatever the count, the counter keeps the width its owner gives it: the count shrinks or is cut between the
// buttons, which keep their size, and the box keeps its height.
TEST_F(CounterViewTest, ALongCountKeepsToTheCountersWidth) {
    struct Case {
        const char* name;
        CounterView::Style style;
        uikit::CGFloat width;
        const char* mask;
        const char* count;
    };
    // The inset, the two buttons and the two gaps leave the label 175 - 6 - 64 - 20 = 85 points in
    // the small counters and 350 - 6 - 84 - 20 = 240 in the large ones. The longest counts have 38
    // digits, so they put the shrinking and cutting to work.
    const Case cases[] = {
        {"a tile's counter", CounterView::Style::small(), 175, "{@} м²", "123456.789"},
        {"a tile's counter with every digit a quantity may have", CounterView::Style::small(), 175, "{@} м²",
         "12345678901234567890.123456789012345678"},
        {"the card's counter", CounterView::Style::large(), 350, "В корзине {@} упак", "999999.999999"},
        {"the card's counter with every digit", CounterView::Style::large(), 350, "В корзине {@} упак",
         "12345678901234567890.123456789012345678"},
    };
    window->setFrame({0, 0, screenWidth, 260});
    // The counters are kept together and laid out at once, so that a single screenshot shows them
    // all.
    std::vector<std::shared_ptr<CounterView>> counters;
    uikit::CGFloat top = 10;
    for (const auto& c : cases) {
        const auto counter = CounterView::create(c.style);
        window->addSubview(counter);
        counter->makeConstraints([&](uikit::ConstraintMaker& make) {
            make.top().equalToSuperview().offset(top);
            make.left().equalToSuperview().offset(20);
            make.width().equalTo(c.width);
        });
        // Moves down by the box's height and a gap of 16. The tops are 10, 64, 118 and 182, and
        // the last box ends at 230, inside the window's 260.
        top += c.style.sizeButton + 6 + 16;
        counter->setTitleMask(c.mask);
        counter->setCount(decimal(c.count));
        counters.push_back(counter);
    }
    layout();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const auto& counter = counters[i];
        SCOPED_TRACE(c.name);
        const auto side = c.style.sizeButton;
        EXPECT_EQ(counter->frame().size, (uikit::CGSize{c.width, side + 6}));
        EXPECT_EQ(counter->btnDecrement()->frame().size, (uikit::CGSize{side, side}));
        EXPECT_EQ(counter->btnIncrement()->frame().size, (uikit::CGSize{side, side}));
        // The label and the buttons share the stack as their parent, so their frames compare
        // directly. The last check is against the counter's width and needs the button's edge in
        // the counter's coordinates.
        const auto label = counter->lblInfo()->frame();
        EXPECT_GE(label.minX(), counter->btnDecrement()->frame().maxX());
        EXPECT_LE(label.maxX(), counter->btnIncrement()->frame().minX());
        EXPECT_LE(counter->btnIncrement()->convert(counter->btnIncrement()->bounds(), counter.get()).maxX(), c.width);
    }
    EXPECT_SCREENSHOT(*window, "counters-long-counts", 2);
}

TEST_F(CounterViewTest, StylesOnScreen) {
    window->setFrame({0, 0, screenWidth, 160});
    const auto small = CounterView::create();
    small->setTitleMask("{@} шт");
    small->setCount(decimal("2.5"));
    const auto large = CounterView::create(CounterView::Style::large());
    large->setTitleMask("{@} м²");
    large->setCount(12);
    window->addSubview(small);
    window->addSubview(large);
    // Both counters are stretched from side to side. The buttons have fixed sizes, so the spare
    // width goes to the label between them.
    small->makeConstraints([](uikit::ConstraintMaker& make) {
        make.top().equalToSuperview().offset(20);
        make.left().right().equalToSuperview().inset(20);
    });
    large->makeConstraints([&](uikit::ConstraintMaker& make) {
        make.top().equalTo(small->bottomAnchor()).offset(20);
        make.left().right().equalToSuperview().inset(20);
    });
    EXPECT_SCREENSHOT(*window, "counters", 2);
}

}  // namespace
