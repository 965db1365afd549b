/*
 * Places a kit view in the window, brings it into a state through its setters or a tap, then
 * measures the pixels of its mark. The measures are the share of inked pixels, their mean colour,
 * the ink's width at top and bottom, and the colour of the middle pixel. The tests compare these
 * with wide limits or with another state of the same view, not with exact values, so small drawing
 * differences do not matter. A view must be laid out before it is measured, which placed() sees
 * to.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "App/AppLayers/Presentation/UIKit/CheckBox/CheckBoxView.h"
#include "App/AppLayers/Presentation/UIKit/RadioGroup/RadioGroupItemView.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterParameterContainerView.h"
#include "App/AppLayers/Presentation/UIKit/Views/Products/ProductsItemView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "platform/uikit/layout/ConstraintMaker.h"

// After the reactive streams, whose emit() Qt's keyword macro would rewrite.
#include <QColor>
#include <QImage>

#include "platform/render/testing/ViewPixels.h"

// The marks whose look is the state a customer reads: ticked or not, chosen or not, open or closed, liked or not.
// Each state is checked on the pixels drawn in the mark's frame, so marks that look alike, or swapped artwork,
// fail.
namespace {

using render::testing::inkOf;
using render::testing::pixelsOf;

// Green and blue are capped as well as red being required, so a light grey such as (200, 200, 200)
// is not taken for red.
bool reddish(const QColor& colour) { return colour.red() > 150 && colour.green() < 110 && colour.blue() < 130; }
// Only neighbouring channels are compared, so red and blue may lie up to 30 apart: (100, 115, 130)
// still counts as grey. Black and white count too.
bool grey(const QColor& colour) {
    return std::abs(colour.red() - colour.green()) < 16 && std::abs(colour.green() - colour.blue()) < 16;
}
// The colour at the middle of a mark.
QColor middleOf(const QImage& pixels) { return pixels.pixelColor(pixels.width() / 2, pixels.height() / 2); }

class StateMarksTest : public KitTestCase {
protected:
    // Adds the view 20 points in from the top and sides, which makes it 390 - 20 - 20 = 350 wide,
    // and lays it out so its mark has a frame to read. The height comes from the view's own
    // content.
    template <class View>
    std::shared_ptr<View> placed(std::shared_ptr<View> view) {
        window->addSubview(view);
        view->makeConstraints([](uikit::ConstraintMaker& make) {
            make.top().left().equalToSuperview().offset(20);
            make.right().equalToSuperview().offset(-20);
        });
        layout();
        return view;
    }
};

TEST_F(StateMarksTest, ATickedCheckBoxIsAFilledRedBoxAndAnEmptyOneAnOutline) {
    struct Case {
        const char* name;
        bool selected;
        bool disabled;
    };
    for (const Case c : {Case{"ticked", true, false}, Case{"empty", false, false},
                         Case{"ticked and disabled", true, true}, Case{"empty and disabled", false, true}}) {
        SCOPED_TRACE(c.name);
        // Titled before it is placed: a row of the mark alone cannot stretch across the window.
        const auto box = CheckBoxView::create();
        box->setTitle("Выполнены");
        const auto row = placed(box);
        row->setSelected(c.selected);
        row->setIsDisable(c.disabled);
        const auto ink = inkOf(pixelsOf(*row->imgLogo()));
        // A disabled tick stays filled but loses its red. The two colour checks cannot both hold:
        // reddish needs red of at least 151 and green of at most 109, a gap of 42, where grey
        // allows 15.
        if (c.selected) {
            EXPECT_GT(ink.share, 0.5);
            EXPECT_EQ(reddish(ink.mean), !c.disabled) << ink.mean.name().toStdString();
            EXPECT_EQ(grey(ink.mean), c.disabled) << ink.mean.name().toStdString();
        } else {
            // An outline a customer still sees.
            EXPECT_GT(ink.share, 0.05);
            EXPECT_LT(ink.share, 0.35);
            EXPECT_TRUE(grey(ink.mean)) << ink.mean.name().toStdString();
        }
        // The next case places its own row at the same spot, so this one must leave the window
        // first.
        row->removeFromSuperview();
    }
}

TEST_F(StateMarksTest, AChosenRadioRowHasADotInItsRing) {
    // `dotted` and `red` are separate because a chosen row that is disabled keeps its dot without
    // the red.
    struct Case {
        const char* name;
        bool selected;
        bool enabled;
        bool dotted;
        bool red;
    };
    for (const Case c : {Case{"chosen", true, true, true, true}, Case{"not chosen", false, true, false, false},
                         Case{"chosen and disabled", true, false, true, false},
                         Case{"not chosen and disabled", false, false, false, false}}) {
        SCOPED_TRACE(c.name);
        const auto row = placed(RadioGroupItemView::create());
        row->setTitle("Самовывоз");
        row->setSelected(c.selected);
        row->setIsEnabled(c.enabled);
        row->updateAppearance();
        const QImage mark = pixelsOf(*row->ivIcon());
        // Without this check a mark that draws nothing would pass the cases that expect no dot.
        EXPECT_GT(inkOf(mark).share, 0.05);
        const QColor middle = middleOf(mark);
        // The middle pixel lies inside the ring, so it is dark only when there is a dot. Lightness
        // runs from 0 to 255, and an empty middle must reach 220.
        EXPECT_EQ(middle.lightness() < 220, c.dotted) << middle.name().toStdString();
        EXPECT_EQ(reddish(middle), c.red) << middle.name().toStdString();
        row->removeFromSuperview();
    }
}

TEST_F(StateMarksTest, TheDisclosureArrowPointsDownWhileClosedAndUpWhileOpen) {
    const auto row = placed(FilterParameterContainerView::create());
    row->setTitle("Бренд");
    row->setContent(uikit::UIView::create());
    const auto closed = inkOf(pixelsOf(*row->imgDisclosure()));
    // An arrow pointing down is wide at its top and narrow at its tip; the factor of two keeps a
    // nearly even shape from passing either way.
    EXPECT_GT(closed.topWidth, closed.bottomWidth * 2);

    driver.tap(row->stvTitleContainer());
    layout();
    const auto open = inkOf(pixelsOf(*row->imgDisclosure()));
    EXPECT_GT(open.bottomWidth, open.topWidth * 2);
}

TEST_F(StateMarksTest, ALikedProductHasAFilledRedHeartAndAnotherAGreyOutline) {
    const auto tile = placed(ProductsItemView::create());
    tile->setModel(ProductsItemView::Model{.title = "Кирпич облицовочный", .isInFavorite = false});
    const auto outline = inkOf(pixelsOf(*tile->btnFavorite()->imageView()));
    EXPECT_TRUE(grey(outline.mean)) << outline.mean.name().toStdString();

    // The same tile is given the second model, so the filled heart is compared with an outline
    // drawn in the same place.
    tile->setModel(ProductsItemView::Model{.title = "Кирпич облицовочный", .isInFavorite = true});
    const auto filled = inkOf(pixelsOf(*tile->btnFavorite()->imageView()));
    EXPECT_TRUE(reddish(filled.mean)) << filled.mean.name().toStdString();
    EXPECT_GT(filled.share, outline.share * 2);
}

}  // namespace
