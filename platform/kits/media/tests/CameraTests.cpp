/*
 * Tests the capture devices, session, video output and preview, and lastly a dispatch queue on its
 * own. The camera tests mostly set the frame rate to 0 and call deliverFrame by hand, so that they
 * can count frames exactly. Frames reach the recorder on videoQueue, and videoQueue->sync() waits
 * for those already queued before a test reads them. The preview is updated through the main loop
 * instead, so its test has to run that loop.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <atomic>
#include <future>

#include "platform/core/TemporaryDirectory.h"
#include "platform/kits/media/AVCaptureSession.h"
#include "platform/core/RunLoop.h"
#include "platform/core/testing/RunMainLoopUntil.h"
#include "platform/kits/media/AVCaptureVideoPreviewLayer.h"

namespace {

using kits::AVAuthorizationStatus;
using kits::AVCaptureDevice;
using kits::AVCaptureDevicePosition;

// The byte array only wraps the image's encoded data without copying it, which is enough here
// because decoding ends before the function returns. The QImage returned has pixels of its own.
QImage pixels(const uikit::UIImage& image) {
    const auto& data = *image.encodedData();
    return QImage::fromData(QByteArray::fromRawData(data.data(), static_cast<qsizetype>(data.size())));
}

// Null when the camera at that position has been taken away.
std::shared_ptr<AVCaptureDevice> camera(AVCaptureDevicePosition position) {
    return AVCaptureDevice::defaultDevice(kits::AVCaptureDeviceType::builtInWideAngleCamera, kits::AVMediaType::video, position);
}

// Keeps each frame together with the label of the queue it arrived on. It is called on the
// output's queue while the test runs on the main thread, hence the mutex. Tests that have just
// called sync() with no more frames coming read the vectors without it.
class FrameRecorder : public kits::AVCaptureVideoDataOutputSampleBufferDelegate {
public:
    void captureOutput(kits::AVCaptureVideoDataOutput&, const kits::CMSampleBuffer& buffer,
                       const kits::AVCaptureConnection&) override {
        std::lock_guard lock(mutex);
        frames.push_back(*buffer.imageBuffer);
        queues.push_back(kits::DispatchQueue::currentLabel());
    }
    std::mutex mutex;
    std::vector<uikit::UIImage> frames;
    std::vector<std::string> queues;
};

// The cameras, the authorisation and the frame rate are static settings shared by the whole
// process, so they are reset both before and after each test.
class Camera : public testing::Test {
protected:
    void SetUp() override {
        AVCaptureDevice::resetToDefaults();
        // At rate 0 no frames come by themselves, and the exact counts below rely on that.
        kits::AVCaptureSession::setFrameRate(0);
    }
    void TearDown() override {
        AVCaptureDevice::resetToDefaults();
        kits::AVCaptureSession::setFrameRate(30);
    }

    // A running session from `position`'s camera to a recorder on "videoQueue".
    std::shared_ptr<kits::AVCaptureSession> session(AVCaptureDevicePosition position) {
        auto made = std::make_shared<kits::AVCaptureSession>();
        made->beginConfiguration();
        // std::get<0> throws if no input could be made, so a missing camera fails the test here.
        made->addInput(std::get<0>(kits::AVCaptureDeviceInput::make(camera(position))));
        made->addOutput(output);
        // The recorder is attached before the session starts, so that it misses no frame.
        output->setSampleBufferDelegate(recorder, videoQueue);
        made->commitConfiguration();
        made->startRunning();
        return made;
    }

    std::shared_ptr<kits::DispatchQueue> videoQueue =
        std::make_shared<kits::DispatchQueue>("videoQueue", kits::DispatchQoS::userInteractive);
    std::shared_ptr<kits::AVCaptureVideoDataOutput> output = std::make_shared<kits::AVCaptureVideoDataOutput>();
    std::shared_ptr<FrameRecorder> recorder = std::make_shared<FrameRecorder>();
};

TEST_F(Camera, AsksTheUserOnlyWhileUndecidedAndAnswersOffTheMainThread) {
    struct Case {
        const char* name;
        AVAuthorizationStatus before;
        bool userGrants;
        bool granted;
        AVAuthorizationStatus after;
    };
    // In the rows decided beforehand the user's answer is the opposite of the expected result.
    // Asking the user by mistake would therefore show: "denied before" would come out granted, and
    // "authorised before" refused.
    const Case cases[] = {
        {"granted when asked", AVAuthorizationStatus::notDetermined, true, true, AVAuthorizationStatus::authorized},
        {"refused when asked", AVAuthorizationStatus::notDetermined, false, false, AVAuthorizationStatus::denied},
        {"denied before", AVAuthorizationStatus::denied, true, false, AVAuthorizationStatus::denied},
        {"restricted", AVAuthorizationStatus::restricted, true, false, AVAuthorizationStatus::restricted},
        {"authorised before", AVAuthorizationStatus::authorized, false, true, AVAuthorizationStatus::authorized},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AVCaptureDevice::setAuthorizationStatus(c.before);
        AVCaptureDevice::setUserAnswer(c.userGrants);
        std::promise<std::pair<bool, bool>> answer;
        AVCaptureDevice::requestAccess(kits::AVMediaType::video, [&](bool granted) {
            answer.set_value({granted, platform::isMainThread()});
        });
        // Blocks the main thread until the answer comes, so an answer sent through the main loop
        // would never arrive. The wait also keeps the promise, captured by reference, alive for
        // the callback.
        const auto [granted, onMain] = answer.get_future().get();
        EXPECT_EQ(granted, c.granted);
        EXPECT_FALSE(onMain);
        EXPECT_EQ(AVCaptureDevice::authorizationStatus(kits::AVMediaType::video), c.after);
    }
}

TEST_F(Camera, HasBackAndFrontCamerasUnlessOneIsTakenAway) {
    EXPECT_EQ(camera(AVCaptureDevicePosition::back)->position(), AVCaptureDevicePosition::back);
    EXPECT_EQ(camera(AVCaptureDevicePosition::front)->position(), AVCaptureDevicePosition::front);
    AVCaptureDevice::setCamera(AVCaptureDevicePosition::front, false);
    EXPECT_FALSE(camera(AVCaptureDevicePosition::front));
    // A null device yields the error alternative of the result instead of an input.
    EXPECT_TRUE(std::holds_alternative<kits::AVCaptureDeviceInput::Error>(kits::AVCaptureDeviceInput::make(nullptr)));
}

TEST_F(Camera, DeliversFramesOfTheSelectedCameraOnTheOutputsQueue) {
    auto running = session(AVCaptureDevicePosition::back);
    running->deliverFrame();
    // Lets the first frame be recorded before the cameras are swapped.
    videoQueue->sync();
    // The front camera's pattern runs the other way.
    auto input = running->inputs().front();
    // The swap happens inside one configuration block while the session keeps running; the output
    // and its delegate stay attached.
    running->beginConfiguration();
    running->removeInput(input);
    running->addInput(std::get<0>(kits::AVCaptureDeviceInput::make(camera(AVCaptureDevicePosition::front))));
    running->commitConfiguration();
    running->deliverFrame();
    videoQueue->sync();
    running->stopRunning();
    // A frame asked for after the stop must not arrive, which the count of 2 below checks.
    running->deliverFrame();
    videoQueue->sync();

    ASSERT_EQ(recorder->frames.size(), 2u);
    EXPECT_EQ(recorder->queues, (std::vector<std::string>{"videoQueue", "videoQueue"}));
    EXPECT_EQ(recorder->frames[0].size(), (uikit::CGSize{360, 480}));
    const QImage back = pixels(recorder->frames[0]);
    const QImage front = pixels(recorder->frames[1]);
    // Both checks use the same point, so the difference in colour comes from the camera and not
    // from the place.
    EXPECT_EQ(back.pixelColor(75, 300), QColor(Qt::yellow));
    EXPECT_EQ(front.pixelColor(75, 300), QColor(Qt::red));
}

TEST_F(Camera, MirroringFlipsTheFrame) {
    auto running = session(AVCaptureDevicePosition::back);
    running->deliverFrame();
    // Changed on the live connection between two frames: the first stays plain and only the second
    // is flipped.
    output->connections().front()->isVideoMirrored = true;
    running->deliverFrame();
    videoQueue->sync();
    ASSERT_EQ(recorder->frames.size(), 2u);
    const QImage plain = pixels(recorder->frames[0]);
    const QImage mirrored = pixels(recorder->frames[1]);
    // The marker of the top left corner has gone to the top right.
    EXPECT_EQ(plain.pixelColor(5, 5), QColor(Qt::black));
    // In a frame 360 wide, column x moves to 359 - x, so the marker seen at 5 is looked for at
    // 354.
    EXPECT_EQ(mirrored.pixelColor(354, 5), QColor(Qt::black));
    EXPECT_NE(mirrored.pixelColor(5, 5), QColor(Qt::black));
}

// The files are saved in the reverse of name order and differ in size, so the sizes tell which one
// a frame came from. Three deliveries give a.png, b.png and a.png again, which also shows that the
// folder starts over at its end.
TEST_F(Camera, TakesItsFramesFromAFolderInNameOrder) {
    platform::TemporaryDirectory folder;
    QImage small(30, 40, QImage::Format_RGB32);
    small.fill(Qt::red);
    small.save(QString::fromStdString((folder.path() / "b.png").string()));
    QImage wide(80, 20, QImage::Format_RGB32);
    wide.fill(Qt::green);
    wide.save(QString::fromStdString((folder.path() / "a.png").string()));
    AVCaptureDevice::setCamera(AVCaptureDevicePosition::back, true, folder.path());
    auto running = session(AVCaptureDevicePosition::back);
    for (int i = 0; i < 3; ++i) running->deliverFrame();
    videoQueue->sync();
    ASSERT_EQ(recorder->frames.size(), 3u);
    EXPECT_EQ(recorder->frames[0].size(), (uikit::CGSize{80, 20}));
    EXPECT_EQ(recorder->frames[1].size(), (uikit::CGSize{30, 40}));
    EXPECT_EQ(recorder->frames[2].size(), (uikit::CGSize{80, 20}));
}

TEST_F(Camera, RunsOnItsOwnAtTheFrameRate) {
    // One frame every 5 ms, so the wait for two is short.
    kits::AVCaptureSession::setFrameRate(200);
    auto running = session(AVCaptureDevicePosition::back);
    ASSERT_TRUE(platform::runMainLoopUntil([&] {
        // Frames are still arriving on videoQueue here, so the size has to be read under the lock.
        std::lock_guard lock(recorder->mutex);
        return recorder->frames.size() >= 2;
    }));
    running->stopRunning();
    // Frames queued before the stop may still be waiting; only after they have run is the count
    // final.
    videoQueue->sync();
    const auto count = recorder->frames.size();
    running->deliverFrame();
    videoQueue->sync();
    EXPECT_EQ(recorder->frames.size(), count);
}

}  // namespace

namespace {

// The preview shows each frame of the running session on the main thread, and nothing once it stops.
TEST_F(Camera, PreviewShowsTheLatestFrameOnTheMainThread) {
    auto running = session(AVCaptureDevicePosition::back);
    const auto preview = kits::AVCaptureVideoPreviewLayer::create(running);
    EXPECT_FALSE(preview->currentFrame());

    running->deliverFrame();
    // The frame reaches the preview on the main thread, which is this one, so the loop must run
    // for it to appear.
    ASSERT_TRUE(platform::runMainLoopUntil([&] { return preview->currentFrame().has_value(); }));
    EXPECT_EQ(preview->currentFrame()->size(), (uikit::CGSize{360, 480}));

    // A copy of the bytes, since the preview's current frame is about to be replaced. Successive
    // frames differ in content, which is how the next wait recognises the new one.
    const auto first = *preview->currentFrame()->encodedData();
    running->deliverFrame();
    ASSERT_TRUE(platform::runMainLoopUntil([&] { return *preview->currentFrame()->encodedData() != first; }));

    videoQueue->sync();
    running->stopRunning();
    const auto last = *preview->currentFrame()->encodedData();
    running->deliverFrame();
    // There is no condition to wait for when nothing should happen, so the loop is run until it
    // has no work left; a frame posted by mistake would have been shown by then.
    platform::RunLoop::main().runUntilIdle();
    EXPECT_EQ(*preview->currentFrame()->encodedData(), last);
}

}  // namespace

namespace {

// A frame task may hold the last reference to the output that owns the queue it runs on.
TEST(DispatchQueueTest, AQueueLetGoByItsOwnTaskStillRunsWhatWasQueued) {
    auto queue = std::make_shared<kits::DispatchQueue>("videoQueue", kits::DispatchQoS::userInteractive);
    // The shared pointer moves into the second task, so the calls to async go through this raw
    // pointer. It is valid only until that task has run.
    auto* const raw = queue.get();
    std::promise<void> go;
    std::promise<std::string> afterRelease;
    // Holds the worker until all three tasks are queued. Otherwise the second could destroy the
    // queue while the third is still being added through raw. The future is shared because
    // std::function needs a callable that can be copied.
    raw->async([held = go.get_future().share()] { held.wait(); });
    // Drops the last reference on the queue's own worker thread, where a destructor that joined
    // the worker would wait for itself.
    raw->async([last = std::move(queue)]() mutable { last.reset(); });
    // Runs after the queue object is gone, and must still find its label.
    raw->async([&] { afterRelease.set_value(kits::DispatchQueue::currentLabel()); });
    go.set_value();
    EXPECT_EQ(afterRelease.get_future().get(), "videoQueue");
}

}  // namespace
