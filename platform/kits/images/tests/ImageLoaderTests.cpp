/*
 * Runs the image loader, its cache and the image view helper against a loopback server and a
 * temporary cache folder. Each test starts with two pictures and one body that is no picture on
 * the server, and with a loader set as the shared one, which the view tests go through. Most
 * answers come on the main run loop, so the tests turn it until a completion has run. A second
 * loader over the same folder plays the restarted app: its memory is empty, but the files are
 * there.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <utility>

#include <QBuffer>
#include <QImage>

#include "platform/core/TemporaryDirectory.h"
#include "platform/kits/images/ImageLoader.h"
#include "platform/kits/images/WebImage.h"
#include "platform/core/RunLoop.h"
#include "platform/core/testing/RunMainLoopUntil.h"
#include "server/Server.h"

namespace {

using platform::runMainLoopUntil;

std::string pngBytes(int width, int height, Qt::GlobalColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes into `bytes`, which holds the whole file once save has returned.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

loopback::Answer png(int width, int height, Qt::GlobalColor colour = Qt::red) {
    return {.body = pngBytes(width, height, colour), .contentType = "image/png"};
}

class ImageLoading : public testing::Test {
protected:
    void SetUp() override {
        // The pictures differ in size, 40 by 30 and 20 by 10, so a test can tell by the size alone
        // which one arrived.
        server.setPageAnswer("/images/brick.png", png(40, 30));
        server.setPageAnswer("/images/tile.png", png(20, 10, Qt::blue));
        server.setPageAnswer("/images/broken.png", {.body = "not a picture", .contentType = "image/png"});
        loader = makeLoader();
        kits::ImageLoader::setShared(loader);
    }
    void TearDown() override {
        // The shared loader outlives a test unless it is cleared. Answers still queued are
        // dropped, since they could otherwise run in a later test and write to locals that no
        // longer exist.
        kits::ImageLoader::setShared(nullptr);
        platform::RunLoop::main().discardPending();
    }

    // Every loader made here uses the same disk folder but has its own memory cache. The server's
    // certificate has to be passed in, as the transport verifies certificates.
    std::shared_ptr<kits::ImageLoader> makeLoader() {
        return std::make_shared<kits::ImageLoader>(kits::ImageLoader::Options{
            .serverHost = server.host(),
            .cacheDirectory = cacheFolder.path() / "images",
            .extraCaFile = server.certificatePath().string(),
        });
    }

    std::string address(const std::string& path) const { return "https://" + server.host() + path; }

    kits::ImageResult retrieve(kits::ImageLoader& from, const std::string& path) {
        // Stays empty until the completion has run, which ends the wait below. If no answer comes,
        // the expectation fails and the caller gets an empty result instead of a crash. The
        // returned task is dropped, which does not cancel the load.
        std::optional<kits::ImageResult> result;
        from.retrieve(address(path), [&](kits::ImageResult answer) { result = std::move(answer); });
        EXPECT_TRUE(runMainLoopUntil([&] { return result.has_value(); }));
        return result.value_or(kits::ImageResult{});
    }

    // Members are destroyed in reverse order, so the fixture lets go of the loader before the
    // folder it writes to and the server it talks to are gone.
    loopback::Server server;
    platform::TemporaryDirectory cacheFolder;
    std::shared_ptr<kits::ImageLoader> loader;
    const uikit::UIImage placeholder{uikit::CGSize{8, 8}};
};

TEST_F(ImageLoading, DownloadsOnceThenAnswersFromMemoryAndFromDisk) {
    const auto first = retrieve(*loader, "/images/brick.png");
    ASSERT_TRUE(first.image);
    EXPECT_EQ(first.image->size(), (uikit::CGSize{40, 30}));
    // `none` means that no cache had the picture: it came over the network.
    EXPECT_EQ(first.cacheType, kits::ImageCacheType::none);

    // The run loop is not turned between the call and the check, so this is true only if the
    // completion ran inside retrieve.
    bool answeredInline = false;
    loader->retrieve(address("/images/brick.png"), [&](kits::ImageResult result) {
        answeredInline = result.cacheType == kits::ImageCacheType::memory && result.image == first.image;
    });
    EXPECT_TRUE(answeredInline);

    // A new start of the app finds the picture on disk.
    auto restarted = makeLoader();
    const auto fromDisk = retrieve(*restarted, "/images/brick.png");
    ASSERT_TRUE(fromDisk.image);
    EXPECT_EQ(fromDisk.cacheType, kits::ImageCacheType::disk);
    EXPECT_EQ(fromDisk.image->size(), (uikit::CGSize{40, 30}));
    // Three retrievals, one request: the second and third never reached the server.
    EXPECT_EQ(server.pageRequestCount("/images/brick.png"), 1u);
}

TEST_F(ImageLoading, APictureReadFromDiskKeepsItsFileAsItWas) {
    ASSERT_TRUE(retrieve(*loader, "/images/brick.png").image);
    const auto file = loader->cache().directory() / kits::ImageCache::key(address("/images/brick.png"));
    // A file replaced by a new one normally changes its inode, and one rewritten in place changes
    // its modification time, so the pair notices either. The time is joined into nanoseconds: 2 s
    // and 5 ns give 2,000,000,005.
    const auto identity = [&] {
        struct stat status {};
        EXPECT_EQ(::stat(file.c_str(), &status), 0);
        return std::pair(status.st_ino, status.st_mtim.tv_nsec + status.st_mtim.tv_sec * 1'000'000'000L);
    };
    const auto written = identity();

    auto restarted = makeLoader();
    // This must be a disk answer, or the comparison below would say nothing about reading from the
    // disk.
    ASSERT_EQ(retrieve(*restarted, "/images/brick.png").cacheType, kits::ImageCacheType::disk);
    EXPECT_EQ(identity(), written) << "the file is not written again";
    EXPECT_TRUE(restarted->cache().memoryImage(address("/images/brick.png"))) << "the picture is kept in memory";
}

TEST_F(ImageLoading, NamesCacheFilesByTheHashOfTheAddressOnly) {
    ASSERT_TRUE(retrieve(*loader, "/images/brick.png").image);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(loader->cache().directory())) {
        names.push_back(entry.path().filename().string());
    }
    // A single entry also shows that no temporary file was left beside the picture.
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], kits::ImageCache::key(address("/images/brick.png")));
    EXPECT_EQ(names[0].size(), 64u);
}

TEST_F(ImageLoading, RefusesWhatIsNoPictureOfTheServer) {
    struct Case {
        const char* name;
        std::string address;
    };
    // The first three are refused by the address check before any request is made. The last two
    // get as far as the server and fail on the status and on the decoding.
    const Case cases[] = {
        {"another host", "https://images.example.com/images/brick.png"},
        {"plain http", "http://" + server.host() + "/images/brick.png"},
        {"no address", "not an address"},
        {"not found", address("/images/missing.png")},
        {"not a picture", address("/images/broken.png")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<kits::ImageResult> result;
        loader->retrieve(c.address, [&](kits::ImageResult answer) { result = std::move(answer); });
        ASSERT_TRUE(runMainLoopUntil([&] { return result.has_value(); }));
        EXPECT_FALSE(result->image);
        EXPECT_FALSE(result->error.empty());
    }
    // The plain http case names the real server and this very path, so a request let through could
    // have been counted here.
    EXPECT_EQ(server.pageRequestCount("/images/brick.png"), 0u);
}

// A download whose answer never reaches its caller (the loader went away, and the answer then ran or was dropped
// unrun) must not keep its completion, and what that holds, alive.
TEST_F(ImageLoading, AnAnswerThatNeverRunsReleasesItsCompletion) {
    struct Case {
        const char* name;
        bool answerRuns;
    };
    for (const Case c : {Case{"answer runs", true}, Case{"answer dropped unrun", false}}) {
        SCOPED_TRACE(c.name);
        auto once = makeLoader();
        // The only strong reference moves into the completion, so `watched` expires exactly when
        // the completion and its copies are destroyed.
        auto held = std::make_shared<int>(0);
        const std::weak_ptr<int> watched = held;
        once->retrieve(address("/images/tile.png"), [held = std::move(held)](kits::ImageResult) {});
        ASSERT_TRUE(platform::RunLoop::main().waitForWork(std::chrono::seconds(30)));
        // The loader goes while its answer is still waiting in the main loop; only then is the
        // answer run or dropped.
        once.reset();
        if (c.answerRuns) {
            platform::RunLoop::main().runUntilIdle();
        } else {
            platform::RunLoop::main().discardPending();
        }
        EXPECT_TRUE(watched.expired());
    }
}

TEST_F(ImageLoading, AFailedPictureKeepsThePlaceholderAndStopsTheSpinner) {
    auto view = uikit::UIImageView::create();
    kits::WebImage::setIndicatorType(view, kits::ImageIndicatorType::activity);
    // Empty means not answered yet, which a plain bool could not tell from a failed load.
    std::optional<bool> shown;
    kits::WebImage::setImage(view, address("/images/missing.png"), placeholder, {}, [&](bool ok) { shown = ok; });
    EXPECT_EQ(view->image(), placeholder);
    // The run loop has not turned since setImage, so the load is still open and the spinner must
    // be running.
    EXPECT_TRUE(kits::WebImage::indicator(*view)->isAnimating());

    ASSERT_TRUE(runMainLoopUntil([&] { return shown.has_value(); }));
    EXPECT_FALSE(*shown);
    EXPECT_EQ(view->image(), placeholder);
    EXPECT_FALSE(kits::WebImage::indicator(*view)->isAnimating());
}

TEST_F(ImageLoading, AnArrivingPictureFadesInAndAPictureFromMemoryDoesNot) {
    auto view = uikit::UIImageView::create();
    std::optional<bool> shown;
    kits::WebImage::setImage(view, address("/images/brick.png"), placeholder, {.fadeDuration = 0.5},
                             [&](bool ok) { shown = ok; });
    ASSERT_TRUE(runMainLoopUntil([&] { return shown.has_value(); }));
    ASSERT_TRUE(view->image());
    EXPECT_EQ(view->image()->size(), (uikit::CGSize{40, 30}));
    const auto animations = uikit::UIView::runningAnimations();
    ASSERT_EQ(animations.size(), 1u);
    EXPECT_DOUBLE_EQ(animations[0].duration, 0.5);
    EXPECT_TRUE(animations[0].animates(*view, uikit::AnimatableProperty::alpha));
    // The alpha already reads its end value of 1 while the fade is still running.
    EXPECT_DOUBLE_EQ(view->alpha(), 1);

    auto other = uikit::UIImageView::create();
    kits::WebImage::setImage(other, address("/images/brick.png"), placeholder, {.fadeDuration = 0.5});
    // The picture is in memory now, so setImage has shown it before returning and no run loop turn
    // is needed. The one running animation is still the first view's.
    EXPECT_EQ(other->image(), view->image());
    EXPECT_EQ(uikit::UIView::runningAnimations().size(), 1u);
}

TEST_F(ImageLoading, AReusedCellNeverShowsThePictureOfItsPreviousRow) {
    auto cellImage = uikit::UIImageView::create();
    std::vector<bool> answers;
    kits::WebImage::setImage(cellImage, address("/images/brick.png"), placeholder, {},
                             [&](bool ok) { answers.push_back(ok); });
    // The cell is reused for another row before its picture came.
    std::optional<bool> second;
    kits::WebImage::setImage(cellImage, address("/images/tile.png"), placeholder, {}, [&](bool ok) { second = ok; });
    ASSERT_TRUE(runMainLoopUntil([&] { return second.has_value(); }));

    // Whatever the first download did, it is over once another view has had the same picture.
    auto witness = uikit::UIImageView::create();
    std::optional<bool> witnessed;
    kits::WebImage::setImage(witness, address("/images/brick.png"), std::nullopt, {}, [&](bool ok) { witnessed = ok; });
    ASSERT_TRUE(runMainLoopUntil([&] { return witnessed.has_value(); }));
    // Lets any late answer still in the queue run first; otherwise the checks below could pass too
    // early.
    platform::RunLoop::main().runUntilIdle();

    // A replaced load calls its completion neither with true nor with false.
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(cellImage->image());
    EXPECT_EQ(cellImage->image()->size(), (uikit::CGSize{20, 10}));
}

}  // namespace
