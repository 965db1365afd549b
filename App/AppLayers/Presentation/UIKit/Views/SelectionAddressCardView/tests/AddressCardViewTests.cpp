/*
 * Checks the address card and the selectable row built around it: wrapping, fixed gaps, the radio
 * image and the hairline. A test puts a view into the window with place(), fills it, and lays out
 * again before it reads any frame that depends on the texts. Tests that need other texts copy the
 * shared office model, which stays constant.
 */
#include <gtest/gtest.h>

#include "App/AppLayers/Presentation/UIKit/Views/AddressCardView/AddressCardView.h"
#include "App/AppLayers/Presentation/UIKit/Views/SelectionAddressCardView/SelectionAddressCardView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "App/Resources/R.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

const AddressCardView::Model office{.title = "Офис на Складской",
                                    .descriptionText = "г. Москва, ул. Складская, д. 12, стр. 3",
                                    .additionalInfo = "Пн–Пт 8:00–20:00, Сб 9:00–17:00"};

class AddressCardViewTest : public KitTestCase {
protected:
    // A template, so the caller gets back its own view type with its getters. The view is tied at
    // the top and the sides only; its height has to come from its content.
    template <class View>
    std::shared_ptr<View> place(std::shared_ptr<View> view, uikit::CGFloat top = 20) {
        window->addSubview(view);
        view->makeConstraints([top](uikit::ConstraintMaker& make) {
            make.top().equalToSuperview().offset(top);
            make.left().right().equalToSuperview().inset(20);
        });
        layout();
        return view;
    }
};

// The short description gives the height of one line. The longer one must exceed twice that less a
// point: with a line of 20, more than 39, so at least two lines.
TEST_F(AddressCardViewTest, LongTextsWrapOrAreCutToOneLine) {
    const auto card = place(AddressCardView::create());
    card->setModel(office);
    layout();
    const auto oneLine = card->lblDescription()->frame().height();
    auto longer = office;
    longer.descriptionText = "г. Москва, Складской проезд, д. 12, стр. 3, вход со стороны двора, второй этаж, офис 214";
    longer.additionalInfo = "Пн–Пт 8:00–20:00, Сб 9:00–17:00, Вс выходной, перерыв на обед с 13:00 до 14:00";
    card->setModel(longer);
    layout();
    EXPECT_GT(card->lblDescription()->frame().height(), 2 * oneLine - 1);
    EXPECT_EQ(card->lblAdditionalInfo()->numberOfLines(), 1);
    // Lower than a single description line, so the long additional text was cut and did not wrap.
    EXPECT_LT(card->lblAdditionalInfo()->frame().height(), oneLine);
    // None leaves the texts.
    card->setModel(std::nullopt);
    // The longer model was a copy of office with its title untouched, so the comparison still
    // holds after two fills.
    EXPECT_EQ(card->lblTitle()->text(), office.title);
}

// The label is neither hidden nor moved when its text is empty: it still starts 8 points below the
// description, whatever the office supplies.
TEST_F(AddressCardViewTest, AnEmptyAdditionalLineKeepsItsPlace) {
    const auto card = place(AddressCardView::create());
    auto empty = office;
    empty.additionalInfo = "";
    card->setModel(empty);
    layout();
    EXPECT_FALSE(card->lblAdditionalInfo()->isHidden());
    EXPECT_EQ(card->lblAdditionalInfo()->frame().minY(), card->lblDescription()->frame().maxY() + 8);
}

// Both models carry the same office, so the flag is the only difference between the two fills.
TEST_F(AddressCardViewTest, SelectingChangesOnlyTheRadioImage) {
    const auto row = place(SelectionAddressCardView::create());
    row->setModel(SelectionAddressCardView::Model{.isSelected = false, .model = office});
    EXPECT_EQ(row->imgSelection()->image(), R::image::icn_radio_button_unselect().image());
    row->setModel(SelectionAddressCardView::Model{.isSelected = true, .model = office});
    EXPECT_EQ(row->imgSelection()->image(), R::image::icn_radio_button_selected().image());
    EXPECT_EQ(row->addressCard()->lblTitle()->text(), office.title);
    EXPECT_EQ(row->addressCard()->lblDescription()->text(), office.descriptionText);
}

// Below the stack come 10 points, the hairline and 16 points: 26.5 in all at scale 2.
TEST_F(AddressCardViewTest, TheRowIsTextTenPointsHairlineAndSixteenPoints) {
    for (const uikit::CGFloat scale : {2.0, 3.0}) {
        SCOPED_TRACE(scale);
        // Set before create(), because the row works out its hairline height while it is
        // constructed.
        uikit::UIScreen::main().setScale(scale);
        const auto row = place(SelectionAddressCardView::create());
        row->setModel(SelectionAddressCardView::Model{.isSelected = true, .model = office});
        layout();
        // The hairline sits inside a wrapper and its own frame is relative to that, so its bounds
        // are converted to the row's coordinates.
        const auto separator = row->separatorView()->convert(row->separatorView()->bounds(), row.get());
        EXPECT_NEAR(separator.height(), 1 / scale, 1e-6);
        EXPECT_NEAR(separator.minY(), row->stvContent()->frame().maxY() + 10, 1e-6);
        EXPECT_NEAR(row->frame().height() - separator.maxY(), 16, 1e-6);
        EXPECT_EQ(row->imgSelection()->frame().size, (uikit::CGSize{20, 20}));
        // The next pass places its row at the same offset, so this one is taken out first.
        row->removeFromSuperview();
    }
}

TEST_F(AddressCardViewTest, CardsOnScreen) {
    // Tall enough for the three views, which start at 20, 140 and 270 points.
    window->setFrame({0, 0, screenWidth, 420});
    const auto card = place(AddressCardView::create());
    card->setModel(office);
    const auto chosen = place(SelectionAddressCardView::create(), 140);
    chosen->setModel(SelectionAddressCardView::Model{.isSelected = true, .model = office});
    const auto other = place(SelectionAddressCardView::create(), 270);
    other->setModel(SelectionAddressCardView::Model{
        .isSelected = false,
        .model = {.title = "Пункт выдачи Южный", .descriptionText = "г. Москва, Варшавское ш., д. 170", .additionalInfo = ""}});
    // The image names are checked apart from the screenshot, so a swapped radio image is reported
    // by name.
    EXPECT_EQ(imageName(*chosen->imgSelection()), "icn_radio_button_selected");
    EXPECT_EQ(imageName(*other->imgSelection()), "icn_radio_button_unselect");
    EXPECT_SCREENSHOT(*window, "address-cards", 2);
}

}  // namespace
