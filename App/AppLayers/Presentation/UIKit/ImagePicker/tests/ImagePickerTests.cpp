/*
 * Drives the picker through real taps against a temporary photo library and checks what reaches
 * the request's callback. The fixture writes the library's files and points the platform picker at
 * them before a test asks for a picture. Sizes collected in `chosen` show whether, and how often,
 * the callback ran.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/ImagePicker/ImagePicker.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "platform/core/TemporaryDirectory.h"

// After the reactive streams, whose emit() Qt's keyword macro would rewrite.
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

namespace {

// A library of one photo and one movie, and a screen that asks for a picture.
class ImagePickerTest : public KitTestCase {
protected:
    void SetUp() override {
        KitTestCase::SetUp();
        QImage photo(photoSize.width(), photoSize.height(), QImage::Format_RGB32);
        photo.fill(QColor(0x00, 0x43, 0x91));
        // The names matter to the tests: they take the photo as item 0 and the movie as item 1.
        photo.save(QString::fromStdString((library.path() / "IMG_0001.png").string()));
        std::ofstream(library.path() / "IMG_0002.mov") << "not a picture";
        kits::UIImagePickerController::setPhotoLibraryFolder(library.path());
        window->setRootViewController(screen);
        layout();
    }
    void ask() {
        picker->present(screen, [this](const uikit::UIImage& image) { chosen.push_back(image.size()); });
        settle();
    }
    // Moves the driver's time on by half a second so that presenting or closing can finish, then
    // lays out the result.
    void settle() {
        driver.advance(std::chrono::milliseconds(500));
        layout();
    }

    const QSize photoSize{120, 80};
    platform::TemporaryDirectory library;
    std::shared_ptr<uikit::UIViewController> screen = uikit::UIViewController::create();
    std::shared_ptr<ImagePicker> picker = ImagePicker::create();
    std::vector<uikit::CGSize> chosen;
};

TEST_F(ImagePickerTest, ChosenPictureReachesTheCallbackOnce) {
    ask();
    ASSERT_EQ(screen->presentedViewController(), picker->picker());
    EXPECT_EQ(picker->picker()->sourceType(), kits::UIImagePickerController::SourceType::photoLibrary);
    driver.tap(picker->picker()->items()[0]);
    settle();
    EXPECT_FALSE(screen->presentedViewController()) << "the picker closes";
    // The library's file at one point per pixel.
    const uikit::CGSize pixels{uikit::CGFloat(photoSize.width()), uikit::CGFloat(photoSize.height())};
    // The photo is 120 by 80 pixels, so one delivery leaves exactly one size of 120 by 80 points.
    EXPECT_EQ(chosen, std::vector<uikit::CGSize>{pixels});
    EXPECT_FALSE(picker->hasCallback());

    // A second choice without a new request reaches no one.
    screen->present(picker->picker(), false);
    settle();
    driver.tap(picker->picker()->items()[0]);
    settle();
    // The picker was presented directly, without `present`, so no callback was stored and the
    // count stays at the one earlier choice.
    EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(ImagePickerTest, CancelOrAMovieClosesAndKeepsTheRequest) {
    struct Case {
        const char* name;
        std::function<void(kits::UIImagePickerController&)> act;
    };
    const std::vector<Case> cases = {
        {"cancel", [this](kits::UIImagePickerController& controller) { driver.tap(controller.cancelButton()); }},
        {"a movie", [this](kits::UIImagePickerController& controller) { driver.tap(controller.items()[1]); }},
    };
    // Both cases run on the same picker and screen. The request kept by the cancel is replaced by
    // the next `ask`, which also needs the first picker to have closed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ask();
        c.act(*picker->picker());
        settle();
        EXPECT_FALSE(screen->presentedViewController());
        EXPECT_TRUE(chosen.empty());
        EXPECT_TRUE(picker->hasCallback());
    }
}

TEST_F(ImagePickerTest, NoPresenterShowsNothing) {
    picker->present(nullptr, [](const uikit::UIImage&) {});
    settle();
    // The platform picker exists from the start, so the check is that nobody presents it, not that
    // it is missing.
    EXPECT_FALSE(picker->picker()->presentingViewController());
}

}  // namespace
