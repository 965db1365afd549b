#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/views/UIImage.h"

namespace kits {

enum class AVMediaType { video, audio };
enum class AVAuthorizationStatus { notDetermined, restricted, denied, authorized };
enum class AVCaptureDevicePosition { unspecified, back, front };
enum class AVCaptureDeviceType { builtInWideAngleCamera };

// A camera of the machine. There is no camera hardware: each position's pictures come from a test pattern
// (the default; back and front differ) or from the images of a folder, in name order, one per frame. The
// permission to use cameras is a setting tests change, with the answer the user would give when asked.
class AVCaptureDevice {
public:
    AVCaptureDevice(AVCaptureDevicePosition position, std::optional<std::filesystem::path> imageFolder);

    AVCaptureDevicePosition position() const { return position_; }
    std::string uniqueID() const;

    // The device at `position`, or none when the machine has no camera there.
    static std::shared_ptr<AVCaptureDevice> defaultDevice(AVCaptureDeviceType type, AVMediaType mediaType,
                                                          AVCaptureDevicePosition position);
    static AVAuthorizationStatus authorizationStatus(AVMediaType mediaType);
    // Asks the user when the status is not determined (the answer settles the status); answers on a global
    // queue, never on the main thread, with whether access is granted.
    static void requestAccess(AVMediaType mediaType, std::function<void(bool granted)> completion);

    // Settings of the stand-in.
    static void setAuthorizationStatus(AVAuthorizationStatus status);
    static void setUserAnswer(bool grants);
    // A camera at `position` showing the test pattern, or the images of `imageFolder`; none removes it.
    static void setCamera(AVCaptureDevicePosition position, bool present,
                          std::optional<std::filesystem::path> imageFolder = std::nullopt);
    // Both cameras with test patterns, status not determined, the user granting access.
    static void resetToDefaults();

    // The next picture of this camera, portrait, 360 × 480 for the test pattern. Safe from any thread.
    uikit::UIImage nextFrame();

private:
    AVCaptureDevicePosition position_;
    std::vector<std::filesystem::path> images_;
    std::size_t frameNumber_ = 0;
    std::mutex mutex_;
};

}  // namespace kits
