#pragma once

#include <map>
#include <memory>
#include <vector>

#include "App/Shell/Coordinator/CoordinatorKinds.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

class MenuCoordinator;

// The signed-in customer's tab bar: five tabs, each its own navigation stack under its own coordinator. Switches
// tabs when one tab asks for another and opens the side menu over everything when the catalogue asks for it.
class MainCoordinator final : public TabBarCoordinator {
public:
    enum class MenuTab { catalog, favorite, profile, requests, cart };

    struct Output {
        // Nothing emits it: the main flow ends only when another flow replaces it.
        rx::PublishRelay<rx::Unit> finish;
    };

    // Adds itself to the tab bar controller's child list, which owns it.
    static std::shared_ptr<MainCoordinator> create(const std::shared_ptr<uikit::UITabBarController>& container);
    ~MainCoordinator() override;

    // Builds the tabs (the catalogue selected), then styles the bar.
    void start() override;
    // Selects `tab`, and with `popToRoot` shows its first screen.
    void select(MenuTab tab, bool popToRoot);
    void showMenu();

    const Output output{};
    rx::DisposeBag bag;
    // The order of the tabs.
    const std::vector<MenuTab> tabsType{MenuTab::catalog, MenuTab::favorite, MenuTab::profile, MenuTab::requests,
                                        MenuTab::cart};

private:
    using TabBarCoordinator::TabBarCoordinator;

    void setupTabs();
    std::shared_ptr<uikit::UIViewController> tabRootController(MenuTab tab);
    std::shared_ptr<NavigationCoordinator> makeTabCoordinator(MenuTab tab,
                                                              const std::shared_ptr<uikit::UINavigationController>& navigation);
    void menuDidFinish(const std::weak_ptr<MenuCoordinator>& menu);
    void setupTabBarAppearance();
    void applyTabBarAppearance();

    std::map<MenuTab, std::shared_ptr<NavigationCoordinator>> tabs_;
};
