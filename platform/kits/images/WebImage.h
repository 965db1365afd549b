#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/controls/UIActivityIndicatorView.h"
#include "platform/uikit/views/UIImageView.h"
#include "platform/uikit/animation/UIViewAnimation.h"

namespace kits {

enum class ImageIndicatorType { none, activity };

struct WebImageOptions {
    // A picture that arrives from the disk cache or the network fades in over this time; one from memory
    // shows at once.
    std::optional<uikit::TimeInterval> fadeDuration{};
};

// Pictures from the server in image views, one task per view, through the shared image loader. Setting a new
// address on a view cancels the view's earlier task, so a reused cell never shows its previous row's picture.
// Main thread only.
class WebImage {
public:
    static void setIndicatorType(const std::shared_ptr<uikit::UIImageView>& view, ImageIndicatorType type);
    // Shows `placeholder` (or nothing) at once, then the picture at `address` when it arrives; a picture that
    // cannot be had leaves the placeholder. `completion` learns whether the picture was shown.
    static void setImage(const std::shared_ptr<uikit::UIImageView>& view, const std::string& address,
                         std::optional<uikit::UIImage> placeholder, WebImageOptions options = {},
                         std::function<void(bool)> completion = {});
    static void cancelDownload(const std::shared_ptr<uikit::UIImageView>& view);
    // The spinner a view shows while its picture loads; none for a view without the activity indicator.
    static std::shared_ptr<uikit::UIActivityIndicatorView> indicator(const uikit::UIImageView& view);
};

}  // namespace kits
