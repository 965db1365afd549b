/*
 * Simulates cameras that hand out PNG-encoded pictures, either drawn on the spot or loaded from a
 * folder. A process-wide settings object, guarded by its own mutex, holds the permission state,
 * the simulated user's answer and the present cameras by position. Lookups return shared devices
 * from it, and access requests settle its status on a global queue. A device has a separate mutex
 * for its frame counter, so producing a picture does not block the settings.
 */
#include "platform/kits/media/AVCaptureDevice.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <map>

#include "platform/kits/media/DispatchQueue.h"

namespace kits {
namespace {

struct Settings {
    std::mutex mutex;
    AVAuthorizationStatus status = AVAuthorizationStatus::notDetermined;
    bool userGrants = true;
    // A position without an entry has no camera; setCamera erases the entry to remove one.
    std::map<AVCaptureDevicePosition, std::shared_ptr<AVCaptureDevice>> cameras{
        {AVCaptureDevicePosition::back, std::make_shared<AVCaptureDevice>(AVCaptureDevicePosition::back, std::nullopt)},
        {AVCaptureDevicePosition::front, std::make_shared<AVCaptureDevice>(AVCaptureDevicePosition::front, std::nullopt)},
    };
};

Settings& settings() {
    static Settings shared;
    return shared;
}

std::shared_ptr<const std::string> png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::make_shared<const std::string>(bytes.toStdString());
}

// Colour bars with a marker in the top left corner (so that mirroring shows) and a band that moves with each
// frame; the front camera's bars run the other way.
QImage testPattern(AVCaptureDevicePosition position, std::size_t frame) {
    QImage image(360, 480, QImage::Format_RGB32);
    static const QColor bars[] = {Qt::white, Qt::yellow, Qt::cyan, Qt::green, Qt::magenta, Qt::red, Qt::blue};
    QPainter painter(&image);
    // Integer division starts the bars at 0, 51, 102, 154, 205, 257 and 308. The extra pixel of
    // width makes them 52 wide, which closes the gaps and takes the last bar exactly to 360.
    for (int i = 0; i < 7; ++i) {
        const int bar = position == AVCaptureDevicePosition::front ? 6 - i : i;
        painter.fillRect(QRect(i * 360 / 7, 0, 360 / 7 + 1, 480), bars[bar]);
    }
    painter.fillRect(QRect(0, 0, 40, 40), Qt::black);
    // The band steps 8 pixels a frame from y = 60 and wraps after 50 frames: frame 49 is at 452,
    // frame 50 at 60 again. It therefore stays clear of the corner marker and inside the 480 rows.
    painter.fillRect(QRect(0, static_cast<int>(60 + (frame * 8) % 400), 360, 8), Qt::darkGray);
    return image;
}

}  // namespace

AVCaptureDevice::AVCaptureDevice(AVCaptureDevicePosition position, std::optional<std::filesystem::path> imageFolder)
    : position_(position) {
    if (!imageFolder) return;
    std::error_code error;
    // The folder is read once, without its subfolders. One that cannot be opened yields no
    // entries, and the camera then falls back to the test pattern.
    for (const auto& entry : std::filesystem::directory_iterator(*imageFolder, error)) {
        if (entry.is_regular_file(error)) images_.push_back(entry.path());
    }
    // Directory order is unspecified; sorting makes the frame order repeatable.
    std::ranges::sort(images_);
}

std::string AVCaptureDevice::uniqueID() const {
    return position_ == AVCaptureDevicePosition::front ? "camera.front" : "camera.back";
}

std::shared_ptr<AVCaptureDevice> AVCaptureDevice::defaultDevice(AVCaptureDeviceType, AVMediaType mediaType,
                                                                AVCaptureDevicePosition position) {
    if (mediaType != AVMediaType::video) return nullptr;
    auto& shared = settings();
    std::lock_guard lock(shared.mutex);
    const auto found = shared.cameras.find(position);
    return found == shared.cameras.end() ? nullptr : found->second;
}

AVAuthorizationStatus AVCaptureDevice::authorizationStatus(AVMediaType) {
    std::lock_guard lock(settings().mutex);
    return settings().status;
}

void AVCaptureDevice::requestAccess(AVMediaType, std::function<void(bool)> completion) {
    DispatchQueue::global(DispatchQoS::userInitiated).async([completion = std::move(completion)] {
        bool granted = false;
        {
            auto& shared = settings();
            std::lock_guard lock(shared.mutex);
            // Only an undetermined status takes the user's answer, so a second request reports the
            // earlier outcome even if the answer setting has changed since.
            if (shared.status == AVAuthorizationStatus::notDetermined) {
                shared.status = shared.userGrants ? AVAuthorizationStatus::authorized : AVAuthorizationStatus::denied;
            }
            granted = shared.status == AVAuthorizationStatus::authorized;
        }
        // Called after the lock is released: a completion that reads authorizationStatus would
        // otherwise deadlock on the same mutex.
        completion(granted);
    });
}

void AVCaptureDevice::setAuthorizationStatus(AVAuthorizationStatus status) {
    std::lock_guard lock(settings().mutex);
    settings().status = status;
}

void AVCaptureDevice::setUserAnswer(bool grants) {
    std::lock_guard lock(settings().mutex);
    settings().userGrants = grants;
}

void AVCaptureDevice::setCamera(AVCaptureDevicePosition position, bool present, std::optional<std::filesystem::path> imageFolder) {
    // Built before locking, so reading the folder does not hold up other users of the settings. A
    // replaced device lives on for those who still hold it, while the new one counts frames from
    // 0.
    auto device = present ? std::make_shared<AVCaptureDevice>(position, std::move(imageFolder)) : nullptr;
    std::lock_guard lock(settings().mutex);
    if (device) {
        settings().cameras[position] = std::move(device);
    } else {
        settings().cameras.erase(position);
    }
}

void AVCaptureDevice::resetToDefaults() {
    // The setters lock the settings themselves, so this method must not hold that mutex while
    // calling them.
    setCamera(AVCaptureDevicePosition::back, true);
    setCamera(AVCaptureDevicePosition::front, true);
    setAuthorizationStatus(AVAuthorizationStatus::notDetermined);
    setUserAnswer(true);
}

uikit::UIImage AVCaptureDevice::nextFrame() {
    std::lock_guard lock(mutex_);
    const std::size_t frame = frameNumber_++;
    QImage image;
    // The images repeat: with three of them, frames 0 to 3 show images 0, 1, 2 and 0. A file that
    // fails to load leaves the picture null, and the test pattern stands in for that frame.
    if (!images_.empty()) image.load(QString::fromStdString(images_[frame % images_.size()].string()));
    if (image.isNull()) image = testPattern(position_, frame);
    return uikit::UIImage(uikit::CGSize{double(image.width()), double(image.height())}, 1, png(image));
}

}  // namespace kits
