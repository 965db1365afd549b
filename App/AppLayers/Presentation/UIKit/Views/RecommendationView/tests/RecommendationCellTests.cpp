/*
 * Checks a chip's cell model both by comparison and in a real cell: equality follows id and title
 * together, identity follows the id alone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "App/AppLayers/Domain/Services/CellModels/RxCellModel.h"
#include "App/AppLayers/Presentation/UIKit/Views/RecommendationView/RecommendationCell.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"

namespace {

// Each call makes a new cell model with its own relay, so two chips that compare equal do so by
// content and not by pointer.
RxCellModel chip(const char* id, const char* title) {
    return RxCellModel{std::make_shared<RecommendationCell>(RecommendationCell::Model{.id = id, .title = title},
                                                            rx::PublishRelay<rx::Unit>())};
}

using RecommendationCellTest = KitTestCase;

TEST_F(RecommendationCellTest, AChangedTitleAloneReloadsTheChip) {
    EXPECT_EQ(chip("c1", "Сухие смеси"), chip("c1", "Сухие смеси"));
    EXPECT_FALSE(chip("c1", "Сухие смеси") == chip("c1", "Смеси"));
    EXPECT_EQ(chip("c1", "Сухие смеси").identity(), chip("c1", "Смеси").identity());
    EXPECT_EQ(chip("c1", "Смеси").model->contentIdentity(), "c1_Смеси");
}

TEST_F(RecommendationCellTest, FillingAChipShowsItsTitleEdgeToEdge) {
    const auto cell = RecommendationCell::Cell::create(uikit::CGRect{0, 0, 120, 30});
    window->addSubview(cell);
    // Gives the cell insets as if it had been used before; if configure() left them, the chip
    // would sit 4 points inside the content view.
    cell->setContainerInsets(uikit::UIEdgeInsets{4, 4, 4, 4});
    chip("c1", "Краски").model->configure(*cell);
    layout();
    EXPECT_EQ(cell->cargoView()->title(), "Краски");
    EXPECT_EQ(cell->cargoView()->frame(), cell->contentView()->bounds());
}

}  // namespace
