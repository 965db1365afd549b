/*
 * Runs the favourites tab inside the navigation controller it is given. Starting it hides the
 * navigation bar, dresses the tab item and makes the list the root; after that the list's outputs
 * decide what is pushed on top. The list and the product card both lead to the same contract
 * choice, while the jump to the catalogue is only relayed to the coordinator's own output. The
 * subscriptions share one bag, and their handlers hold the coordinator weakly, so a living screen
 * does not keep the flow alive.
 */
#include "App/AppLayers/Presentation/Modules/Main/Favorites/FavoriteCoordinator.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/ProductConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Favorites/FavoritesList/FavoritesListConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractConfigurator.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Resources/R.h"
#include "platform/rx/Schedulers.h"
#include "platform/uikit/controllers/UINavigationController.h"

using corvel::ProductShort;

std::shared_ptr<FavoriteCoordinator> FavoriteCoordinator::create(
    const std::shared_ptr<uikit::UINavigationController>& container) {
    return std::shared_ptr<FavoriteCoordinator>(new FavoriteCoordinator(container));
}

FavoriteCoordinator::~FavoriteCoordinator() {
    logRelease("FavoriteCoordinator");
}

void FavoriteCoordinator::start() {
    container()->setNavigationBarHidden(true, false);
    setupTabBarItem();
    showFavoritesList();
}

void FavoriteCoordinator::setupTabBarItem() {
    auto& item = container()->tabBarItem();
    item.image = R::image::icn_menu_favorite().image();
    item.title = LocalizationService::localized("mainMenu_favorite");
}

void FavoriteCoordinator::showFavoritesList() {
    const auto module = FavoritesListConfigurator::configure();
    const auto weakSelf = this->weakSelf<FavoriteCoordinator>();
    const auto& output = module.module->moduleOutput();
    // The handler pushes a screen, and UIKit work belongs on the main thread, so the product is
    // moved to the main scheduler first.
    output.product.asObservable()
        .observeOn(rx::Scheduler::main())
        .subscribe([weakSelf](const ProductShort& product) {
            if (const auto self = weakSelf.lock()) self->showProduct(product);
        })
        .disposed(bag_);
    output.contract.asObservable()
        .subscribe([weakSelf](rx::Unit) {
            if (const auto self = weakSelf.lock()) self->showProfileContract();
        })
        .disposed(bag_);
    // One relay feeds the other directly, so this route needs no handler and no pointer to the
    // coordinator.
    output.gotoCatalog.asObservable().bind(this->output.gotoCatalog).disposed(bag_);
    container()->setViewControllers({module.controller}, true);
}

void FavoriteCoordinator::showProduct(const ProductShort& product) {
    const auto module = ProductConfigurator::configure();
    // The card gets its product and title before the push, so it already has its content when it
    // comes on screen.
    module.module->moduleInput().product.accept(product);
    module.module->moduleInput().title.accept(LocalizationService::localized("favorites_title"));
    module.module->moduleOutput()
        .contract.asObservable()
        .subscribe([weakSelf = weakSelf<FavoriteCoordinator>()](rx::Unit) {
            if (const auto self = weakSelf.lock()) self->showProfileContract();
        })
        .disposed(bag_);
    container()->pushViewController(module.controller, true);
}

void FavoriteCoordinator::showProfileContract() {
    const auto weakSelf = this->weakSelf<FavoriteCoordinator>();
    // Popping one level returns to the screen the choice was opened from, be it the list or a
    // product card.
    ProfileContractConfigurator::push(
        *container(), ProfileContractViewModel::Context::profile,
        [weakSelf] {
            if (const auto self = weakSelf.lock()) self->container()->popViewController(true);
        },
        bag_);
}
