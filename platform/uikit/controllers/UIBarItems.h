#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/controllers/UIBarButtonItem.h"
#include "platform/uikit/views/UIColor.h"
#include "platform/uikit/views/UIImage.h"

namespace uikit {

class UIView;

// What a navigation bar shows for a controller: its title and bar buttons, and the back button that the
// next controller on the stack shows to return here.
class UINavigationItem {
public:
    std::optional<std::string> title;
    std::shared_ptr<UIView> titleView;
    std::shared_ptr<UIBarButtonItem> backBarButtonItem;
    std::vector<std::shared_ptr<UIBarButtonItem>> leftBarButtonItems;
    std::vector<std::shared_ptr<UIBarButtonItem>> rightBarButtonItems;
    bool hidesBackButton = false;
};

// What a tab bar shows for a controller.
class UITabBarItem {
public:
    UITabBarItem() = default;
    UITabBarItem(std::optional<std::string> title, std::optional<UIImage> image, std::optional<UIImage> selectedImage)
        : title(std::move(title)), image(std::move(image)), selectedImage(std::move(selectedImage)) {}

    std::optional<std::string> title;
    std::optional<UIImage> image;
    std::optional<UIImage> selectedImage;
    std::optional<std::string> badgeValue;
    std::optional<UIColor> badgeColor;
};

}  // namespace uikit
