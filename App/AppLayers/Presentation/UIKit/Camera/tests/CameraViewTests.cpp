/*
 * Runs the camera view against simulated cameras, from set-up through photos, switching, starting
 * and stopping to failure and permission. The fixture places one view in the window and leaves the
 * set-up to the tests, as several check what happens before it. Work on other queues reports back
 * through the main loop, so the tests run that loop until a flag or count changes. Cameras,
 * permission and frame rate are settings shared by the whole process, which the fixture sets at
 * the start and restores at the end.
 */
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/Camera/CameraView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "platform/core/RunLoop.h"
#include "platform/core/testing/RunMainLoopUntil.h"

using kits::AVCaptureDevice;
using kits::AVCaptureDevicePosition;
using platform::runMainLoopUntil;
using CaptureSource = CameraViewProtocol::CaptureSource;
using PermissionState = CameraViewProtocol::PermissionState;

namespace {

// Frames come only when a test asks the session for one.
class CameraViewTest : public KitTestCase {
protected:
    void SetUp() override {
        KitTestCase::SetUp();
        AVCaptureDevice::resetToDefaults();
        kits::AVCaptureSession::setFrameRate(0);
        window->addSubview(camera);
    }
    void TearDown() override {
        // The view is taken out and released before the shared settings change back, so it is not
        // in use while they do.
        camera->removeFromSuperview();
        camera.reset();
        AVCaptureDevice::resetToDefaults();
        kits::AVCaptureSession::setFrameRate(30);
        // Blocks still waiting on the main loop could otherwise run during the next test, when the
        // objects they refer to are gone.
        platform::RunLoop::main().discardPending();
        KitTestCase::TearDown();
    }
    void setUpCamera() {
        camera->setup([this] {
            ++setups;
            setupOnMain = platform::isMainThread();
        });
        // The completion is posted to the main queue, so the loop has to run here for it to
        // arrive. A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(runMainLoopUntil([&] { return setups > 0; }));
    }
    // Needs a set-up that succeeded: before that there is no output and so no connection to ask.
    bool mirrored() const { return camera->videoOutput()->connections().front()->isVideoMirrored; }
    std::shared_ptr<AVCaptureDevice> inputCamera() const {
        return camera->captureSession()->inputs().front()->device();
    }

