/*
 * Checks how much a view may differ from its reference picture, using a PNG that the fixture draws
 * for itself. The constructor paints a red square on white and saves it in a temporary directory;
 * the tests then alter the live views and compare them with that file. One test goes from
 * differences that pass to one that fails, and the other tries a changed size and a path where no
 * file exists.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/core/TemporaryDirectory.h"
#include "platform/render/Backend.h"
#include "platform/render/WindowRenderer.h"
#include "platform/render/testing/Screenshot.h"
#include "platform/uikit/views/UIView.h"

using namespace uikit;

namespace {

class ScreenshotComparisonTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { render::Backend::start(); }
    ScreenshotComparisonTest() {
        root->setBackgroundColor(UIColor::white());
        square->setBackgroundColor(UIColor::red());
        root->addSubview(square);
        reference = folder.path() / "comparison-case" / "screenshots" / "square.png";
        std::filesystem::create_directories(reference.parent_path());
        const QByteArray png = render::snapshot(*root);
        QImage::fromData(png).save(QString::fromStdString(reference.string()));
    }

    platform::TemporaryDirectory folder;
    std::filesystem::path reference;
    std::shared_ptr<UIView> root = UIView::create(CGRect{0, 0, 100, 100});
    std::shared_ptr<UIView> square = UIView::create(CGRect{10, 10, 40, 40});
};

TEST_F(ScreenshotComparisonTest, SmallDifferencesPassAndLargerOnesLeaveTheirImages) {
    EXPECT_TRUE(render::testing::matchesReference(*root, reference));

    // A shade off everywhere, or a few pixels moved, is noise.
    square->setBackgroundColor(UIColor(0.95, 0, 0));
    EXPECT_TRUE(render::testing::matchesReference(*root, reference));
    square->setBackgroundColor(UIColor::red());
    // The bottom edge moves from 50 to 50.1, so only a thin strip along it can change.
    square->setFrame({10, 10, 40, 40.1});
    EXPECT_TRUE(render::testing::matchesReference(*root, reference));

    square->setFrame({30, 30, 40, 40});
    const auto result = render::testing::matchesReference(*root, reference);
    ASSERT_FALSE(result);
    const std::string message = result.message();
    for (const char* kind : {".actual.png", ".difference.png"}) {
        SCOPED_TRACE(kind);
        const auto at = message.find(kind);
        ASSERT_NE(at, std::string::npos) << message;
        // The message puts each path in double quotes, so the path runs from the nearest quote
        // before the suffix to the end of the suffix.
        const auto start = message.rfind('"', at);
        const std::filesystem::path written = message.substr(start + 1, at + std::strlen(kind) - start - 1);
        EXPECT_TRUE(std::filesystem::exists(written)) << written;
        std::filesystem::remove(written);
    }
}

TEST_F(ScreenshotComparisonTest, AMissingOrDifferentlySizedReferenceFails) {
    // The root is now 20 points taller than when the reference was saved.
    root->setBounds({0, 0, 100, 120});
    EXPECT_FALSE(render::testing::matchesReference(*root, reference));
    EXPECT_FALSE(render::testing::matchesReference(*root, folder.path() / "comparison-case" / "screenshots" / "none.png"));
}

}  // namespace
