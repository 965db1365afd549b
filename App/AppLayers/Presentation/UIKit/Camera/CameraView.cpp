/*
 * Builds a capture session on a global queue and afterwards starts, stops and switches it at the
 * view's request. The session's parts live in a shared Capture behind one lock, while the view
 * keeps its own progress flags and the preview. Set-up goes through the inputs, the preview, the
 * output, the commit and the start, and ends with finishSetup on the main queue. Until then
 * switching, starting and stopping do nothing and a photo request gets an empty picture. Later a
 * photo request waits in PhotoTaker until a frame on "videoQueue" takes it and answers on the main
 * queue.
 */
#include "App/AppLayers/Presentation/UIKit/Camera/CameraView.h"

#include <variant>

#include "platform/kits/media/DispatchQueue.h"

using kits::DispatchQoS;
using kits::DispatchQueue;

namespace {

// A picture without content: the answer when no frame can be had.
uikit::UIImage emptyImage() { return uikit::UIImage(uikit::CGSize{0, 0}); }

}  // namespace

// Takes the pending photo request with the next frame. Apart from the session's owner, so that a frame task
// on "videoQueue" never holds, and so never frees, the output that owns that queue.
class CameraView::PhotoTaker : public kits::AVCaptureVideoDataOutputSampleBufferDelegate {
public:
    // Holds one request at a time: a new one replaces a request still waiting, whose callback is
    // then never called.
    void arm(std::function<void(uikit::UIImage)> callback) {
        const std::lock_guard lock(mutex_);
        takePhotoCallback_ = std::move(callback);
    }
    void captureOutput(kits::AVCaptureVideoDataOutput&, const kits::CMSampleBuffer& sampleBuffer,
                       const kits::AVCaptureConnection&) override {
        std::function<void(uikit::UIImage)> callback;
        {
            const std::lock_guard lock(mutex_);
            // The swap takes the request and leaves the member empty in one locked step. The same
            // request can therefore not be answered by two frames, and a frame that finds nothing
            // waiting is dropped below.
            callback.swap(takePhotoCallback_);
        }
        if (!callback) return;
        // The connection has turned and mirrored the frame already.
        auto image = sampleBuffer.imageBuffer.value_or(emptyImage());
        // By now the lock is released, so the callback is free to ask for another photo.
        DispatchQueue::main().async([callback = std::move(callback), image = std::move(image)] { callback(image); });
    }

private:
    std::mutex mutex_;
    std::function<void(uikit::UIImage)> takePhotoCallback_;
};

// The session and its parts, built on a global queue and used from the main thread afterwards; one lock guards
// them across the two.
class CameraView::Capture {
public:
    // Not recursive: code that holds it must not call the view's accessors captureSession,
    // videoOutput, failedToSetup or captureSource, which lock it again.
    mutable std::mutex mutex;
    std::shared_ptr<kits::AVCaptureSession> captureSession;
    std::shared_ptr<kits::AVCaptureDevice> backCamera;
    std::shared_ptr<kits::AVCaptureDevice> frontCamera;
    std::shared_ptr<kits::AVCaptureDeviceInput> backInput;
    std::shared_ptr<kits::AVCaptureDeviceInput> frontInput;
    std::shared_ptr<kits::AVCaptureVideoDataOutput> videoOutput;
    // Made with the object and not replaced later, which is why takePhoto reaches it without the
    // lock.
    std::shared_ptr<PhotoTaker> photoTaker = std::make_shared<PhotoTaker>();
    // Names the camera whose input the session holds: configureInputs attaches the back one, and
    // switchCamera changes this value together with the input.
    CaptureSource captureSrc = CaptureSource::backCamera;
    // Once true it stays true. A later call of setup then answers at once and does not try again.
    bool failedToSetup = false;

    // Steps 1 to 4 of the set-up: the session with the back camera's input; false when a camera or an input is
    // missing.
    bool configureInputs() {
        using kits::AVCaptureDevicePosition;
        const auto session = std::make_shared<kits::AVCaptureSession>();
        // Opens one batch of changes that reaches beyond this method: configureOutput adds to it,
        // and setup commits it just before the start.
        session->beginConfiguration();
        if (session->canSetSessionPreset(kits::AVCaptureSessionPreset::photo))
            session->setSessionPreset(kits::AVCaptureSessionPreset::photo);
        session->setAutomaticallyConfiguresCaptureDeviceForWideColor(true);
        const std::lock_guard lock(mutex);
        // Stored before the cameras are checked, so after a failure there is still a session that
        // was never started. This is why the methods of the view ask failedToSetup besides looking
        // for a session.
        captureSession = session;
        const auto device = [](AVCaptureDevicePosition position) {
            return kits::AVCaptureDevice::defaultDevice(kits::AVCaptureDeviceType::builtInWideAngleCamera,
                                                        kits::AVMediaType::video, position);
        };
        backCamera = device(AVCaptureDevicePosition::back);
        frontCamera = device(AVCaptureDevicePosition::front);
        // Both cameras are required although only the back one is used at first, so that
        // switchCamera can rely on having both inputs.
        if (!backCamera || !frontCamera) return false;
        backInput = inputOf(backCamera);
        if (!backInput || !session->canAddInput(backInput)) return false;
        frontInput = inputOf(frontCamera);
        // The front input is made and checked here but not attached; switchCamera puts it in place
        // of the back one later.
        if (!frontInput || !session->canAddInput(frontInput)) return false;
        session->addInput(backInput);
        return true;
    }

