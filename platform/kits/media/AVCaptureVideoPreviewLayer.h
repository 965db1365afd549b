#pragma once

#include <memory>
#include <optional>

#include "platform/kits/media/AVCaptureSession.h"
#include "platform/uikit/views/UIView.h"

namespace kits {

enum class AVLayerVideoGravity { resizeAspect, resizeAspectFill, resize };

// Where the live picture of a session shows: the latest frame of the session's camera, placed by the video
// gravity and clipped to the bounds. Layers and views are one in this toolkit, so it joins its holder as a
// subview, and its frame follows the holder's bounds when the holder lays it out. Main thread only.
class AVCaptureVideoPreviewLayer : public uikit::UIView {
public:
    static std::shared_ptr<AVCaptureVideoPreviewLayer> create(std::shared_ptr<AVCaptureSession> session);

    const std::shared_ptr<AVCaptureSession>& session() const { return session_; }
    AVLayerVideoGravity videoGravity() const { return videoGravity_; }
    void setVideoGravity(AVLayerVideoGravity gravity);
    // The frame on show; none before the running session's first frame.
    const std::optional<uikit::UIImage>& currentFrame() const { return currentFrame_; }

    void draw(uikit::CGContext& context, uikit::CGRect rect) const override;

protected:
    explicit AVCaptureVideoPreviewLayer(std::shared_ptr<AVCaptureSession> session);

private:
    friend class AVCaptureSession;
    void show(uikit::UIImage frame);

    std::shared_ptr<AVCaptureSession> session_;
    AVLayerVideoGravity videoGravity_ = AVLayerVideoGravity::resizeAspect;
    std::optional<uikit::UIImage> currentFrame_;
};

}  // namespace kits
