/*
 * Checks what the app's look rests on: colours read from hexadecimal text, the image catalogue and
 * its resource folder, and the view helpers. The colour cases are pure conversions, while the
 * image cases read the files put in place by the build. The folder search is tried on a temporary
 * tree first and then on the real build, so a failure shows whether the search or the installed
 * resources are at fault.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "App/Common/Extensions/UIColorHex.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Resources/R.h"
#include "platform/core/TemporaryDirectory.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/views/UIView.h"

namespace {

using uikit::UIColor;

TEST(ColorFromHexTest, ParsesTheFourFormsAndFallsBackToBlack) {
    struct Case {
        const char* name;
        const char* hex;
        UIColor expected;
    };
    // Length without the "#" picks the form. A short form's digit is doubled: 8 becomes 0x88, and
    // 136/255 equals 8/15. With three or six digits alpha is 1. The scan then reads as far as it
    // can: "12345G" has six characters but yields 0x12345, so the channels are 01, 23 and 45, and
    // "0x1234" yields 00, 12 and 34. Five or seven digits, or no number at all, give opaque black.
    const Case cases[] = {
        {"hash and three digits", "#FFF", UIColor(1, 1, 1, 1)},
        {"three digits", "F80", UIColor(1, 8.0 / 15, 0, 1)},
        {"four digits with alpha", "F008", UIColor(1, 0, 0, 8.0 / 15)},
        {"six digits", "E91E42", UIColor(233.0 / 255, 30.0 / 255, 66.0 / 255, 1)},
        {"lower case", "e91e42", UIColor(233.0 / 255, 30.0 / 255, 66.0 / 255, 1)},
        {"eight digits", "00FF0080", UIColor(0, 1, 0, 128.0 / 255)},
        {"five digits", "12345", UIColor::black()},
        {"seven digits", "#1234567", UIColor::black()},
        {"not hexadecimal", "ZZZZZZ", UIColor::black()},
        {"empty", "", UIColor::black()},
        {"scan stops at the first bad character", "12345G",
         UIColor(0x01 / 255.0, 0x23 / 255.0, 0x45 / 255.0, 1)},
        {"prefix counts toward the length", "0x1234", UIColor(0x00 / 255.0, 0x12 / 255.0, 0x34 / 255.0, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(colorFromHex(c.hex), c.expected);
    }
}

TEST(ImageCatalogueTest, EveryAssetLoadsAndConstantsAreShared) {
    // Equal addresses show that repeated calls return one shared constant and do not build a new
    // one.
    EXPECT_EQ(&R::image::icn_back(), &R::image::icn_back());
    EXPECT_EQ(R::image::icn_back().folder, R::image::img_logo().folder);
    EXPECT_EQ(R::image::icn_dropDown().name, "icn_dropDown");
    // Pointers to the shared constants, so nothing is copied. The list is written out by hand: a
    // new image is covered only once it is added here.
    const ImageResource* const catalogue[] = {
        &R::image::icn_arrow_right(), &R::image::icn_back(), &R::image::icn_button_phone(),
        &R::image::icn_card_history(), &R::image::icn_card_placeholder(), &R::image::icn_cart(),
        &R::image::icn_check_box_select(), &R::image::icn_check_box_selected_disable(),
        &R::image::icn_check_box_unselected_disable(), &R::image::icn_check_box_unselected(), &R::image::icn_close(),
        &R::image::icn_contract(), &R::image::icn_delete(), &R::image::icn_disclosure_closed(),
        &R::image::icn_disclosure_opened(), &R::image::icn_download(), &R::image::icn_dropDown(),
        &R::image::icn_editFilter(), &R::image::icn_filter_tag_close(), &R::image::icn_filter(),
        &R::image::icn_header_back(), &R::image::icn_like_fill(), &R::image::icn_like(), &R::image::icn_list_menu(),
        &R::image::icn_logout(), &R::image::icn_vedra_logo(), &R::image::icn_measureRestrictions(),
        &R::image::icn_menu_catalog(), &R::image::icn_menu_favorite(), &R::image::icn_menu_folder(),
        &R::image::icn_menu_profile(), &R::image::icn_menu_shopping_cart(), &R::image::icn_minus(),
        &R::image::icn_no_visiblity(), &R::image::icn_order_history(), &R::image::icn_pay(), &R::image::icn_payed(),
        &R::image::icn_pin_marker_small(), &R::image::icn_placemarker(), &R::image::icn_plus(),
        &R::image::icn_preorderOnly(), &R::image::icn_radio_button_selected_disable(),
        &R::image::icn_radio_button_selected(), &R::image::icn_radio_button_unselect(),
        &R::image::icn_radio_button_unselected_disable(), &R::image::icn_reaserch(),
        &R::image::icn_regionRestricions(), &R::image::icn_remove(), &R::image::icn_shipped(),
        &R::image::icn_shipping(), &R::image::icn_star(), &R::image::icn_visible(), &R::image::img_category_thumb(),
        &R::image::img_construction_items(), &R::image::img_launch_text(), &R::image::img_launch(),
        &R::image::img_logo(), &R::image::icon_promotion_placeholder(), &R::image::image_background_label(),
        &R::image::promotion_placeholder(), &R::image::search_result()};
    for (const auto* resource : catalogue) {
        SCOPED_TRACE(resource->name);
        const auto image = resource->image();
        // A missing image ends the whole test here, before the pointer is used; the trace gives
        // the name of the asset.
        ASSERT_TRUE(image);
        EXPECT_EQ(image->name(), resource->name);
        // Drawn from the icon set, each icon put in when the app was built.
        EXPECT_EQ(image->path().extension(), ".svg");
        EXPECT_GT(image->size().width, 0);
        EXPECT_GT(image->size().height, 0);
        // The drawing is read as text, since a loaded image with a valid size does not show
        // whether its icon was filled in.
        std::ifstream file(image->path());
        const std::string drawing((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(drawing.find("data-icon"), std::string::npos);
    }
    // The folder is one that works for other images, so the null result can only come from the
    // name.
    const ImageResource missing{"icn_not_in_catalogue", R::image::icn_back().folder};
    EXPECT_FALSE(missing.image());
}

// Resources are found from where the program is, as a bundle is, so a moved program keeps its images and fonts.
TEST(ImageCatalogueTest, ResourcesAreFoundFromTheProgramsFolder) {
    namespace fs = std::filesystem;
    platform::TemporaryDirectory tree;
    fs::create_directories(tree.path() / "moved" / "bin");
    // Neither "bin" nor its parent holds the resource folder yet, so nothing is found. The "vedra"
    // file itself is never created: the search needs only its path.
    EXPECT_EQ(AppResources::find(tree.path() / "moved" / "bin" / "vedra"), std::nullopt);
    fs::create_directories(tree.path() / "moved" / AppResources::folderName);
    // With no folder beside the program, the one a level up is used.
    EXPECT_EQ(AppResources::find(tree.path() / "moved" / "bin" / "vedra"),
              tree.path() / "moved" / AppResources::folderName);
    // Both places now hold the folder, and the one beside the program must win.
    fs::create_directories(tree.path() / "moved" / "bin" / AppResources::folderName);
    EXPECT_EQ(AppResources::find(tree.path() / "moved" / "bin" / "vedra"),
              tree.path() / "moved" / "bin" / AppResources::folderName);

    // This test program finds the build's own folder, wherever the build tree is.
    EXPECT_TRUE(fs::is_directory(AppResources::assetsFolder()));
    EXPECT_TRUE(R::image::icn_back().image());
    // Images must be looked up in the same folder that the search reports, or the two could drift
    // apart.
    EXPECT_EQ(uikit::UIImage::assetFolder(), AppResources::assetsFolder());
}

TEST(ViewHelpersTest, RoundCornersAndRemoveSubviews) {
    const auto view = uikit::UIView::create();
    // Radius 0 is the edge case: the corners stay square, yet clipping and rasterising are still
    // switched on.
    roundCorners(*view, 0);
    EXPECT_TRUE(view->clipsToBounds());
    EXPECT_EQ(view->layer().cornerRadius(), 0);
    EXPECT_TRUE(view->layer().shouldRasterize());
    EXPECT_EQ(view->layer().rasterizationScale(), uikit::UIScreen::main().scale());

    // An empty view is accepted and stays empty.
    removeAllSubviews(*view);
    EXPECT_TRUE(view->subviews().empty());
    auto parent = uikit::UIView::create();
    auto a = uikit::UIView::create();
    auto b = uikit::UIView::create();
    parent->addSubview(a);
    // Two children are needed to show that removing the first does not make the loop skip the
    // second.
    parent->addSubview(b);
    removeAllSubviews(*parent);
    EXPECT_TRUE(parent->subviews().empty());
    // The local pointer keeps the child alive after removal, so its link back to the parent can be
    // checked too.
    EXPECT_FALSE(a->superview());
}

}  // namespace
