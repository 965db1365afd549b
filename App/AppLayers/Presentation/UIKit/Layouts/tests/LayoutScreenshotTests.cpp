/*
 * Renders a set of self-sizing chips through the aligned layout and compares the window with a
 * stored picture. The data source supplies the text and look of each chip, the cells' own sizes
 * feed the flow layout's line breaking, and the aligned layout then packs each line to the left
 * and top. The titles range from one short word to a text longer than a line, so wrapping and the
 * width cap both show in one picture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/Containers/ContainerCollectionViewCell.h"
#include "App/AppLayers/Presentation/UIKit/Layouts/AlignedCollectionViewFlowLayout.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/text/UILabel.h"

namespace {

using ChipCell = ContainerCollectionViewCell<uikit::UILabel>;

// Chips that size themselves to their text, as the chosen filters show them.
class Chips final : public uikit::UICollectionViewDataSource {
public:
    // One chip per entry. Set before the view is laid out, as the item count is read from it.
    std::vector<std::string> titles;

    int numberOfItems(uikit::UICollectionView&, int) override { return int(titles.size()); }
    std::shared_ptr<uikit::UICollectionViewCell> cellForItem(uikit::UICollectionView& view,
                                                             uikit::IndexPath indexPath) override {
        // The unchecked cast relies on `ChipCell` being registered under the same "chip"
        // identifier.
        auto cell = std::static_pointer_cast<ChipCell>(view.dequeueReusableCell("chip", indexPath));
        const auto& look = UIConfig::shared();
        // Room around the label, which becomes part of the chip's own size.
        cell->setContainerInsets({6, 12, 6, 12});
        cell->cargoView()->setText(titles[std::size_t(indexPath.row)]);
        // A reused cell may carry another chip's content, so text, font and colours are all set
        // each time.
        cell->cargoView()->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 15));
        cell->cargoView()->setTextColor(look.colors.blue.blue_004391);
        cell->contentView()->setBackgroundColor(look.colors.blue.blue_E7EEF9);
        cell->contentView()->layer().setCornerRadius(14);
        return cell;
    }
};

using AlignedLayoutScreenshotTest = KitTestCase;

// Left and top alignment with the width cap of the filter screens: the long chip is cut at the screen less 50.
TEST_F(AlignedLayoutScreenshotTest, ChosenFilterChips) {
    window->setFrame({0, 0, screenWidth, 200});
    auto chipLayout = AlignedCollectionViewFlowLayout::create(HorizontalAlignment::left, VerticalAlignment::top);
    // Makes the flow layout size each cell from its content instead of a fixed item size.
    chipLayout->estimatedItemSize = uikit::UICollectionViewFlowLayout::automaticSize;
    chipLayout->sectionInset = {16, 20, 16, 20};
    chipLayout->minimumInteritemSpacing = 8;
    chipLayout->minimumLineSpacing = 8;
    // The section insets leave screenWidth - 40 for a line, so the cap stops a long chip 10 short
    // of the right inset.
    chipLayout->maxCellWidth = screenWidth - 50;
    // Held by the test until the picture is taken, so the data source outlives each request for a
    // cell.
    const auto chips = std::make_shared<Chips>();
    chips->titles = {"Кирпич", "Цемент М500", "Газобетон", "Производитель: Завод строительных материалов и конструкций",
                     "В наличии", "Акция"};
    const auto view = uikit::UICollectionView::create({0, 0, screenWidth, 200}, chipLayout);
    view->setBackgroundColor(uikit::UIColor::white());
    view->registerCell<ChipCell>("chip");
    view->setDataSource(chips);
    window->addSubview(view);
    // Cells must be created, sized and placed before the window is drawn.
    layout();
    EXPECT_SCREENSHOT(*window, "aligned-chips", 2);
}

}  // namespace