    // Step 7: the frame output on its own serial queue; false when the session refuses it.
    bool configureOutput() {
        const std::lock_guard lock(mutex);
        videoOutput = std::make_shared<kits::AVCaptureVideoDataOutput>();
        videoOutput->setSampleBufferDelegate(photoTaker,
                                             std::make_shared<DispatchQueue>("videoQueue", DispatchQoS::userInteractive));
        if (!captureSession->canAddOutput(videoOutput)) return false;
        captureSession->addOutput(videoOutput);
        // A connection exists only once the output has joined a session with a matching input, so
        // this has to follow addOutput. Mirroring is left alone until the first switch.
        if (!videoOutput->connections().empty())
            videoOutput->connections().front()->videoOrientation = kits::AVCaptureVideoOrientation::portrait;
        return true;
    }

private:
    static std::shared_ptr<kits::AVCaptureDeviceInput> inputOf(const std::shared_ptr<kits::AVCaptureDevice>& device) {
        auto made = kits::AVCaptureDeviceInput::make(device);
        // The result holds either an input or something else in its place; anything but an input
        // becomes null, which configureInputs treats as failure.
        if (const auto input = std::get_if<std::shared_ptr<kits::AVCaptureDeviceInput>>(&made)) return *input;
        return nullptr;
    }
};

namespace {

// A refusal by the user and a restriction of the device look the same to the caller. The return
// after the switch covers a value outside the listed ones.
CameraViewProtocol::PermissionState permissionFrom(kits::AVAuthorizationStatus status) {
    using State = CameraViewProtocol::PermissionState;
    switch (status) {
        case kits::AVAuthorizationStatus::notDetermined: return State::notDetermined;
        case kits::AVAuthorizationStatus::restricted:
        case kits::AVAuthorizationStatus::denied: return State::notAuthorized;
        case kits::AVAuthorizationStatus::authorized: return State::authorized;
    }
    return State::notAuthorized;
}

}  // namespace

// The Capture exists from the start and is never replaced, so the methods use capture_ without a
// null check, even before setup.
CameraView::CameraView(uikit::CGRect frame) : UIView(frame), capture_(std::make_shared<Capture>()) {
    setBackgroundColor(uikit::UIColor::black());
}

std::shared_ptr<CameraView> CameraView::create(uikit::CGRect frame) {
    return std::shared_ptr<CameraView>(new CameraView(frame));
}

std::shared_ptr<kits::AVCaptureSession> CameraView::captureSession() const {
    const std::lock_guard lock(capture_->mutex);
    // Hands out a counted copy, so the caller can go on using the session after the lock is
    // released.
    return capture_->captureSession;
}

std::shared_ptr<kits::AVCaptureVideoDataOutput> CameraView::videoOutput() const {
    const std::lock_guard lock(capture_->mutex);
    return capture_->videoOutput;
}

bool CameraView::failedToSetup() const {
    const std::lock_guard lock(capture_->mutex);
    return capture_->failedToSetup;
}

CameraViewProtocol::PermissionState CameraView::permissionState() const {
    return permissionFrom(kits::AVCaptureDevice::authorizationStatus(kits::AVMediaType::video));
}

void CameraView::requestPermission(std::function<void(PermissionState)> completion) {
    // Once the user has decided, nothing is asked and the completion is not called; the caller
    // reads permissionState instead.
    if (kits::AVCaptureDevice::authorizationStatus(kits::AVMediaType::video) != kits::AVAuthorizationStatus::notDetermined)
        return;
    // Off the main thread: the view is only checked for being alive, never held there.
    kits::AVCaptureDevice::requestAccess(kits::AVMediaType::video,
                                         [weak = weakAs<CameraView>(), completion = std::move(completion)](bool) {
                                             if (weak.expired()) return;
                                             // The plain yes or no of the answer is ignored. The
                                             // status is read afresh, so this result and
                                             // permissionState come from the same mapping.
                                             completion(permissionFrom(kits::AVCaptureDevice::authorizationStatus(
                                                 kits::AVMediaType::video)));
                                         });
}

