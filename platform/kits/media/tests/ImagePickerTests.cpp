/*
 * Drives the picker as a user would, over a temporary folder with one real picture and one file
 * that is not a picture. The fixture fills the folder, presents the picker in a window and lays it
 * out. The tests then tap items by index and read what the recording delegate kept.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <fstream>

#include "platform/core/TemporaryDirectory.h"
#include "platform/kits/URL.h"
#include "platform/kits/media/UIImagePickerController.h"
#include "platform/render/Backend.h"
#include "platform/render/testing/ScreenChecks.h"
#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/views/UIImage.h"
#include "platform/uikit/views/UIWindow.h"

namespace {

using kits::UIImagePickerControllerInfoKey;

// Copies each info map, so that a test can look into it after the callback has returned.
class RecordingDelegate : public kits::UIImagePickerControllerDelegate {
public:
    void imagePickerControllerDidCancel(kits::UIImagePickerController&) override { ++cancels; }
    void imagePickerController(kits::UIImagePickerController&,
                               const std::map<UIImagePickerControllerInfoKey, std::any>& info) override {
        choices.push_back(info);
    }
    int cancels = 0;
    std::vector<std::map<UIImagePickerControllerInfoKey, std::any>> choices;
};

class ImagePicker : public testing::Test {
protected:
    void SetUp() override {
        render::Backend::start();
        // Larger than a list thumbnail, so a test can tell the original from the reduced picture.
        QImage photo(640, 480, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        photo.save(QString::fromStdString((library.path() / "IMG_0001.jpg").string()), "JPEG");
        // The temporary stream closes at the end of the statement, so the text is written out
        // before the picker reads the file.
        std::ofstream(library.path() / "IMG_0002.mov") << "not a picture";
        // Has to come before the picker's view is loaded, since the folder is listed only then.
        // The setting is process-wide, and each test replaces it with its own folder.
        kits::UIImagePickerController::setPhotoLibraryFolder(library.path());
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        render::testing::checkScreenAfterEachStep(driver);
        picker->setDelegate(delegate);
        screen->present(picker, false);
        // Gives the buttons their frames before a test taps them.
        picker->view()->layoutIfNeeded();
    }
    void TearDown() override { driver.checkEndOfTest(); }

    uikit::TestDriver driver;
    platform::TemporaryDirectory library;
    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create(uikit::CGRect{0, 0, 375, 812});
    std::shared_ptr<uikit::UIViewController> screen = uikit::UIViewController::create();
    std::shared_ptr<kits::UIImagePickerController> picker = kits::UIImagePickerController::create();
    // The picker holds its delegate weakly; this reference keeps it alive, and without it taps
    // would report nothing.
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(ImagePicker, ShowsTheLibraryWithTheDefaultsOfThePlatform) {
    EXPECT_EQ(picker->sourceType(), kits::UIImagePickerController::SourceType::photoLibrary);
    EXPECT_FALSE(picker->allowsEditing());
    ASSERT_EQ(picker->items().size(), 2u);
    EXPECT_EQ(picker->items()[0]->title(uikit::UIControl::State::normal), "IMG_0001.jpg");
    EXPECT_FALSE(kits::UIImagePickerController::isSourceTypeAvailable(kits::UIImagePickerController::SourceType::camera));
}

TEST_F(ImagePicker, ChoosingAPictureHandsOverTheOriginalImage) {
    driver.tap(picker->items()[0]);
    ASSERT_EQ(delegate->choices.size(), 1u);
    const auto& info = delegate->choices[0];
    // The pointer form of any_cast gives null for a wrong type, so the assertion fails cleanly
    // instead of an exception being thrown.
    const auto* image = std::any_cast<uikit::UIImage>(&info.at(UIImagePickerControllerInfoKey::originalImage));
    ASSERT_TRUE(image);
    // The full size, not the 96 by 72 of the list's thumbnail.
    EXPECT_EQ(image->size(), (uikit::CGSize{640, 480}));
    EXPECT_EQ(std::any_cast<std::string>(info.at(UIImagePickerControllerInfoKey::mediaType)), "public.image");
    EXPECT_EQ(std::any_cast<kits::URL>(info.at(UIImagePickerControllerInfoKey::mediaURL)).path,
              (library.path() / "IMG_0001.jpg").string());
    // The picker stays up: closing it is its presenter's part.
    EXPECT_EQ(screen->presentedViewController(), picker);
}

TEST_F(ImagePicker, AMovieComesWithoutAPictureAndCancelIsReported) {
    // Index 1 is IMG_0002.mov by name order; its text does not decode, which makes it a movie.
    driver.tap(picker->items()[1]);
    ASSERT_EQ(delegate->choices.size(), 1u);
    EXPECT_FALSE(delegate->choices[0].contains(UIImagePickerControllerInfoKey::originalImage));
    EXPECT_EQ(std::any_cast<std::string>(delegate->choices[0].at(UIImagePickerControllerInfoKey::mediaType)), "public.movie");
    // The same picker can still be cancelled after a choice, because choosing does not close it.
    driver.tap(picker->cancelButton());
    EXPECT_EQ(delegate->cancels, 1);
}

}  // namespace
