/*
 * Renders every status style and two tinted labels in one column and compares the window with the
 * stored "badges" image. The badges get their content before the comparison and size themselves,
 * so a change to their fonts, insets, palette or corner radius can show up here.
 */
#include <gtest/gtest.h>

#include "App/AppLayers/Presentation/UIKit/Badges/LabelView.h"
#include "App/AppLayers/Presentation/UIKit/Badges/StatusView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/layout/UIStackView.h"

namespace {

using Style = StatusView::Style;

using BadgeScreenshotTest = KitTestCase;

// The status pills in every style, and product labels in the server's colours.
TEST_F(BadgeScreenshotTest, StatusAndLabelBadges) {
    // The height has to hold the whole column: an offset of 20, six pills of 21 and seven gaps of
    // 10 take 216, which leaves 84 for the two label badges.
    window->setFrame({0, 0, screenWidth, 300});
    const auto column = uikit::UIStackView::create();
    column->setAxis(uikit::UILayoutAxis::vertical);
    // Leading alignment keeps each badge at its own width; a filling one would stretch them all to
    // the widest.
    column->setAlignment(uikit::UIStackView::Alignment::leading);
    column->setSpacing(10);
    window->addSubview(column);
    // Only the top and left are pinned, so the column's size comes from the badges in it.
    column->makeConstraints([](uikit::ConstraintMaker& make) { make.top().left().equalToSuperview().offset(20); });
    // The custom entry is the one pill with black text, so the picture also covers a text colour
    // that comes from the style.
    const std::pair<Style, const char*> statuses[] = {
        {Style::promotion(), "Акция"},
        {Style::execute(), "Выполнена"},
        {Style::cancel(), "Отменена"},
        {Style::ready(), "Готова к отгрузке"},
        {Style::awaiting(), "Ожидает оплаты"},
        {Style::custom(uikit::UIColor::black(), uikit::UIColor(0.95, 0.79, 0.3)), "Согласование"},
    };
    for (const auto& [style, title] : statuses) {
        const auto badge = StatusView::create();
        badge->setStyle(style);
        badge->setTitle(title);
        column->addArrangedSubview(badge);
    }
    // Both labels use the same background image, so their difference in colour comes from the tint
    // alone.
    const std::pair<const char*, uikit::UIColor> labels[] = {{"Хит", uikit::UIColor(0.91, 0.12, 0.26)},
                                                             {"Новинка", uikit::UIColor(0.15, 0.68, 0.38)}};
    for (const auto& [text, color] : labels) {
        const auto badge = LabelView::create();
        badge->setText(text);
        badge->setBgColor(color);
        column->addArrangedSubview(badge);
    }
    EXPECT_SCREENSHOT(*window, "badges", 2);
}

}  // namespace