void CameraView::setup(std::function<void()> completion) {
    // Stored before the checks, so whichever call came last supplies the completion that is run.
    didFinishSetup_ = std::move(completion);
    // A set-up that has ended, well or badly, answers right here on the caller's thread.
    if (setupFinished_) {
        if (didFinishSetup_) didFinishSetup_();
        return;
    }
    // One session per view: a second request while the set-up runs only replaces the completion.
    if (setupStarted_) return;
    setupStarted_ = true;
    DispatchQueue::global(DispatchQoS::userInitiated)
        .async([capture = capture_, weak = weakAs<CameraView>()] {
            const auto finish = [&] {
                DispatchQueue::main().async([weak] {
                    if (const auto view = weak.lock()) view->finishSetup();
                });
            };
            if (!capture->configureInputs()) {
                const std::lock_guard lock(capture->mutex);
                capture->failedToSetup = true;
                finish();
                return;
            }
            // Posted before any finish(), and the main queue keeps the order, so the preview is in
            // place when a successful set-up reports its end. When the inputs fail, no preview is
            // added.
            DispatchQueue::main().async([weak] {
                if (const auto view = weak.lock()) view->addPreview();
            });
            if (!capture->configureOutput()) {
                const std::lock_guard lock(capture->mutex);
                capture->failedToSetup = true;
                finish();
                return;
            }
            // Only the pointer is fetched under the lock. startRunning blocks until the session
            // runs, and holding the lock meanwhile would stall the main thread in the accessors.
            const auto session = [&] {
                const std::lock_guard lock(capture->mutex);
                return capture->captureSession;
            }();
            // AVFoundation does not allow a start inside an open configuration, so the commit has
            // to come first.
            session->commitConfiguration();
            session->startRunning();
            finish();
        });
}

void CameraView::addPreview() {
    previewLayer_ = kits::AVCaptureVideoPreviewLayer::create(captureSession());
    addSubview(previewLayer_);
    // The view may have been laid out before the preview existed, so the frame is set now;
    // layoutSubviews keeps it in step from then on.
    previewLayer_->setFrame(bounds());
    previewLayer_->setVideoGravity(kits::AVLayerVideoGravity::resizeAspectFill);
}

void CameraView::finishSetup() {
    // Set before the completion runs, so the completion can already switch cameras or take a
    // photo. It becomes true after a failure too.
    setupFinished_ = true;
    if (didFinishSetup_) didFinishSetup_();
}

void CameraView::layoutSubviews() {
    UIView::layoutSubviews();
    if (previewLayer_) previewLayer_->setFrame(bounds());
}

void CameraView::takePhoto(std::function<void(uikit::UIImage)> callback) {
    const auto session = captureSession();
    // A request can be answered only by an arriving frame, so it is armed only while the session
    // runs; otherwise the caller gets a picture of 0 by 0 before this method returns.
    if (setupFinished_ && !failedToSetup() && session && session->isRunning()) {
        capture_->photoTaker->arm(std::move(callback));
        return;
    }
    callback(emptyImage());
}

CameraViewProtocol::CaptureSource CameraView::captureSource() const {
    const std::lock_guard lock(capture_->mutex);
    return capture_->captureSrc;
}

void CameraView::switchCamera() {
    // Asked before the lock is taken, because failedToSetup takes the same lock.
    if (!setupFinished_ || failedToSetup()) return;
    auto& capture = *capture_;
    const std::lock_guard lock(capture.mutex);
    if (!capture.backInput || !capture.frontInput) return;
    auto& session = *capture.captureSession;
    // Removal and addition form one change, so the session does not run without a camera in
    // between. The old input leaves first, as the session holds one at a time.
    session.beginConfiguration();
    if (capture.captureSrc == CaptureSource::backCamera) {
        capture.captureSession->removeInput(capture.backInput);
        capture.captureSession->addInput(capture.frontInput);
        capture.captureSrc = CaptureSource::frontCamera;
    } else {
        capture.captureSession->removeInput(capture.frontInput);
        capture.captureSession->addInput(capture.backInput);
        capture.captureSrc = CaptureSource::backCamera;
    }
    // Exchanging the input gives the output a new connection with default settings, so orientation
    // and mirroring are set again on every switch. captureSrc already names the new camera here:
    // going from back to front sets mirroring to true.
    if (!capture.videoOutput->connections().empty()) {
        const auto& connection = capture.videoOutput->connections().front();
        connection->videoOrientation = kits::AVCaptureVideoOrientation::portrait;
        // A selfie reads as in a mirror; the back camera shows the world as it is.
        connection->isVideoMirrored = capture.captureSrc == CaptureSource::frontCamera;
    }
    session.commitConfiguration();
}

void CameraView::startSession(std::function<void()> completion) {
    // The set-up starts the session by itself when it succeeds.
    if (!setupFinished_) return;
    const auto session = captureSession();
    // When the session runs already there is nothing to do, and the completion is not called.
    if (failedToSetup() || !session || session->isRunning()) return;
    // startRunning blocks, hence the global queue. The block holds the session and not the view,
    // so it can end even if the view is gone.
    DispatchQueue::global(DispatchQoS::userInitiated).async([session, completion = std::move(completion)] {
        session->startRunning();
        DispatchQueue::main().async([completion] {
            if (completion) completion();
        });
    });
}

void CameraView::stopSession(std::function<void()> completion) {
    // The set-up starts the session by itself when it succeeds.
    if (!setupFinished_) return;
    const auto session = captureSession();
    // The reverse of startSession: a session that is already stopped is left alone, again without
    // calling the completion.
    if (failedToSetup() || !session || !session->isRunning()) return;
    DispatchQueue::global(DispatchQoS::userInitiated).async([session, completion = std::move(completion)] {
        session->stopRunning();
        DispatchQueue::main().async([completion] {
            if (completion) completion();
        });
    });
}
