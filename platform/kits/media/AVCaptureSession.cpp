/*
 * Moves pictures from a session's camera to its previews and outputs. Starting a session launches
 * a pump thread that waits one frame interval, takes a picture and passes it on, until stopping
 * wakes and joins it. Delivery copies the receivers under the session's mutex and then works
 * unlocked. Previews get the frame through the main run loop and delegates through their own
 * queues, so neither runs on the pump thread.
 */
#include "platform/kits/media/AVCaptureSession.h"

#include "platform/core/RunLoop.h"
#include "platform/kits/media/AVCaptureVideoPreviewLayer.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <atomic>
#include <chrono>

namespace kits {
namespace {

// Shared by all sessions, and atomic because pump threads read it while another thread may set it.
std::atomic<double> frameRate{30};

uikit::UIImage mirrored(const uikit::UIImage& frame) {
    const auto& data = frame.encodedData();
    // A frame without encoded bytes cannot be flipped here and is returned as it is.
    if (!data) return frame;
    // fromRawData does not copy; the bytes stay valid because the frame outlives the decoding.
    const QImage image = QImage::fromData(QByteArray::fromRawData(data->data(), static_cast<qsizetype>(data->size())));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.mirrored(true, false).save(&buffer, "PNG");
    return uikit::UIImage(frame.size(), frame.scale(), std::make_shared<const std::string>(bytes.toStdString()));
}

}  // namespace

std::variant<std::shared_ptr<AVCaptureDeviceInput>, AVCaptureDeviceInput::Error> AVCaptureDeviceInput::make(
    const std::shared_ptr<AVCaptureDevice>& device) {
    if (!device) return Error{"No camera"};
    return std::shared_ptr<AVCaptureDeviceInput>(new AVCaptureDeviceInput(device));
}

void AVCaptureVideoDataOutput::setSampleBufferDelegate(
    const std::shared_ptr<AVCaptureVideoDataOutputSampleBufferDelegate>& delegate, std::shared_ptr<DispatchQueue> queue) {
    // Delegate and queue change under one lock, so deliverFrame never pairs a new delegate with an
    // old queue. Tasks already queued still go to the earlier delegate.
    std::lock_guard lock(mutex_);
    delegate_ = delegate;
    queue_ = std::move(queue);
}

AVCaptureSession::~AVCaptureSession() { stopRunning(); }

// Negative rates become 0. A running pump picks up a new rate on its next round, but raising it
// from 0 does not start a pump for a session already running.
void AVCaptureSession::setFrameRate(double framesPerSecond) { frameRate = std::max(framesPerSecond, 0.0); }

void AVCaptureSession::beginConfiguration() {
    std::lock_guard lock(mutex_);
    ++configurationDepth_;
}

void AVCaptureSession::commitConfiguration() {
    std::lock_guard lock(mutex_);
    // Stops at 0, so a commit without a begin cannot cancel out a later begin.
    configurationDepth_ = std::max(configurationDepth_ - 1, 0);
}

bool AVCaptureSession::isConfiguring() const {
    std::lock_guard lock(mutex_);
    return configurationDepth_ > 0;
}

void AVCaptureSession::setSessionPreset(AVCaptureSessionPreset preset) {
    std::lock_guard lock(mutex_);
    preset_ = preset;
}

AVCaptureSessionPreset AVCaptureSession::sessionPreset() const {
    std::lock_guard lock(mutex_);
    return preset_;
}

void AVCaptureSession::setAutomaticallyConfiguresCaptureDeviceForWideColor(bool configures) {
    std::lock_guard lock(mutex_);
    wideColor_ = configures;
}

bool AVCaptureSession::canAddInput(const std::shared_ptr<AVCaptureDeviceInput>& input) const {
    std::lock_guard lock(mutex_);
    return input && std::ranges::find(inputs_, input) == inputs_.end();
}

void AVCaptureSession::addInput(const std::shared_ptr<AVCaptureDeviceInput>& input) {
    // The check locks and unlocks mutex_ itself, so it must come before the lock below. Null and
    // already added inputs are ignored.
    if (!canAddInput(input)) return;
    std::lock_guard lock(mutex_);
    inputs_.push_back(input);
}

void AVCaptureSession::removeInput(const std::shared_ptr<AVCaptureDeviceInput>& input) {
    std::lock_guard lock(mutex_);
    std::erase(inputs_, input);
}

std::vector<std::shared_ptr<AVCaptureDeviceInput>> AVCaptureSession::inputs() const {
    std::lock_guard lock(mutex_);
    return inputs_;
}

bool AVCaptureSession::canAddOutput(const std::shared_ptr<AVCaptureVideoDataOutput>& output) const {
    std::lock_guard lock(mutex_);
    return output && std::ranges::find(outputs_, output) == outputs_.end();
}

void AVCaptureSession::addOutput(const std::shared_ptr<AVCaptureVideoDataOutput>& output) {
    if (!canAddOutput(output)) return;
    std::lock_guard lock(mutex_);
    outputs_.push_back(output);
}

void AVCaptureSession::addPreview(const std::shared_ptr<AVCaptureVideoPreviewLayer>& preview) {
    std::lock_guard lock(mutex_);
    // Previews are held weakly and do not sign off, so dead entries are cleared out whenever a new
    // one joins.
    std::erase_if(previews_, [](const auto& weak) { return weak.expired(); });
    previews_.push_back(preview);
}

void AVCaptureSession::startRunning() {
    std::lock_guard lock(mutex_);
    if (running_) return;
    running_ = true;
    // At rate 0 the session counts as running but has no thread; frames then come only from direct
    // calls to deliverFrame. A new thread blocks on mutex_ until this method returns.
    if (frameRate > 0) pump_ = std::thread([this] { pump(); });
}

void AVCaptureSession::stopRunning() {
    std::thread pump;
    {
        std::lock_guard lock(mutex_);
        running_ = false;
        // The thread is taken out under the lock but joined after it, since the pump needs mutex_
        // to see that running_ is false. A repeated call finds an empty thread and does nothing
        // more.
        pump.swap(pump_);
    }
    wake_.notify_all();
    if (pump.joinable()) pump.join();
}

bool AVCaptureSession::isRunning() const {
    std::lock_guard lock(mutex_);
    return running_;
}

void AVCaptureSession::pump() {
    std::unique_lock lock(mutex_);
    while (running_) {
        // A rate of 30 waits about 33 ms. The floor of 1 keeps the division finite if the rate
        // drops to 0 while the pump runs.
        const auto interval = std::chrono::duration<double>(1.0 / std::max(frameRate.load(), 1.0));
        // Waiting comes before delivering, so the first frame arrives one interval after the
        // start. A stop ends the wait at once.
        if (wake_.wait_for(lock, interval, [this] { return !running_; })) break;
        // deliverFrame locks mutex_ itself, and the mutex is not recursive.
        lock.unlock();
        deliverFrame();
        lock.lock();
    }
}

void AVCaptureSession::deliverFrame() {
    std::shared_ptr<AVCaptureDevice> camera;
    std::vector<std::shared_ptr<AVCaptureVideoDataOutput>> outputs;
    std::vector<std::weak_ptr<AVCaptureVideoPreviewLayer>> previews;
    {
        std::lock_guard lock(mutex_);
        if (!running_ || inputs_.empty()) return;
        // The first input added supplies the picture; further inputs are not read.
        camera = inputs_.front()->device();
        outputs = outputs_;
        previews = previews_;
    }
    // Taken without the lock, so that loading and encoding a picture does not block configuration
    // or stopping.
    const uikit::UIImage frame = camera->nextFrame();
    // Previews are views: they take the frame on the main thread.
    for (const auto& preview : previews)
        platform::RunLoop::main().post([preview, frame] {
            // The preview may be gone by the time the main thread gets here; its frame is then
            // dropped.
            if (const auto shown = preview.lock()) shown->show(frame);
        });
    for (const auto& output : outputs) {
        std::lock_guard lock(output->mutex_);
        // Skips the output before any mirroring work when nobody can receive the frame.
        if (!output->queue_ || output->delegate_.expired()) continue;
        const auto connection = output->connections_.front();
        const auto picture = connection->isVideoMirrored ? mirrored(frame) : frame;
        // Tasks hold the output weakly: the output holds the queue, which must never be let go from its own thread.
        output->queue_->async([weakOutput = std::weak_ptr(output), delegate = output->delegate_, picture, connection] {
            const auto output = weakOutput.lock();
            // Holding both strongly keeps output and delegate alive during the call. If either has
            // died since queuing, the frame is dropped.
            const auto target = delegate.lock();
            if (output && target) target->captureOutput(*output, {.imageBuffer = picture}, *connection);
        });
    }
}

}  // namespace kits
