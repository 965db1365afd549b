/*
 * Builds one navigation controller and one coordinator for each entry of `tabsType` and joins the
 * tabs together. A tab that wants another one shown fires an output, which ends in `select`, so
 * the tabs are not wired to each other directly. The side menu runs on the navigation controller
 * around the tab bar, not on a tab's own. The subscriptions share one bag and hold this
 * coordinator weakly.
 */
#include "App/Root/MainCoordinator.h"

#include "App/AppLayers/Presentation/Modules/Main/Cart/CartCoordinator.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/CatalogCoordinator.h"
#include "App/AppLayers/Presentation/Modules/Main/Favorites/FavoriteCoordinator.h"
#include "App/AppLayers/Presentation/Modules/Main/Profile/ProfileCoordinator.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestsCoordinator.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/MenuCoordinator.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Shell/Config/UIConfig.h"
#include "App/Shell/Coordinator/ChildCoordinators.h"
#include "platform/rx/Rx.h"

std::shared_ptr<MainCoordinator> MainCoordinator::create(const std::shared_ptr<uikit::UITabBarController>& container) {
    std::shared_ptr<MainCoordinator> coordinator(new MainCoordinator(container));
    // The tab bar's child list keeps the coordinator, so a caller may drop the returned pointer,
    // as `AppCoordinator::startMain` does.
    addChildCoordinator(*container, coordinator);
    return coordinator;
}

MainCoordinator::~MainCoordinator() {
    logRelease("MainCoordinator");
}

void MainCoordinator::start() {
    setupTabs();
    setupTabBarAppearance();
}

void MainCoordinator::setupTabs() {
    std::vector<std::shared_ptr<uikit::UIViewController>> controllers;
    for (const MenuTab tab : tabsType) controllers.push_back(tabRootController(tab));
    setViewControllers(std::move(controllers), false);
}

std::shared_ptr<uikit::UIViewController> MainCoordinator::tabRootController(MenuTab tab) {
    // A tab is built once: a second request for `MenuTab::cart` returns the first cart's
    // navigation controller with its stack and starts nothing.
    if (const auto found = tabs_.find(tab); found != tabs_.end()) return found->second->container();
    const auto navigation = uikit::UINavigationController::create();
    auto coordinator = makeTabCoordinator(tab, navigation);
    // Recorded before `start`, so a lookup of the same tab while it starts would find this
    // coordinator instead of building a second.
    tabs_[tab] = coordinator;
    coordinator->start();
    return navigation;
}

std::shared_ptr<NavigationCoordinator> MainCoordinator::makeTabCoordinator(
    MenuTab tab, const std::shared_ptr<uikit::UINavigationController>& navigation) {
    const auto weak = weakSelf<MainCoordinator>();
    // Makes a handler for one target tab: `selecting(MenuTab::cart)` gives the function that shows
    // the cart at its root screen whenever the requests tab fires `openCart`.
    const auto selecting = [weak](MenuTab target) {
        return [weak, target](rx::Unit) {
            if (const auto self = weak.lock()) self->select(target, true);
        };
    };
    switch (tab) {
    case MenuTab::catalog: {
        auto catalog = CatalogCoordinator::create(navigation, {});
        addChildCoordinator(*navigation, catalog);
        catalog->output.menu.asObservable()
            .subscribe([weak](rx::Unit) {
                if (const auto self = weak.lock()) self->showMenu();
            })
            .disposed(bag);
        return catalog;
    }
    case MenuTab::favorite: {
        auto favorite = FavoriteCoordinator::create(navigation);
        addChildCoordinator(*navigation, favorite);
        favorite->output.gotoCatalog.asObservable().subscribe(selecting(MenuTab::catalog)).disposed(bag);
        return favorite;
    }
    case MenuTab::profile: {
        return ProfileCoordinator::create(navigation);
    }
    case MenuTab::requests: {
        auto requests = RequestsCoordinator::create(navigation);
        requests->output.openCart.asObservable().subscribe(selecting(MenuTab::cart)).disposed(bag);
        return requests;
    }
    case MenuTab::cart: {
        auto cart = CartCoordinator::create(navigation);
        cart->output.catalog.asObservable().subscribe(selecting(MenuTab::catalog)).disposed(bag);
        cart->output.requests.asObservable().subscribe(selecting(MenuTab::requests)).disposed(bag);
        return cart;
    }
    }
    // Reached for a value with no case above, such as an enumerator added to MenuTab but not here.
    platform::fatal("MainCoordinator has no such tab");
}

