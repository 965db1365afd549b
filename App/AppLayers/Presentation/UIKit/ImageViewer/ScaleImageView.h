#pragma once

#include <memory>
#include <optional>

#include "App/AppLayers/Presentation/UIKit/CustomView/CustomView.h"
#include "App/AppLayers/Presentation/UIKit/ImageViewer/ZoomableImageView.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"
#include "platform/uikit/controls/UIButton.h"

// One picture full screen over the whole app on a dark backdrop, zoomable, with a close button at the top
// right. It fades in on the root view of the key window and, once closed, fades out, removes itself and
// tells its owner through `dismissRelay`.
class ScaleImageView : public CustomView {
public:
    static std::shared_ptr<ScaleImageView> create(uikit::CGRect frame = {});

    const std::optional<uikit::UIImage>& image() const { return image_; }
    // A picture is handed to the zoomable view; none leaves it as it is.
    void setImage(std::optional<uikit::UIImage> image);

    virtual void show();
    virtual void dismiss();
    // Escape is the close button.
    bool accessibilityPerformEscape() override;
    // Fires once the overlay has been removed.
    const rx::PublishRelay<rx::Unit>& dismissRelay() const { return dismissRelay_; }

    const std::shared_ptr<uikit::UIView>& backgroundView() const { return backgroundView_; }
    const std::shared_ptr<uikit::UIButton>& btnClose() const { return btnClose_; }
    const std::shared_ptr<ZoomableImageView>& imgContent() const { return imgContent_; }

protected:
    explicit ScaleImageView(uikit::CGRect frame) : CustomView(frame) {}
    void setup() override;

private:
    // The view of the key window's root controller; none without a key window, controller or view.
    static std::shared_ptr<uikit::UIView> rootView();

    std::optional<uikit::UIImage> image_;
    std::shared_ptr<uikit::UIView> backgroundView_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIButton> btnClose_ = uikit::UIButton::create();
    std::shared_ptr<ZoomableImageView> imgContent_ = ZoomableImageView::create();
    rx::PublishRelay<rx::Unit> dismissRelay_;
    rx::DisposeBag bag_;
};
