#pragma once

#include <optional>

#include "platform/uikit/text/NSAttributedString.h"
#include "platform/uikit/views/UIColor.h"
#include "platform/uikit/views/UIImage.h"
#include "platform/uikit/views/UIView.h"

namespace uikit {

class UITabBarController;

// The look of tab bar items in one state.
struct UITabBarItemStateAppearance {
    std::optional<UIColor> iconColor;
    NSAttributes titleTextAttributes;
};

struct UITabBarItemAppearance {
    UITabBarItemStateAppearance normal;
    UITabBarItemStateAppearance selected;
    UITabBarItemStateAppearance disabled;
};

// The look of a tab bar as a whole.
struct UITabBarAppearance {
    enum class Background { standard, opaque, transparent };

    Background background = Background::standard;
    std::optional<UIColor> backgroundColor;
    std::optional<UIImage> shadowImage;
    std::optional<UIColor> shadowColor;
    UITabBarItemAppearance stackedLayoutAppearance;

    void configureWithDefaultBackground() { background = Background::standard; }
    void configureWithOpaqueBackground() { background = Background::opaque; }
    void configureWithTransparentBackground() { background = Background::transparent; }
};

// The bar of a tab bar controller; it shows the tab bar item of each tab.
class UITabBar : public UIView {
public:
    static constexpr CGFloat height = 49;
    static std::shared_ptr<UITabBar> create() { return std::shared_ptr<UITabBar>(new UITabBar()); }

    UITabBarAppearance standardAppearance;
    std::optional<UITabBarAppearance> scrollEdgeAppearance;
    std::optional<UIColor> barTintColor;
    std::optional<UIColor> unselectedItemTintColor;
    bool isTranslucent = true;
    std::optional<UIImage> shadowImage;
    std::optional<UIImage> backgroundImage;

    // One slot per tab: its image over its title, in the selected or unselected tint, with its badge.
    void draw(CGContext& context, CGRect rect) const override;

protected:
    UITabBar() : UIView(CGRect{0, 0, 0, height}) {}

private:
    friend class UITabBarController;
    // The controller whose tabs the bar shows.
    std::weak_ptr<UITabBarController> tabBarController_;
};

}  // namespace uikit
