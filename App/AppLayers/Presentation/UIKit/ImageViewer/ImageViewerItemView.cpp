/*
 * Shows one picture inside a clipped page and turns taps on it into values on a relay.
 * `setupViews` makes the picture fill the page and connects the tap once; `setImage` then chooses
 * between the bare placeholder and a load from the address, and with options replaces the filling
 * layout by a sized one.
 */
#include "App/AppLayers/Presentation/UIKit/ImageViewer/ImageViewerItemView.h"

#include "App/Common/Extensions/ViewHelpers.h"
#include "platform/kits/URL.h"
#include "platform/kits/images/WebImage.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/layout/ConstraintMaker.h"

std::shared_ptr<ImageViewerItemView> ImageViewerItemView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<ImageViewerItemView>(new ImageViewerItemView(frame));
    view->setupViews();
    return view;
}

void ImageViewerItemView::setupViews() {
    setClipsToBounds(true);
    kits::WebImage::setIndicatorType(iv_, kits::ImageIndicatorType::activity);
    iv_->setContentMode(uikit::UIViewContentMode::scaleAspectFit);
    addSubview(iv_);
    iv_->makeConstraints([](uikit::ConstraintMaker& make) { make.edges().equalToSuperview(); });
    // The picture is read when the tap arrives, so the relay carries the placeholder or the loaded
    // picture, whichever is showing then.
    uikit::whenRecognized(uikit::tapGesture(iv_))
        .map([weak = std::weak_ptr<uikit::UIImageView>(iv_)](const auto&) {
            const auto imageView = weak.lock();
            return imageView ? imageView->image() : std::nullopt;
        })
        .bind(tapRelay_)
        .disposed(bag_);
}

void ImageViewerItemView::setImage(const std::string& urlString, const std::optional<uikit::UIImage>& placeholder,
                                   const std::optional<ImageViewerOptions>& option) {
    // Leaves before the options are applied, so a placeholder shown here keeps the layout and
    // content mode the view already has.
    if (!kits::URL::fromString(urlString)) {
        iv_->setImage(placeholder);
        return;
    }
    kits::WebImage::setIndicatorType(iv_, kits::ImageIndicatorType::activity);
    kits::WebImage::setImage(iv_, urlString, placeholder, {.fadeDuration = 0.5});
    if (option) {
        iv_->setContentMode(option->contentMode);
        // The picture takes the options' size, centred in a wider page, so that its rounded corners are the
        // picture's own and not those of an empty margin beside it.
        iv_->remakeConstraints([&option](uikit::ConstraintMaker& make) {
            make.center().equalToSuperview();
            make.width().lessThanOrEqualToSuperview();
            make.height().lessThanOrEqualToSuperview();
            // The size gives way to the limits above: a width of 327 stays 327 in a page of 350,
            // but becomes 300 in a page of 300.
            make.width().equalTo(option->widthImage).priority(999);
            make.height().equalTo(option->heightImage).priority(999);
        });
        roundCorners(*iv_, option->cornerRadius);
    }
}
