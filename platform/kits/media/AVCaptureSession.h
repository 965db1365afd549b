#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/kits/media/AVCaptureDevice.h"
#include "platform/kits/media/DispatchQueue.h"
#include "platform/uikit/views/Geometry.h"

namespace kits {

class AVCaptureVideoDataOutput;
class AVCaptureVideoPreviewLayer;

// The way into a session from one camera.
class AVCaptureDeviceInput {
public:
    struct Error {
        std::string description;
    };
    // An input for `device`; an error when there is no device.
    static std::variant<std::shared_ptr<AVCaptureDeviceInput>, Error> make(const std::shared_ptr<AVCaptureDevice>& device);

    const std::shared_ptr<AVCaptureDevice>& device() const { return device_; }

private:
    explicit AVCaptureDeviceInput(std::shared_ptr<AVCaptureDevice> device) : device_(std::move(device)) {}
    std::shared_ptr<AVCaptureDevice> device_;
};

enum class AVCaptureVideoOrientation { portrait = 1, portraitUpsideDown, landscapeRight, landscapeLeft };

// How an output's frames are turned: the camera's frames are portrait already; mirroring flips them.
struct AVCaptureConnection {
    AVCaptureVideoOrientation videoOrientation = AVCaptureVideoOrientation::portrait;
    bool isVideoMirrored = false;
};

// One frame: its picture, when the camera gave one.
struct CMSampleBuffer {
    std::optional<uikit::UIImage> imageBuffer;
};

class AVCaptureVideoDataOutputSampleBufferDelegate {
public:
    virtual ~AVCaptureVideoDataOutputSampleBufferDelegate() = default;
    virtual void captureOutput(AVCaptureVideoDataOutput& output, const CMSampleBuffer& sampleBuffer,
                               const AVCaptureConnection& connection) = 0;
};

// Hands every frame of a running session to its delegate (held weakly) on the delegate's queue.
class AVCaptureVideoDataOutput {
public:
    AVCaptureVideoDataOutput() : connections_{std::make_shared<AVCaptureConnection>()} {}

    void setSampleBufferDelegate(const std::shared_ptr<AVCaptureVideoDataOutputSampleBufferDelegate>& delegate,
                                 std::shared_ptr<DispatchQueue> queue);
    const std::vector<std::shared_ptr<AVCaptureConnection>>& connections() const { return connections_; }

private:
    friend class AVCaptureSession;
    std::mutex mutex_;
    std::weak_ptr<AVCaptureVideoDataOutputSampleBufferDelegate> delegate_;
    std::shared_ptr<DispatchQueue> queue_;
    std::vector<std::shared_ptr<AVCaptureConnection>> connections_;
};

enum class AVCaptureSessionPreset { high, photo, medium, low };

// Joins camera inputs to outputs. While it runs, frames of its camera reach its outputs' delegates: at the
// frame rate (30 a second unless changed), or one at a time through deliverFrame when the rate is 0, as in
// tests. Configuration and start and stop may come from any one queue at a time.
class AVCaptureSession {
public:
    AVCaptureSession() = default;
    ~AVCaptureSession();
    AVCaptureSession(const AVCaptureSession&) = delete;
    AVCaptureSession& operator=(const AVCaptureSession&) = delete;

    static void setFrameRate(double framesPerSecond);

    void beginConfiguration();
    void commitConfiguration();
    bool isConfiguring() const;
    bool canSetSessionPreset(AVCaptureSessionPreset) const { return true; }
    void setSessionPreset(AVCaptureSessionPreset preset);
    AVCaptureSessionPreset sessionPreset() const;
    void setAutomaticallyConfiguresCaptureDeviceForWideColor(bool configures);

    bool canAddInput(const std::shared_ptr<AVCaptureDeviceInput>& input) const;
    void addInput(const std::shared_ptr<AVCaptureDeviceInput>& input);
    void removeInput(const std::shared_ptr<AVCaptureDeviceInput>& input);
    std::vector<std::shared_ptr<AVCaptureDeviceInput>> inputs() const;
    bool canAddOutput(const std::shared_ptr<AVCaptureVideoDataOutput>& output) const;
    void addOutput(const std::shared_ptr<AVCaptureVideoDataOutput>& output);

    void startRunning();
    void stopRunning();
    bool isRunning() const;

    // Sends the next frame of the session's camera to each output's delegate queue and to each preview on the
    // main run loop; nothing while stopped.
    void deliverFrame();

private:
    friend class AVCaptureVideoPreviewLayer;
    void addPreview(const std::shared_ptr<AVCaptureVideoPreviewLayer>& preview);

    void pump();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    AVCaptureSessionPreset preset_ = AVCaptureSessionPreset::high;
    bool wideColor_ = false;
    int configurationDepth_ = 0;
    std::vector<std::shared_ptr<AVCaptureDeviceInput>> inputs_;
    std::vector<std::shared_ptr<AVCaptureVideoDataOutput>> outputs_;
    std::vector<std::weak_ptr<AVCaptureVideoPreviewLayer>> previews_;
    bool running_ = false;
    std::thread pump_;
};


}  // namespace kits
