/*
 * Checks the look of the quantity view at the bottom of a half-dimmed window, with the second of
 * three units selected.
 */
#include <gtest/gtest.h>

#include "App/AppLayers/Presentation/UIKit/CountInputView/CountInputView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

using CountInputScreenshotTest = KitTestCase;

// The pop-up over a dimmed screen, a quantity in packs.
TEST_F(CountInputScreenshotTest, QuantityInPacks) {
    window->setFrame({0, 0, screenWidth, 320});
    window->setBackgroundColor(uikit::UIColor::black().withAlphaComponent(0.5));
    const auto view = CountInputView::create();
    window->addSubview(view);
    view->makeConstraints([](uikit::ConstraintMaker& make) { make.left().right().bottom().equalToSuperview(); });
    // The parsed size is dereferenced unchecked, so each count passed in must be a valid decimal.
    const auto unit = [](const char* title, const char* count) {
        return corvel::MeasureUnit{.id = title, .pluralTitle = std::nullopt, .shortTitle = title,
                                   .count = *corvel::Decimal::parse(count)};
    };
    // The order matters: the tabs need the units, and applying the change needs both the selection
    // and the count. Here 25 divided by 10 is 2.5, so the field shows 3 and the count becomes 30.
    view->setMeasureUnits({unit("шт", "1"), unit("уп", "10"), unit("м²", "1.45")});
    view->reloadMeasureUnits();
    view->measureUnitsMenu()->setSelectedIndex(1);
    view->measureUnitsMenu()->updateSelection();
    view->setCount(corvel::Decimal(25));
    view->applyMeasureUnitChange();
    EXPECT_SCREENSHOT(*window, "count-input", 2);
}

}  // namespace
