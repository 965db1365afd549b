#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "App/AppLayers/Presentation/UIKit/Camera/CameraViewProtocol.h"
#include "platform/kits/media/AVCaptureDevice.h"
#include "platform/kits/media/AVCaptureSession.h"
#include "platform/kits/media/AVCaptureVideoPreviewLayer.h"

// A live camera preview that hands over one still on request. It owns a session with the back and the front
// wide-angle cameras (the back one in use at first), shows the picture full size, switches cameras, and starts
// and stops the session off the main thread. Frames arrive on the serial queue "videoQueue"; everything the
// owner hears of comes on the main thread, except the permission answer. It shows no text or controls: a
// black view until the first frame, and for good when the set-up fails.
class CameraView : public uikit::UIView, public CameraViewProtocol {
public:
    static std::shared_ptr<CameraView> create(uikit::CGRect frame = {});

    void setup(std::function<void()> completion) override;
    PermissionState permissionState() const override;
    // Asks only while undecided; the answer comes on the platform's queue.
    void requestPermission(std::function<void(PermissionState)> completion) override;
    // Answers with the next frame, or at once with an empty picture when no running session can give one.
    void takePhoto(std::function<void(uikit::UIImage)> callback) override;
    CaptureSource captureSource() const override;
    void switchCamera() override;
    void startSession(std::function<void()> completion) override;
    void stopSession(std::function<void()> completion) override;

    void layoutSubviews() override;

    std::shared_ptr<kits::AVCaptureSession> captureSession() const;
    const std::shared_ptr<kits::AVCaptureVideoPreviewLayer>& previewLayer() const { return previewLayer_; }
    std::shared_ptr<kits::AVCaptureVideoDataOutput> videoOutput() const;
    bool setupFinished() const { return setupFinished_; }
    bool failedToSetup() const;

protected:
    explicit CameraView(uikit::CGRect frame);

private:
    class Capture;
    class PhotoTaker;

    void finishSetup();
    void addPreview();

    std::shared_ptr<Capture> capture_;
    std::shared_ptr<kits::AVCaptureVideoPreviewLayer> previewLayer_;
    bool setupStarted_ = false;
    bool setupFinished_ = false;
    std::function<void()> didFinishSetup_ = [] {};
};
