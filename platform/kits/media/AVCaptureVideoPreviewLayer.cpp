/*
 * Shows a session's latest frame as a view. The session posts frames to the main thread, where
 * they replace the stored one and request a redraw, so frames that arrive between two draws are
 * skipped.
 */
#include "platform/kits/media/AVCaptureVideoPreviewLayer.h"

#include <algorithm>

#include "platform/uikit/views/CGContext.h"

namespace kits {

std::shared_ptr<AVCaptureVideoPreviewLayer> AVCaptureVideoPreviewLayer::create(std::shared_ptr<AVCaptureSession> session) {
    auto layer = std::shared_ptr<AVCaptureVideoPreviewLayer>(new AVCaptureVideoPreviewLayer(session));
    // Registration needs an existing shared pointer, so it happens here and not in the
    // constructor. The preview holds the session strongly and the session holds it weakly, which
    // avoids a cycle.
    if (session) session->addPreview(layer);
    return layer;
}

AVCaptureVideoPreviewLayer::AVCaptureVideoPreviewLayer(std::shared_ptr<AVCaptureSession> session)
    : UIView(uikit::CGRect{}), session_(std::move(session)) {
    setClipsToBounds(true);
    setUserInteractionEnabled(false);
}

void AVCaptureVideoPreviewLayer::setVideoGravity(AVLayerVideoGravity gravity) {
    videoGravity_ = gravity;
    setNeedsDisplay();
}

void AVCaptureVideoPreviewLayer::show(uikit::UIImage frame) {
    currentFrame_ = std::move(frame);
    setNeedsDisplay();
}

void AVCaptureVideoPreviewLayer::draw(uikit::CGContext& context, uikit::CGRect /*rect*/) const {
    if (!currentFrame_) return;
    const auto area = bounds();
    const auto size = currentFrame_->size();
    // Guards the divisions below.
    if (size.width <= 0 || size.height <= 0) return;
    uikit::CGRect placed = area;
    if (videoGravity_ != AVLayerVideoGravity::resize) {
        const auto widthScale = area.width() / size.width, heightScale = area.height() / size.height;
        // For a 360 × 480 frame in 390 × 390 bounds, filling scales by 1.083 to 390 × 520 and
        // starts at y = -65, where clipping cuts the excess. Fitting scales by 0.8125 to 292.5 ×
        // 390 and starts at x = 48.75.
        const auto scale = videoGravity_ == AVLayerVideoGravity::resizeAspectFill ? std::max(widthScale, heightScale)
                                                                                   : std::min(widthScale, heightScale);
        const uikit::CGSize shown{size.width * scale, size.height * scale};
        placed = {area.midX() - shown.width / 2, area.midY() - shown.height / 2, shown.width, shown.height};
    }
    context.drawImage(*currentFrame_, placed);
}

}  // namespace kits
