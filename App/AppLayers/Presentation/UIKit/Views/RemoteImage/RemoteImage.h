#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/views/UIImage.h"
#include "platform/uikit/views/UIImageView.h"

// Puts the picture at `address` into a tile's image view: a spinner while it loads, the view's earlier download
// cancelled and its image cleared first, the picture fading in over 0.25 s over `placeholder`. No address, or
// one that is no URL, shows the placeholder and starts nothing.
void showRemoteImage(const std::shared_ptr<uikit::UIImageView>& view, const std::optional<std::string>& address,
                     std::optional<uikit::UIImage> placeholder);
