/*
 * Checks the pager through its visible results: which pictures its pages hold, what a tap reports,
 * how large the pages are and whether dots and offset agree. The fixture installs its own image
 * loader with two pictures already in its cache, then puts one viewer in the window. Tests hand
 * their input to `show`, which follows the order a screen uses: set the values, reload, lay out.
 * Reported taps are collected by picture name in `tapped`.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/ImageViewer/ImageViewer.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "platform/core/RunLoop.h"
#include "platform/core/TemporaryDirectory.h"
#include "platform/kits/images/ImageLoader.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using std::chrono::milliseconds;

namespace {

const std::string host = "img.vedra.test";
// For example, "tile.png" becomes the address under which the fixture stores that picture and from
// which a page asks for it.
std::string address(const std::string& name) { return "https://" + host + "/images/" + name; }
// A well-formed URL, so a page does try to load it, unlike the text in the table below that is no
// URL at all.
const std::string unreachable = "https://elsewhere.test/images/missing.png";

// Pictures the loader already holds in memory, so pages show them at once; the loader refuses pictures of
// other hosts, so those pages keep their placeholder (or nothing) without a network.
class ImageViewerTest : public KitTestCase {
protected:
    void SetUp() override {
        KitTestCase::SetUp();
        // Installed before any page exists, since pages load through the shared loader and not
        // through one passed to them.
        kits::ImageLoader::setShared(loader);
        loader->cache().store(address("brick.png"), *R::image::img_construction_items().image());
        loader->cache().store(address("tile.png"), *R::image::icn_card_placeholder().image());
        window->addSubview(viewer);
        // Only the corner is pinned, so the viewer's size comes from its own constraints and the
        // tests can measure it.
        viewer->makeConstraints([](uikit::ConstraintMaker& make) { make.top().left().equalToSuperview().offset(15); });
        viewer->tapImage().subscribe([this](const uikit::UIImage& image) { tapped.push_back(image.name()); }).disposed(bag);
    }
    void TearDown() override {
        // The loader is shared beyond this fixture, so it is taken out again, and work still
        // waiting in the run loop is dropped before the base class tears down.
        kits::ImageLoader::setShared(nullptr);
        platform::RunLoop::main().discardPending();
        KitTestCase::TearDown();
    }
    // Leaving out an argument clears that value on the viewer, so nothing set by an earlier call
    // carries over into the next reload.
    void show(std::vector<std::string> items, std::optional<uikit::UIImage> placeholder = std::nullopt,
              std::optional<ImageViewer::Options> option = std::nullopt) {
        viewer->setItems(std::move(items));
        viewer->setPlaceholder(std::move(placeholder));
        viewer->setOption(option);
        viewer->reloadPages();
        layout();
    }
    // Reads the stack's arranged views, in page order; one of another type would appear as null.
    std::vector<std::shared_ptr<ImageViewer::ItemView>> pages() const {
        std::vector<std::shared_ptr<ImageViewer::ItemView>> result;
        for (const auto& view : viewer->itemsStack()->arrangedSubviews())
            result.push_back(std::dynamic_pointer_cast<ImageViewer::ItemView>(view));
        return result;
    }

    platform::TemporaryDirectory cacheFolder;
    std::shared_ptr<kits::ImageLoader> loader = std::make_shared<kits::ImageLoader>(
        kits::ImageLoader::Options{.serverHost = host, .cacheDirectory = cacheFolder.path() / "images"});
    // Created with no addresses, so its first reload, in `setup`, makes no pages and needs no
    // loader.
    std::shared_ptr<ImageViewer> viewer = ImageViewer::create();
    std::vector<std::string> tapped;
    // Declared last and so destroyed first, which ends the subscription before the `tapped` list
    // it writes to is gone.
    rx::DisposeBag bag;
};

TEST_F(ImageViewerTest, PagesAndDotsFollowTheAddresses) {
    const auto placeholder = R::image::promotion_placeholder().image();
    struct Case {
        const char* name;
        std::vector<std::string> items;
        std::optional<uikit::UIImage> placeholder;
        std::vector<std::string> shown;
        bool dotsHidden;
        int dots;
    };
    // The dots count addresses, not pages: the lone placeholder has a page but 0 dots, while text
    // that is no URL still counts as 1. Dots are hidden below two addresses.
    const std::vector<Case> cases = {
        {"nothing", {}, std::nullopt, {}, true, 0},
        {"only a placeholder", {}, placeholder, {"promotion_placeholder"}, true, 0},
        {"one picture", {address("brick.png")}, std::nullopt, {"img_construction_items"}, true, 1},
        {"two pictures", {address("brick.png"), address("tile.png")}, std::nullopt,
         {"img_construction_items", "icn_card_placeholder"}, false, 2},
        {"an address that is no URL", {"not an address"}, placeholder, {"promotion_placeholder"}, true, 1},
    };
    // The cases share one viewer, so each also shows that the pages of the case before are gone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.items, c.placeholder);
        std::vector<std::string> shown;
        // A page without a picture is listed as "none", which keeps it in the list and would
        // reveal an unexpected empty page.
        for (const auto& page : pages()) shown.push_back(page->iv()->image() ? page->iv()->image()->name() : "none");
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(viewer->pageControl()->isHidden(), c.dotsHidden);
        EXPECT_EQ(viewer->pageControl()->numberOfPages(), c.dots);
        EXPECT_EQ(viewer->pageControl()->currentPage(), 0);
    }
}

TEST_F(ImageViewerTest, TapReportsThePictureThePageShows) {
    show({address("brick.png"), unreachable});
    driver.tap(pages()[0]->iv());
    EXPECT_EQ(tapped, std::vector<std::string>{"img_construction_items"});

    // One default page width to the right, which brings the second page under the tap.
    viewer->scrollView()->setContentOffset({360, 0});
    layout();
    driver.tap(pages()[1]->iv());
    EXPECT_EQ(tapped.size(), 1u) << "a page without its picture or a placeholder shows nothing to report";

    // The same address now has a placeholder, so the tap has a picture to report: the placeholder
    // itself.
    show({unreachable}, R::image::promotion_placeholder().image());
    driver.tap(pages()[0]->iv());
    EXPECT_EQ(tapped, (std::vector<std::string>{"img_construction_items", "promotion_placeholder"}));
}

TEST_F(ImageViewerTest, OptionsSizeThePagerAndRoundThePictures) {
    show({address("brick.png")});
    // Without options the picture area keeps the default size.
    EXPECT_EQ(viewer->scrollView()->frame().size, (uikit::CGSize{360, 160}));

    show({address("brick.png")}, R::image::promotion_placeholder().image(),
         ImageViewer::Options{.contentMode = uikit::UIViewContentMode::scaleAspectFit,
                              .cornerRadius = 10,
                              .heightImage = 168,
                              .widthImage = 327});
    // The options replace the default size, and the page follows the scroll view it is tied to.
    EXPECT_EQ(viewer->scrollView()->frame().size, (uikit::CGSize{327, 168}));
    EXPECT_EQ(pages()[0]->frame().size, (uikit::CGSize{327, 168}));
    EXPECT_EQ(pages()[0]->iv()->layer().cornerRadius(), 10);
    EXPECT_TRUE(pages()[0]->iv()->clipsToBounds());

    // A screen's column wider than the options widens the page; the rounded picture keeps their size, centred.
    viewer->makeConstraints([](uikit::ConstraintMaker& make) { make.width().equalTo(350); });
    layout();
    EXPECT_EQ(pages()[0]->frame().size, (uikit::CGSize{350, 168}));
    const auto& picture = *pages()[0]->iv();
    // Converted into the page's coordinates, so the numbers below are measured from the page's own
    // corner.
    const auto placed = picture.convert(picture.bounds(), pages()[0].get());
    // The middle of a page of 350 is 175. The picture's left edge would be at (350 - 327) / 2 =
    // 11.5, and the tolerance leaves room for moving it to a whole pixel.
    EXPECT_NEAR(placed.midX(), 175, 1.0 / 3) << "centred, to the screen's pixel";
    EXPECT_NEAR(placed.minY(), 0, 0.01);
    EXPECT_NEAR(placed.width(), 327, 0.01);
    EXPECT_NEAR(placed.height(), 168, 0.01);
}

TEST_F(ImageViewerTest, SwipingAndDotsMoveTogether) {
    show({address("brick.png"), address("tile.png"), address("brick.png")});
    // Two page widths make an offset of 720, and 720 / 360 selects page 2, the third picture.
    driver.scroll(viewer->scrollView(), {2 * 360, 0});
    EXPECT_EQ(viewer->pageControl()->currentPage(), 2);

    viewer->pageControl()->setCurrentPage(1);
    // The event is sent by hand to stand for a user's change of the dots, which is what makes the
    // viewer scroll.
    viewer->pageControl()->sendActions(uikit::UIControl::Event::valueChanged);
    // The viewer scrolls with an animation, so its offset is read after time has passed.
    driver.advance(milliseconds(300));
    EXPECT_EQ(viewer->scrollView()->contentOffset(), (uikit::CGPoint{360, 0}));
}

// Reloading puts the dots on the first page; the pictures go back to it too, so both show the same page.
TEST_F(ImageViewerTest, ReloadShowsTheFirstPageAgain) {
    show({address("brick.png"), address("tile.png")});
    driver.scroll(viewer->scrollView(), {360, 0});
    // Confirms that the pager has left page 0; otherwise the checks after the reload would prove
    // nothing.
    ASSERT_EQ(viewer->pageControl()->currentPage(), 1);

    // The number of pages stays at two, so the return to the first page comes from the reload and
    // not from a page that has disappeared.
    show({address("tile.png"), address("brick.png")});
    EXPECT_EQ(viewer->pageControl()->currentPage(), 0);
    EXPECT_EQ(viewer->scrollView()->contentOffset(), (uikit::CGPoint{0, 0}));
}

TEST_F(ImageViewerTest, Screenshot) {
    // High enough for the margin of 15, the pictures' 160 and the dots below them.
    window->setFrame({0, 0, screenWidth, 220});
    show({address("brick.png"), address("tile.png"), address("brick.png")});
    EXPECT_SCREENSHOT(*window, "image-pager", 2);
}

}  // namespace
