/*
 * Checks the colours, equality and measured sizes of the status pill and the label badge. Colour
 * tests read the views straight after the setters, while size tests first put the badge in the
 * window and run a layout pass, since frames mean nothing before that. Expected widths are written
 * as the label's width plus the insets, so they do not depend on how wide the font draws a given
 * word.
 */
#include <gtest/gtest.h>

#include <optional>

#include "App/AppLayers/Presentation/UIKit/Badges/LabelView.h"
#include "App/AppLayers/Presentation/UIKit/Badges/StatusView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

using Style = StatusView::Style;
using uikit::ConstraintMaker;
using uikit::UIColor;

class BadgeTest : public KitTestCase {
protected:
    // Pins the top left corner alone, leaving width and height to the badge's own constraints. The
    // badge must be in the window before it is constrained to its superview. The offset of 20 does
    // not show in the label frames the tests read, as those are relative to the badge.
    void place(const std::shared_ptr<uikit::UIView>& badge) {
        window->addSubview(badge);
        badge->makeConstraints([](ConstraintMaker& make) { make.top().left().equalToSuperview().offset(20); });
        layout();
    }
};

// One badge goes through all the cases, so each style must replace both colours left by the one
// before. The expected values come from the same palette the view reads, so the test pins which
// colour belongs to which style, not the colour values.
TEST_F(BadgeTest, StatusStylesColourThePill) {
    const auto& colors = UIConfig::shared().colors;
    struct Case {
        const char* name;
        Style style;
        UIColor background;
        UIColor text;
    };
    const Case cases[] = {
        {"promotion", Style::promotion(), colors.red.main, colors.grayscale.white},
        {"execute", Style::execute(), colors.green.green_27AE60, colors.grayscale.white},
        {"cancel", Style::cancel(), colors.grayscale.gray_828282, colors.grayscale.white},
        {"ready", Style::ready(), colors.blue.blue_2F80ED, colors.grayscale.white},
        {"awaiting", Style::awaiting(), colors.red.orange_F2994A, colors.grayscale.white},
        {"custom", Style::custom(UIColor::black(), UIColor::white()), UIColor::white(), UIColor::black()},
    };
    const auto badge = StatusView::create();
    for (const auto& c : cases) {
        // Names the style in a failure message, which the loop would otherwise hide.
        SCOPED_TRACE(c.name);
        badge->setStyle(c.style);
        EXPECT_EQ(badge->backgroundColor(), c.background);
        EXPECT_EQ(badge->lblTitle()->textColor(), c.text);
    }
    // None keeps what is shown.
    badge->setStyle(Style::cancel());
    // The loop ended on a custom style, so the cancel look is set first to give the empty style
    // known colours to keep.
    badge->setStyle(std::nullopt);
    EXPECT_EQ(badge->backgroundColor(), colors.grayscale.gray_828282);
    EXPECT_EQ(badge->lblTitle()->textColor(), colors.grayscale.white);
}

TEST_F(BadgeTest, StylesCompareByKindAndCustomColours) {
    EXPECT_EQ(Style::ready(), Style::ready());
    EXPECT_NE(Style::ready(), Style::cancel());
    EXPECT_EQ(Style::custom(UIColor::black(), UIColor::white()), Style::custom(UIColor::black(), UIColor::white()));
    // The text colours match and only the backgrounds differ, so equality has to look at both.
    EXPECT_NE(Style::custom(UIColor::black(), UIColor::white()), Style::custom(UIColor::black(), UIColor::red()));
    EXPECT_NE(Style::custom(UIColor::white(), UIColor::blue()), Style::promotion());
}

// The insets of 6 on each side make up the 12 between the label's width and the pill's.
TEST_F(BadgeTest, StatusPillFitsItsTitle) {
    const auto badge = StatusView::create();
    badge->setStyle(Style::ready());
    badge->setTitle("Готов");
    place(badge);
    const auto label = badge->lblTitle()->frame();
    EXPECT_DOUBLE_EQ(badge->frame().height(), 21);
    EXPECT_DOUBLE_EQ(label.minX(), 6);
    EXPECT_DOUBLE_EQ(badge->frame().width(), label.width() + 12);
    EXPECT_DOUBLE_EQ(badge->layer().cornerRadius(), 10);
    EXPECT_TRUE(badge->clipsToBounds());
    EXPECT_EQ(badge->lblTitle()->font().fontName(), "MyriadPro-Bold");
    EXPECT_DOUBLE_EQ(badge->lblTitle()->font().pointSize(), 14);
}

// The title's resistance to compression is 750, and the two limits lie on either side of it. The
// title must be wider than 60 for either limit to matter, and the unrestricted width is measured
// first as the baseline.
TEST_F(BadgeTest, LongStatusKeepsItsWidthAgainstWeakerConstraints) {
    const auto badge = StatusView::create();
    badge->setTitle("Ожидает подтверждения менеджером");
    place(badge);
    const auto full = badge->frame().width();
    badge->makeConstraints([](ConstraintMaker& make) { make.width().lessThanOrEqualTo(60).priority(700); });
    layout();
    EXPECT_DOUBLE_EQ(badge->frame().width(), full);
    // The earlier limit asks for the same 60, so it cannot conflict with this stronger one.
    badge->makeConstraints([](ConstraintMaker& make) { make.width().lessThanOrEqualTo(60).priority(800); });
    layout();
    EXPECT_DOUBLE_EQ(badge->frame().width(), 60);
}

TEST_F(BadgeTest, LabelBadgeFollowsItsTextAndTint) {
    const auto badge = LabelView::create();
    badge->setText("Хит");
    // A distinct window tint makes the inherited colour recognisable while the badge has none of
    // its own.
    window->setTintColor(UIColor::blue());
    place(badge);
    const auto label = badge->lblTitle()->frame();
    EXPECT_DOUBLE_EQ(label.minX(), 8);
    EXPECT_DOUBLE_EQ(label.minY(), 3);
    // Insets of 8 on the left and right add 16 to the width; 3 above and below add 6 to the
    // height.
    EXPECT_DOUBLE_EQ(badge->frame().width(), label.width() + 16);
    EXPECT_DOUBLE_EQ(badge->frame().height(), label.height() + 6);
    ASSERT_TRUE(badge->imgBackground()->image());
    EXPECT_TRUE(badge->imgBackground()->image()->isTemplate());
    EXPECT_EQ(badge->imgBackground()->renderedTint(), UIColor::blue()) << "without a colour it takes the inherited tint";

    badge->setBgColor(UIColor::red());
    EXPECT_EQ(badge->imgBackground()->renderedTint(), UIColor::red());
    // The tint must stay red here rather than fall back to the window's blue.
    badge->setBgColor(std::nullopt);
    EXPECT_EQ(badge->imgBackground()->renderedTint(), UIColor::red());

    // Without text the label has no width, so only the two side insets of 8 remain. The layout
    // pass is needed before the new width can be read.
    badge->setText(std::nullopt);
    layout();
    EXPECT_DOUBLE_EQ(badge->frame().width(), 16);
    EXPECT_EQ(badge->lblTitle()->text(), std::nullopt);
}

}  // namespace