    std::shared_ptr<CameraView> camera = CameraView::create({0, 0, 390, 520});
    // A count and not a flag, so a test can tell the completion of the first set-up from that of a
    // second one.
    int setups = 0;
    bool setupOnMain = false;
};

TEST_F(CameraViewTest, SetUpRunsTheBackCameraIntoAFullSizePreview) {
    EXPECT_EQ(camera->backgroundColor(), uikit::UIColor::black());
    setUpCamera();
    EXPECT_TRUE(setupOnMain);
    EXPECT_FALSE(camera->failedToSetup());
    const auto session = camera->captureSession();
    EXPECT_TRUE(session->isRunning());
    EXPECT_EQ(session->sessionPreset(), kits::AVCaptureSessionPreset::photo);
    ASSERT_EQ(session->inputs().size(), 1u);
    EXPECT_EQ(inputCamera()->position(), AVCaptureDevicePosition::back);
    EXPECT_EQ(camera->captureSource(), CaptureSource::backCamera);
    EXPECT_FALSE(mirrored()) << "a camera never switched is not mirrored";

    ASSERT_TRUE(camera->previewLayer());
    EXPECT_EQ(camera->previewLayer()->superview(), camera);
    EXPECT_EQ(camera->previewLayer()->videoGravity(), kits::AVLayerVideoGravity::resizeAspectFill);
    // The preview has no constraints of its own. It follows the new height of 600 only through
    // layoutSubviews, which the layout pass calls.
    camera->setFrame({0, 0, 390, 600});
    layout();
    EXPECT_EQ(camera->previewLayer()->frame(), camera->bounds());

    session->deliverFrame();
    ASSERT_TRUE(runMainLoopUntil([&] { return camera->previewLayer()->currentFrame().has_value(); }));

    const auto first = camera->captureSession();
    // Adds 10 where the first completion added 1, so 11 shows that the new completion ran once and
    // the old one was not repeated. The session must also be the same object, as a view builds
    // only one.
    camera->setup([this] { setups += 10; });
    EXPECT_EQ(setups, 11) << "a set-up that has ended answers at once";
    EXPECT_EQ(camera->captureSession(), first);
}

TEST_F(CameraViewTest, PhotoIsTheNextFrameForTheLatestRequest) {
    std::vector<std::string> answers;
    camera->takePhoto([&](const uikit::UIImage& image) { answers.push_back("early " + std::to_string(int(image.size().width))); });
    EXPECT_EQ(answers, std::vector<std::string>{"early 0"}) << "before the set-up ends: an empty picture at once";

    setUpCamera();
    // Two requests come before any frame. The second takes the place of the first, so "first" must
    // never appear among the answers.
    camera->takePhoto([&](const uikit::UIImage&) { answers.push_back("first"); });
    camera->takePhoto([&](const uikit::UIImage& image) {
        answers.push_back(std::string("second ") + (platform::isMainThread() ? "on main " : "off main ") +
                          std::to_string(int(image.size().width)) + "x" + std::to_string(int(image.size().height)));
    });
    camera->captureSession()->deliverFrame();
    // Two answers are expected: the early empty one and that of the second request.
    ASSERT_TRUE(runMainLoopUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers[1], "second on main 360x480");

    // Nobody has asked for this frame. Waiting for the stop below runs the main loop, which gives
    // a wrong third answer the chance to show up.
    camera->captureSession()->deliverFrame();
    bool stopped = false;
    camera->stopSession([&] { stopped = true; });
    ASSERT_TRUE(runMainLoopUntil([&] { return stopped; }));
    EXPECT_EQ(answers.size(), 2u) << "one frame answers one request";
    // With the session stopped no frame will come, so the empty picture arrives within the call
    // and can be checked on the next line.
    camera->takePhoto([&](const uikit::UIImage& image) { answers.push_back("stopped " + std::to_string(int(image.size().width))); });
    EXPECT_EQ(answers.back(), "stopped 0");
}

// The front camera's picture is mirrored, as a selfie is; the back camera's never is.
TEST_F(CameraViewTest, SwitchingMirrorsTheFrontCameraOnly) {
    camera->switchCamera();
    EXPECT_EQ(camera->captureSource(), CaptureSource::backCamera) << "nothing before the set-up ends";
    setUpCamera();

    camera->switchCamera();
    EXPECT_EQ(camera->captureSource(), CaptureSource::frontCamera);
    EXPECT_EQ(inputCamera()->position(), AVCaptureDevicePosition::front);
    EXPECT_TRUE(mirrored());

    // Switching back must clear the mirroring again and leave a single input; one switch alone
    // would not show that the old input is removed.
    camera->switchCamera();
    EXPECT_EQ(camera->captureSource(), CaptureSource::backCamera);
    EXPECT_EQ(inputCamera()->position(), AVCaptureDevicePosition::back);
    EXPECT_FALSE(mirrored());
    EXPECT_EQ(camera->captureSession()->inputs().size(), 1u);
}

TEST_F(CameraViewTest, StartAndStopRunOffTheMainThreadAndAnswerOnIt) {
    bool early = false;
    camera->startSession([&] { early = true; });
    setUpCamera();
    EXPECT_FALSE(early) << "asked before the set-up ended: the set-up starts the session itself";
    EXPECT_TRUE(camera->captureSession()->isRunning());

    bool again = false;
    camera->startSession([&] { again = true; });
    // Empties the main queue, so that a completion posted by mistake would have run before the
    // check.
    platform::RunLoop::main().runUntilIdle();
    EXPECT_FALSE(again) << "already running";

    bool stopped = false, started = false;
    // The flag takes the value of the thread check. A completion on another thread would leave it
    // false, and the wait below would fail.
    camera->stopSession([&] { stopped = platform::isMainThread(); });
    ASSERT_TRUE(runMainLoopUntil([&] { return stopped; }));
    EXPECT_FALSE(camera->captureSession()->isRunning());
    camera->startSession([&] { started = platform::isMainThread(); });
    ASSERT_TRUE(runMainLoopUntil([&] { return started; }));
    EXPECT_TRUE(camera->captureSession()->isRunning());
}

TEST_F(CameraViewTest, WithoutAFrontCameraTheViewStaysInert) {
    // Must come before the set-up, which looks for both cameras and fails without the front one
    // even though it would start with the back one.
    AVCaptureDevice::setCamera(AVCaptureDevicePosition::front, false);
    // The completion comes after a failed set-up too, so the owner is not left waiting.
    setUpCamera();
    EXPECT_TRUE(camera->failedToSetup());
    // The preview is added only after the inputs have succeeded, so here there is none and the
    // view stays black.
    EXPECT_FALSE(camera->previewLayer());

    bool answered = false;
    // Becomes true only for an empty picture, so it checks the answer and its content together.
    camera->takePhoto([&](const uikit::UIImage& image) { answered = image.size().width == 0; });
    EXPECT_TRUE(answered);
    camera->switchCamera();
    EXPECT_EQ(camera->captureSource(), CaptureSource::backCamera);
    bool started = false;
    camera->startSession([&] { started = true; });
    platform::RunLoop::main().runUntilIdle();
    EXPECT_FALSE(started);
}

TEST_F(CameraViewTest, PermissionIsAskedOnlyWhileUndecided) {
    struct Case {
        const char* name;
        kits::AVAuthorizationStatus status;
        PermissionState state;
    };
    const std::vector<Case> cases = {
        {"undecided", kits::AVAuthorizationStatus::notDetermined, PermissionState::notDetermined},
        {"restricted", kits::AVAuthorizationStatus::restricted, PermissionState::notAuthorized},
        {"denied", kits::AVAuthorizationStatus::denied, PermissionState::notAuthorized},
        {"authorised", kits::AVAuthorizationStatus::authorized, PermissionState::authorized},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AVCaptureDevice::setAuthorizationStatus(c.status);
        EXPECT_EQ(camera->permissionState(), c.state);
    }

    // After a decision the request must have no effect: the status stays as it is and the
    // completion is not called.
    AVCaptureDevice::setAuthorizationStatus(kits::AVAuthorizationStatus::denied);
    bool asked = false;
    camera->requestPermission([&](PermissionState) { asked = true; });
    EXPECT_EQ(AVCaptureDevice::authorizationStatus(kits::AVMediaType::video), kits::AVAuthorizationStatus::denied);
    EXPECT_FALSE(asked);

    AVCaptureDevice::setAuthorizationStatus(kits::AVAuthorizationStatus::notDetermined);
    AVCaptureDevice::setUserAnswer(true);
    // The answer comes on the platform's queue, so the main thread can simply block on the future.
    // An answer posted to the main queue would never arrive, as nothing runs the loop meanwhile.
    std::promise<std::pair<PermissionState, bool>> answer;
    camera->requestPermission([&](PermissionState state) { answer.set_value({state, platform::isMainThread()}); });
    const auto [state, onMain] = answer.get_future().get();
    EXPECT_EQ(state, PermissionState::authorized);
    EXPECT_FALSE(onMain) << "the platform's queue answers";
}

TEST_F(CameraViewTest, Screenshot) {
    // The window takes the size of the camera view, so the picture shows the preview and nothing
    // around it.
    window->setFrame({0, 0, 390, 520});
    setUpCamera();
    camera->captureSession()->deliverFrame();
    // Without waiting for the frame to reach the preview, the screenshot could show only the black
    // background.
    ASSERT_TRUE(runMainLoopUntil([&] { return camera->previewLayer()->currentFrame().has_value(); }));
    layout();
    EXPECT_SCREENSHOT(*window, "camera-preview", 2);
}

}  // namespace