void MainCoordinator::select(MenuTab tab, bool popToRoot) {
    // The position in `tabsType` doubles as the tab bar index because `setupTabs` adds the
    // controllers in that order: the third entry has index 2. A tab that is not listed is ignored.
    const auto position = std::find(tabsType.begin(), tabsType.end(), tab);
    if (position == tabsType.end()) return;
    const auto index = static_cast<std::size_t>(position - tabsType.begin());
    const auto tabBar = container();
    tabBar->setSelectedIndex(index);
    // The size is checked before indexing: with two controllers installed, index 2 returns here.
    if (!popToRoot || index >= tabBar->viewControllers().size()) return;
    if (const auto navigation = std::dynamic_pointer_cast<uikit::UINavigationController>(tabBar->viewControllers()[index]))
        navigation->popToRootViewController(false);
}

void MainCoordinator::showMenu() {
    const auto root = container()->navigationController();
    // Without a navigation controller around the tab bar there is nowhere to show the menu, and
    // the request is dropped.
    if (!root) return;
    // The menu's coordinator puts itself in the container's child list, which alone keeps it.
    const auto menu = MenuCoordinator::create(root);
    const auto weak = weakSelf<MainCoordinator>();
    // Held weakly because the handler stays in `bag` until this coordinator goes; a strong pointer
    // would keep each closed menu alive that long.
    const std::weak_ptr<MenuCoordinator> weakMenu = menu;
    menu->output.finish.asObservable()
        .subscribe([weak, weakMenu](rx::Unit) {
            if (const auto self = weak.lock()) self->menuDidFinish(weakMenu);
        })
        .disposed(bag);
    root->setNavigationBarHidden(true, false);
    menu->start();
}

void MainCoordinator::menuDidFinish(const std::weak_ptr<MenuCoordinator>& menu) {
    const auto root = container()->navigationController();
    if (!root) return;
    // Leaving the child list releases the menu's coordinator; if it is already gone, nothing
    // happens.
    if (const auto finished = menu.lock()) removeChildCoordinator(*root, finished.get());
}

void MainCoordinator::setupTabBarAppearance() {
    applyTabBarAppearance();
    const auto& colors = UIConfig::shared().colors;
    const auto& tabBar = container()->tabBar();
    tabBar->unselectedItemTintColor = colors.grayscale.gray_C4C4C4;
    // In UIKit a custom shadow image takes effect only together with a custom background image, so
    // the two are set as a pair.
    tabBar->shadowImage = uikit::UIImage(uikit::CGSize{0, 0});
    tabBar->backgroundImage = uikit::UIImage(uikit::CGSize{0, 0});
    tabBar->setClipsToBounds(false);
}

void MainCoordinator::applyTabBarAppearance() {
    const auto& colors = UIConfig::shared().colors;
    uikit::UITabBarAppearance appearance;
    appearance.configureWithOpaqueBackground();
    appearance.backgroundColor = colors.grayscale.white;
    uikit::UITabBarItemAppearance items;
    items.normal.iconColor = colors.grayscale.gray_C4C4C4;
    items.normal.titleTextAttributes.foregroundColor = colors.grayscale.gray_C4C4C4;
    items.selected.iconColor = colors.red.main;
    items.selected.titleTextAttributes.foregroundColor = colors.red.main;
    // Only the stacked layout, with the icon above the title, gets these colours; the inline
    // layouts keep their defaults.
    appearance.stackedLayoutAppearance = items;
    const auto& tabBar = container()->tabBar();
    tabBar->standardAppearance = appearance;
    // UIKit uses this appearance when the content is scrolled to its edge; giving it the same
    // value keeps the bar's look from changing there.
    tabBar->scrollEdgeAppearance = appearance;
}
