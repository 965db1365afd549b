/*
 * Clears an image view of its former picture and download, then chooses between a new download and
 * the bare placeholder.
 */
#include "App/AppLayers/Presentation/UIKit/Views/RemoteImage/RemoteImage.h"

#include "platform/kits/URL.h"
#include "platform/kits/images/WebImage.h"

void showRemoteImage(const std::shared_ptr<uikit::UIImageView>& view, const std::optional<std::string>& address,
                     std::optional<uikit::UIImage> placeholder) {
    kits::WebImage::setIndicatorType(view, kits::ImageIndicatorType::activity);
    // Precedes both branches: a late result of the earlier download would otherwise overwrite the
    // image set below.
    kits::WebImage::cancelDownload(view);
    view->setImage(std::nullopt);
    if (address && kits::URL::fromString(*address)) {
        kits::WebImage::setImage(view, *address, std::move(placeholder), kits::WebImageOptions{.fadeDuration = 0.25});
        return;
    }
    view->setImage(std::move(placeholder));
}
