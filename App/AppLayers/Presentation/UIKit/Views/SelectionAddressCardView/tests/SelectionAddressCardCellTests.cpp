/*
 * Checks how a selectable address row identifies itself to a list and how it fills a cell. The
 * rows come from one helper in which only the selection varies, so a difference between two of
 * them can come from nothing else.
 */
#include <gtest/gtest.h>

#include "App/AppLayers/Presentation/UIKit/Views/SelectionAddressCardView/SelectionAddressCardCell.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "App/Resources/R.h"

namespace {

SelectionAddressCardCell officeCell(bool selected) {
    return SelectionAddressCardCell({.id = "office-7",
                                     .model = {.isSelected = selected,
                                               .model = {.title = "Офис на Складской",
                                                         .descriptionText = "ул. Складская, 12",
                                                         .additionalInfo = "Пн–Пт 8:00–20:00"}}});
}

using SelectionAddressCardCellTest = KitTestCase;

// The identity is the bare id, equal for both states, while the content identity adds the flag. A
// list comparing the two sees one row with new content, not a removal and an insertion.
TEST_F(SelectionAddressCardCellTest, AChangedChoiceKeepsTheRowAndReloadsIt) {
    EXPECT_EQ(officeCell(true).identity(), officeCell(false).identity());
    EXPECT_EQ(officeCell(true).contentIdentity(), "office-7_true");
    EXPECT_EQ(officeCell(false).contentIdentity(), "office-7_false");
}

TEST_F(SelectionAddressCardCellTest, FillingARowInsetsTheCardTwentyPointsAtTheSides) {
    const auto cell = SelectionAddressCardCell::Cell::create(uikit::UITableViewCell::CellStyle::standard, std::nullopt);
    cell->setFrame({0, 0, screenWidth, 140});
    window->addSubview(cell);
    // Runs before the layout pass, as the insets it sets decide the card's frame: 20 on each side
    // leaves the screen's width less 40.
    officeCell(true).configure(*cell);
    layout();
    EXPECT_EQ(cell->containerInsets(), (uikit::UIEdgeInsets{0, 20, 0, 20}));
    EXPECT_EQ(cell->cargoView()->frame().minX(), 20);
    EXPECT_EQ(cell->cargoView()->frame().width(), screenWidth - 40);
    EXPECT_EQ(cell->cargoView()->imgSelection()->image(), R::image::icn_radio_button_selected().image());
    EXPECT_EQ(cell->cargoView()->addressCard()->lblTitle()->text(), "Офис на Складской");
}

}  // namespace
