#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/uikit/controllers/UITabBar.h"
#include "platform/uikit/controllers/UIViewController.h"

namespace uikit {

// Tabs of which the selected one shows, with a tab bar below. Switching tabs tells the old and the new
// tab that their views disappear and appear (when the tab bar controller is on screen). A tap on a tab's slot
// of the bar selects that tab; on the selected one, a navigation stack goes back to its first screen.
class UITabBarController : public UIViewController {
public:
    static constexpr std::size_t noSelection = std::size_t(-1);

    static std::shared_ptr<UITabBarController> create() {
        return std::shared_ptr<UITabBarController>(new UITabBarController());
    }
    ~UITabBarController() override;

    const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return tabs_; }
    // Keeps the selected controller selected when it is among the new ones; selects the first otherwise.
    void setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers, bool animated);
    // noSelection while there are no tabs.
    std::size_t selectedIndex() const { return selected_; }
    // An index beyond the tabs is ignored.
    void setSelectedIndex(std::size_t index);
    std::shared_ptr<UIViewController> selectedViewController() const;

    const std::shared_ptr<UITabBar>& tabBar() const { return tabBar_; }
    // The tab bar hides while the selected tab is a navigation stack that holds a controller which hides
    // the bottom bar when pushed.
    void updateTabBarVisibility();

    void loadView() override;

protected:
    UITabBarController();

    std::vector<std::shared_ptr<UIViewController>> childrenForAppearance() const override;

private:
    // `x` in the tab bar's coordinates.
    void tapTab(CGFloat x);
    void show(const std::shared_ptr<UIViewController>& from, const std::shared_ptr<UIViewController>& to);

    std::vector<std::shared_ptr<UIViewController>> tabs_;
    std::size_t selected_ = noSelection;
    std::shared_ptr<UITabBar> tabBar_;
};

}  // namespace uikit
