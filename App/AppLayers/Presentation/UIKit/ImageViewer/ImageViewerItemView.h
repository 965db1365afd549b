#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Presentation/UIKit/ImageViewer/ImageViewerOptions.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/uikit/views/UIImageView.h"

// One page of the image pager: the picture loaded from its address with a spinner and a placeholder meanwhile,
// reporting each tap with the picture it shows (none while it shows nothing).
class ImageViewerItemView : public uikit::UIView {
public:
    static std::shared_ptr<ImageViewerItemView> create(uikit::CGRect frame = {});

    // An address that is not a URL shows the placeholder (or nothing), without the options. With them the picture
    // takes their size (at most the page's), centred in the page, with their corner radius.
    virtual void setImage(const std::string& urlString, const std::optional<uikit::UIImage>& placeholder,
                          const std::optional<ImageViewerOptions>& option);

    const std::shared_ptr<uikit::UIImageView>& iv() const { return iv_; }
    const rx::PublishRelay<std::optional<uikit::UIImage>>& tapRelay() const { return tapRelay_; }

protected:
    explicit ImageViewerItemView(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupViews();

private:
    std::shared_ptr<uikit::UIImageView> iv_ = uikit::UIImageView::create();
    rx::PublishRelay<std::optional<uikit::UIImage>> tapRelay_;
    rx::DisposeBag bag_;
};
