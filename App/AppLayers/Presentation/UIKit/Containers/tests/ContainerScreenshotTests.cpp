/*
 * Takes a picture of three table cells hosting a coloured card: one without insets, one with
 * insets, and one with insets that is being pressed.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "App/AppLayers/Presentation/UIKit/Containers/ContainerTableViewCell.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "platform/uikit/input/TouchSequence.h"

namespace {

using namespace std::chrono_literals;

// A row's view: a light-blue card.
class CardView : public uikit::UIView {
public:
    static std::shared_ptr<CardView> create() {
        auto view = std::shared_ptr<CardView>(new CardView());
        // The card needs a colour of its own to make the insets visible and to give the highlight
        // something to replace.
        view->setBackgroundColor(uikit::UIColor(0.91, 0.93, 0.98));
        return view;
    }

protected:
    CardView() = default;
};

using Cell = ContainerTableViewCell<CardView>;

using ContainerScreenshotTest = KitTestCase;

// Rows without and with side insets, and one held down with the highlight feedback.
TEST_F(ContainerScreenshotTest, InsetsAndHighlight) {
    window->setFrame({0, 0, screenWidth, 300});
    const uikit::UIEdgeInsets insets[] = {{0, 0, 0, 0}, {8, 20, 8, 20}, {8, 20, 8, 20}};
    std::shared_ptr<Cell> cells[3];
    for (int i = 0; i < 3; ++i) {
        cells[i] = Cell::create(uikit::UITableViewCell::CellStyle::standard, "Cell");
        // The tops are at 20, 110 and 200, which leaves a gap of 10 between the 80 high rows.
        cells[i]->setFrame({0, 20 + i * 90.0, screenWidth, 80});
        cells[i]->setContainerInsets(insets[i]);
        window->addSubview(cells[i]);
    }
    cells[2]->setTouchAnimation(ContainerTouchAnimation::highlight);
    layout();
    // The third row spans 200 to 280, so a finger at 240 rests on its card.
    uikit::TouchSequence finger(window, {100, 240});
    // The full length of the press, so the highlight has reached its final colour in the picture.
    driver.advance(150ms);
    EXPECT_SCREENSHOT(*window, "container-cells", 2);
    finger.end();
}

}  // namespace
