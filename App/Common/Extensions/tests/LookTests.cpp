#include <gtest/gtest.h>

#include <filesystem>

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
    EXPECT_EQ(&R::image::icn_back(), &R::image::icn_back());
    EXPECT_EQ(R::image::icn_back().folder, R::image::img_logo().folder);
    EXPECT_EQ(R::image::icn_dropDown().name, "icn_dropDown");
    for (const auto* resource : {&R::image::icn_arrow_right(), &R::image::icn_vedra_logo(), &R::image::img_launch(),
                                 &R::image::search_result(), &R::image::promotion_placeholder()}) {
        SCOPED_TRACE(resource->name);
        const auto image = resource->image();
        ASSERT_TRUE(image);
        EXPECT_EQ(image->name(), resource->name);
    }
    const ImageResource missing{"icn_not_in_catalogue", R::image::icn_back().folder};
    EXPECT_FALSE(missing.image());
}

// Resources are found from where the program is, as a bundle is, so a moved program keeps its images and fonts.
TEST(ImageCatalogueTest, ResourcesAreFoundFromTheProgramsFolder) {
    namespace fs = std::filesystem;
    platform::TemporaryDirectory tree;
    fs::create_directories(tree.path() / "moved" / "bin");
    EXPECT_EQ(AppResources::find(tree.path() / "moved" / "bin" / "vedra"), std::nullopt);
    fs::create_directories(tree.path() / "moved" / AppResources::folderName);
    EXPECT_EQ(AppResources::find(tree.path() / "moved" / "bin" / "vedra"),
              tree.path() / "moved" / AppResources::folderName);
    fs::create_directories(tree.path() / "moved" / "bin" / AppResources::folderName);
    EXPECT_EQ(AppResources::find(tree.path() / "moved" / "bin" / "vedra"),
              tree.path() / "moved" / "bin" / AppResources::folderName);

    // This test program finds the build's own folder, wherever the build tree is.
    EXPECT_TRUE(fs::is_directory(AppResources::assetsFolder()));
    EXPECT_TRUE(R::image::icn_back().image());
    EXPECT_EQ(uikit::UIImage::assetFolder(), AppResources::assetsFolder());
}

TEST(ViewHelpersTest, RoundCornersAndRemoveSubviews) {
    const auto view = uikit::UIView::create();
    roundCorners(*view, 0);
    EXPECT_TRUE(view->clipsToBounds());
    EXPECT_EQ(view->layer().cornerRadius(), 0);
    EXPECT_TRUE(view->layer().shouldRasterize());
    EXPECT_EQ(view->layer().rasterizationScale(), uikit::UIScreen::main().scale());

    removeAllSubviews(*view);
    EXPECT_TRUE(view->subviews().empty());
    auto parent = uikit::UIView::create();
    auto a = uikit::UIView::create();
    auto b = uikit::UIView::create();
    parent->addSubview(a);
    parent->addSubview(b);
    removeAllSubviews(*parent);
    EXPECT_TRUE(parent->subviews().empty());
    EXPECT_FALSE(a->superview());
}

}  // namespace
