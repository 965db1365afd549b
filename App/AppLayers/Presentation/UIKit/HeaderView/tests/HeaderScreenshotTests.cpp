/*
 * Renders the header views into a short window with a 47-point top safe area and compares the
 * result with the named screenshots. Each test fills the views with buttons and titles directly,
 * without a navigation controller or a list, so the pictures depend on layout and drawing alone.
 */
#include <gtest/gtest.h>

#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderViewTitleWithButtons.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

using uikit::ConstraintMaker;

class HeaderScreenshotTest : public KitTestCase {
protected:
    void SetUp() override {
        KitTestCase::SetUp();
        window->setFrame({0, 0, screenWidth, 260});
        window->setSafeAreaInsets({47, 0, 0, 0});
        // The light grey behind the views makes the white title row of the second test stand out.
        window->setBackgroundColor(uikit::UIColor::white(0.93));
    }
};

// The back button with the previous screen's title, an icon and a text button, and a title row.
TEST_F(HeaderScreenshotTest, BackTitleButtonsAndTitle) {
    const auto header = HeaderView::create();
    window->addSubview(header);
    header->makeConstraints([](ConstraintMaker& make) { make.top().left().right().equalToSuperview(); });
    // The title is given to the button directly; the picture needs no setupBackButton() call and
    // no controller below.
    header->btnBack()->setTitle("Каталог");
    const auto filter = HeaderButtonWithIcon::create();
    filter->setIcon(R::image::icn_filter().image());
    const auto done = HeaderButtonWithTitle::create();
    done->setTitle("Готово");
    header->setRightButtons(std::vector<std::shared_ptr<HeaderButton>>{filter, done});
    header->setTitle(HeaderViewTitle{std::string("Щебень и гравий")});
    EXPECT_SCREENSHOT(*window, "header", 2);
}

// A first screen: the arrow alone, a busy icon button, and the simpler title row with a cancel button.
TEST_F(HeaderScreenshotTest, ArrowOnlyAndTitleWithButtons) {
    const auto header = HeaderView::create();
    window->addSubview(header);
    header->makeConstraints([](ConstraintMaker& make) { make.top().left().right().equalToSuperview(); });
    const auto favourite = HeaderButtonWithIcon::create();
    favourite->setIcon(R::image::icn_like().image());
    // The busy look is put together by hand: taps are off, the spinner is made opaque and started,
    // and the icon stays at half strength.
    favourite->setUserInteractionEnabled(false);
    favourite->activity()->setAlpha(1);
    favourite->activity()->startAnimating();
    favourite->ivIcon()->setAlpha(0.5);
    header->setRightButtons(std::vector<std::shared_ptr<HeaderButton>>{favourite});

    const auto row = HeaderViewTitleWithButtons::create();
    row->setBackgroundColor(uikit::UIColor::white());
    row->setTitle("Фильтры");
    row->setButtons(std::vector<std::shared_ptr<HeaderButton>>{HeaderButtonCancel::create()});
    window->addSubview(row);
    // The row hangs 16 points below the header, so both must already share the window as an
    // ancestor when this constraint is made.
    row->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(header->bottomAnchor()).offset(16);
        make.left().right().equalToSuperview();
    });
    EXPECT_SCREENSHOT(*window, "header-first-screen", 2);
}

}  // namespace
