/*
 * Checks how labels, buttons and text fields work out their intrinsic size from the installed text
 * measurer. The FakeTextMeasurer records its requests, so the tests look at the resulting size, at
 * what was asked of the measurer, and at how often. With an advance of 1 a unit is as wide as its
 * font size and a line as high, which makes the expected sizes plain sums. Two tests also run
 * constraint layout to see the measured sizes reach the frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/testing/FakeTextMeasurer.h"
#include "platform/uikit/text/TextMeasurement.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/text/UITextField.h"

using namespace uikit;

namespace {

// What the views answer when no measurer is installed, as opposed to {0, 0}, which a label without
// text gives when there is one.
constexpr CGSize none{UIView::noIntrinsicMetric, UIView::noIntrinsicMetric};

// Keeps its own pointer to the measurer it installs, so that tests can read the requests. The
// measurer has to stay above installed: members are initialised in declaration order, and
// installed takes it.
class TextMeasurementTest : public ::testing::Test {
protected:
    // A point of width per point of font size for each unit, so that sizes read as units times font size.
    std::shared_ptr<FakeTextMeasurer> measurer = FakeTextMeasurer::create({.advance = 1});
    ScopedTextMeasurer installed{measurer};

    // Needs at least one request to have been made, as back() on an empty list is undefined.
    const TextContainer& lastContainer() const { return measurer->requests().back().container; }
};

// A plain TEST, because the fixture would install a measurer. The button with only an image still
// has a size: 24 + 2 + 4 = 30 wide and 20 + 1 + 3 = 24 high.
TEST(TextMeasurementWithoutMeasurerTest, TextViewsHaveNoIntrinsicMetric) {
    // Drawing tests in the same process start the render backend, which installs its measurer for good.
    const ScopedTextMeasurer withoutMeasurer(nullptr);
    const auto label = UILabel::create();
    label->setText("Щебень");
    EXPECT_EQ(label->intrinsicContentSize(), none);
    EXPECT_EQ(label->sizeThatFits({100, 100}), none);

    const auto titled = UIButton::create();
    titled->setTitle("Купить", UIControl::State::normal);
    EXPECT_EQ(titled->intrinsicContentSize(), none);

    const auto field = UITextField::create();
    field->setText("12");
    EXPECT_EQ(field->intrinsicContentSize(), none);

    // An image alone needs no text measurement.
    const auto imageOnly = UIButton::create();
    imageOnly->setImage(UIImage({24, 20}), UIControl::State::normal);
    imageOnly->setContentEdgeInsets({.top = 1, .left = 2, .bottom = 3, .right = 4});
    EXPECT_EQ(imageOnly->intrinsicContentSize(), (CGSize{30, 24}));
}

// Reads the container of the one request a fresh label makes. The preferred width becomes maxWidth
// only when the label may have more than one line and the width is not 0, which stands for no
// preference.
TEST_F(TextMeasurementTest, LabelWrapsAtItsPreferredWidthOnlyWithMoreThanOneLine) {
    const CGFloat unbounded = TextContainer{}.maxWidth;
    struct Case {
        const char* name;
        int numberOfLines;
        CGFloat preferredMaxLayoutWidth;
        CGFloat expectedMaxWidth;
    };
    const Case cases[] = {
        {"one line ignores the preferred width", 1, 120, unbounded},
        {"unlimited lines wrap at it", 0, 120, 120},
        {"two lines wrap at it", 2, 120, 120},
        {"no preferred width, no wrapping", 0, 0, unbounded},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto label = UILabel::create();
        label->setText("Доставка");
        label->setNumberOfLines(c.numberOfLines);
        label->setLineBreakMode(NSLineBreakMode::byCharWrapping);
        label->setPreferredMaxLayoutWidth(c.preferredMaxLayoutWidth);
        // The request list grows from case to case, so the check is for exactly one more. ASSERT
        // stops the test if there is none, since lastContainer would then show an earlier case's
        // request.
        const std::size_t measured = measurer->requests().size();
        label->intrinsicContentSize();
        ASSERT_EQ(measurer->requests().size(), measured + 1);
        EXPECT_EQ(lastContainer().maxWidth, c.expectedMaxWidth);
        EXPECT_EQ(lastContainer().numberOfLines, c.numberOfLines);
        EXPECT_EQ(lastContainer().lineBreakMode, NSLineBreakMode::byCharWrapping);
    }
}

TEST_F(TextMeasurementTest, SizeThatFitsWrapsMultiLineLabelsAndCapsOneLineLabels) {
    const auto label = UILabel::create();
    label->setFont(UIFont::systemFont(10));
    label->setText("Щебень гранитный");  // 16 units: 160 points on one line

    // A one-line label is measured without a limit, at 160, and the width is cut to 100
    // afterwards. The height is not capped: the line's 10 stands although only 5 was offered.
    EXPECT_EQ(label->sizeThatFits({100, 5}), (CGSize{100, 10}));
    EXPECT_EQ(lastContainer().maxWidth, TextContainer{}.maxWidth);
    // A width of 0 means no limit, both here and for the multi-line label below.
    EXPECT_EQ(label->sizeThatFits({0, 0}), (CGSize{160, 10}));

    label->setNumberOfLines(0);
    // With unlimited lines the offered width goes to the measurer itself, so that the text can
    // wrap.
    label->sizeThatFits({100, 5});
    EXPECT_EQ(lastContainer().maxWidth, 100);
    label->sizeThatFits({0, 0});
    EXPECT_EQ(lastContainer().maxWidth, TextContainer{}.maxWidth);
}

// The label fills in its own font for runs that name none before it asks the measurer, as the font
// at unit 0 of the request shows. The tallest run sets the line height, here 20.
TEST_F(TextMeasurementTest, LabelMeasuresAttributedRunsWithoutAFontInItsFont) {
    const auto label = UILabel::create();
    label->setFont(UIFont::systemFont(10));
    NSMutableAttributedString text("Итого: 100");
    text.addAttributes({.font = UIFont::systemFont(20, UIFont::Weight::bold)}, {7, 3});
    label->setAttributedText(text);
    // 7 units at 10 and 3 at 20.
    EXPECT_EQ(label->intrinsicContentSize(), (CGSize{130, 20}));
    EXPECT_EQ(measurer->requests().back().text.attributes(0).font, UIFont::systemFont(10));

    label->setText(std::nullopt);
    EXPECT_EQ(label->intrinsicContentSize(), (CGSize{0, 0}));
}

// A change has to do two things: ask for a new layout and drop the size the label remembers. The
// values in the table must differ from a fresh label's, because setting what a label already has
// measures nothing.
TEST_F(TextMeasurementTest, ChangesThatMoveTheTextMeasureAgain) {
    struct Case {
        const char* name;
        std::function<void(UILabel&)> change;
    };
    const Case cases[] = {
        {"text", [](UILabel& l) { l.setText("Песок"); }},
        {"attributed text", [](UILabel& l) { l.setAttributedText(NSAttributedString("Песок")); }},
        {"font", [](UILabel& l) { l.setFont(UIFont::systemFont(20)); }},
        {"lines", [](UILabel& l) { l.setNumberOfLines(0); }},
        {"line break mode", [](UILabel& l) { l.setLineBreakMode(NSLineBreakMode::byWordWrapping); }},
        {"preferred width", [](UILabel& l) { l.setPreferredMaxLayoutWidth(200); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto label = UILabel::create();
        // Measuring and laying out once clears the initial state, so that a needed layout and a
        // new request can come only from the change.
        label->intrinsicContentSize();
        label->layoutIfNeeded();
        ASSERT_FALSE(label->needsLayout());
        const std::size_t measured = measurer->requests().size();
        c.change(*label);
        EXPECT_TRUE(label->needsLayout());
        label->intrinsicContentSize();
        EXPECT_EQ(measurer->requests().size(), measured + 1);
    }

    // The flag stays up until a layout pass, so layoutIfNeeded comes before each change to let it
    // show anew.
    const auto field = UITextField::create();
    field->layoutIfNeeded();
    field->setFont(UIFont::systemFont(20));
    EXPECT_TRUE(field->needsLayout());
    field->layoutIfNeeded();
    field->insertText("1");
    EXPECT_TRUE(field->needsLayout());
    field->layoutIfNeeded();
    field->setPlaceholder("Телефон");
    EXPECT_TRUE(field->needsLayout());
}

// Counts requests to see when the remembered size is used: 1 after the repeated setters, 2 after
// the width changes to 80, 3 after the new text.
TEST_F(TextMeasurementTest, LabelKeepsItsSizeUntilItsTextOrMeasurerChanges) {
    const auto label = UILabel::create();
    label->setText("Песок");
    label->setNumberOfLines(0);
    label->setPreferredMaxLayoutWidth(100);
    label->intrinsicContentSize();
    // Layout passes that set what the label already has measure nothing again.
    label->setPreferredMaxLayoutWidth(100);
    label->setNumberOfLines(0);
    label->intrinsicContentSize();
    EXPECT_EQ(measurer->requests().size(), 1u);

    label->setPreferredMaxLayoutWidth(80);
    label->intrinsicContentSize();
    EXPECT_EQ(lastContainer().maxWidth, 80);
    label->setText("Щебень");
    // Six units of 17 points wrapped at 80: four on the first line, two on the second.
    EXPECT_EQ(label->intrinsicContentSize(), (CGSize{68, 34}));
    EXPECT_EQ(measurer->requests().size(), 3u);

    // The remembered size belongs to the measurer that gave it. A new measurer is asked although
    // the label itself has not changed, and with none installed the old size is not used.
    auto other = FakeTextMeasurer::create();
    installTextMeasurer(other);
    label->intrinsicContentSize();
    EXPECT_EQ(other->requests().size(), 1u);
    installTextMeasurer(nullptr);
    EXPECT_EQ(label->intrinsicContentSize(), none);
}

// The widths of title and image add up, while the height is that of the taller one. With the
// insets that makes 8 + 90 + 16 + 12 = 126 by 4 + 24 + 6 = 34.
TEST_F(TextMeasurementTest, ButtonSizeIsTitleBesideImageWithinInsets) {
    const auto button = UIButton::create();
    button->titleLabel()->setFont(UIFont::systemFont(10));
    button->setTitle("Купить", UIControl::State::normal);
    EXPECT_EQ(button->intrinsicContentSize(), (CGSize{60, 10}));

    button->setTitle("В корзину", UIControl::State::normal);
    EXPECT_EQ(button->intrinsicContentSize(), (CGSize{90, 10}));

    button->setImage(UIImage({16, 24}), UIControl::State::normal);
    button->setContentEdgeInsets({.top = 4, .left = 8, .bottom = 6, .right = 12});
    EXPECT_EQ(button->intrinsicContentSize(), (CGSize{8 + 90 + 16 + 12, 4 + 24 + 6}));

    // The highlighted state shows its own title.
    button->setTitle("OK", UIControl::State::highlighted);
    // The highlighted state was given no image, so the normal one still counts its 16 points; "OK"
    // brings the width to 56.
    button->setHighlighted(true);
    EXPECT_EQ(button->intrinsicContentSize(), (CGSize{8 + 20 + 16 + 12, 4 + 24 + 6}));
}

// An empty field still takes one line's height, 10. The placeholder counts only while there is no
// text: its 7 units give 70, and the text "12" brings the width down to 20.
TEST_F(TextMeasurementTest, TextFieldIsItsTextOrPlaceholderOnOneLineOfItsFont) {
    const auto field = UITextField::create();
    field->setFont(UIFont::systemFont(10));
    EXPECT_EQ(field->intrinsicContentSize(), (CGSize{0, 10}));

    field->setPlaceholder("Телефон");
    EXPECT_EQ(field->intrinsicContentSize(), (CGSize{70, 10}));

    field->setText("12");
    EXPECT_EQ(field->intrinsicContentSize(), (CGSize{20, 10}));
    EXPECT_EQ(lastContainer().numberOfLines, 1);
    EXPECT_EQ(lastContainer().maxWidth, TextContainer{}.maxWidth);

    // A run in a larger font is taller than a line of the field's font.
    NSMutableAttributedString big("12");
    // One unit at 10 and one at 30 make 40 by 30.
    big.addAttributes({.font = UIFont::systemFont(30)}, {1, 1});
    field->setAttributedText(big);
    EXPECT_EQ(field->intrinsicContentSize(), (CGSize{40, 30}));
}

// At 200 points a line holds 20 of the 30 units, so two lines make 20. A preferred width of 100
// gives three lines, though the frame stays 200 wide. At 50 the text would need six lines, and the
// limit of two keeps it at 20.
TEST(LabelLayoutTest, WrappingLabelTakesTheHeightOfItsTextAtTheWidthItIsGiven) {
    const ScopedTextMeasurer installed(FakeTextMeasurer::create({.advance = 1}));
    struct Case {
        const char* name;
        int numberOfLines;
        CGFloat preferredMaxLayoutWidth;
        CGFloat expectedHeight;
    };
    // 30 characters at 10 pt are 300 pt of text in a 200 pt wide label.
    const Case cases[] = {
        {"one line stays one line", 1, 0, 10},
        {"unlimited lines wrap at the laid-out width", 0, 0, 20},
        {"a preferred width wins over the laid-out one", 0, 100, 30},
        {"the line limit caps the height", 2, 50, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto root = UIView::create(CGRect{0, 0, 200, 400});
        const auto label = UILabel::create();
        label->setFont(UIFont::systemFont(10));
        label->setText(std::string(30, 'a'));
        label->setNumberOfLines(c.numberOfLines);
        label->setPreferredMaxLayoutWidth(c.preferredMaxLayoutWidth);
        root->addSubview(label);
        label->makeConstraints([](ConstraintMaker& make) { make.left().right().top().equalToSuperview(); });
        root->layoutIfNeeded();
        EXPECT_EQ(label->frame().size.width, 200);
        EXPECT_EQ(label->frame().size.height, c.expectedHeight);
    }
}

// The font goes to the inner title label, not through the button, so the change has to travel from
// the label to the button's layout. Six units give a width of 60 at 10 points and 120 at 20.
TEST_F(TextMeasurementTest, AFontSetOnTheTitleLabelResizesTheLaidOutButton) {
    const auto root = UIView::create(CGRect{0, 0, 300, 100});
    const auto button = UIButton::create();
    root->addSubview(button);
    button->titleLabel()->setFont(UIFont::systemFont(10));
    button->setTitle("Купить", UIControl::State::normal);
    button->makeConstraints([](ConstraintMaker& make) { make.left().top().equalToSuperview(); });
    root->layoutIfNeeded();
    ASSERT_EQ(button->frame().size, (CGSize{60, 10}));

    button->titleLabel()->setFont(UIFont::systemFont(20));
    root->layoutIfNeeded();

    EXPECT_EQ(button->frame().size, (CGSize{120, 20}));
}

}  // namespace
