/*
 * Runs the navigation of the cart tab: it configures each screen, connects the screen's output
 * relays to its own methods or to the relays in `output`, and then puts the controller on the
 * container's stack. From the cart the path leads to a product card, the contract choice or the
 * pre-order, and from the pre-order to the pickup offices, whose choice is written back into the
 * pre-order's relay. Subscriptions made here go into bag_ and so last as long as the coordinator,
 * not just the screen. Handlers that call back into the coordinator hold it weakly.
 */
#include "App/AppLayers/Presentation/Modules/Main/Cart/CartCoordinator.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/Cart/CartConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/DeliveryAddressList/DeliveryAddressListConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/Preorder/PreorderDeliveryTypeConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/ProductConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractConfigurator.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Resources/R.h"
#include "App/Shell/Coordinator/ChildCoordinators.h"
#include "platform/rx/Observable.h"

std::shared_ptr<CartCoordinator> CartCoordinator::create(const std::shared_ptr<uikit::UINavigationController>& container) {
    // Plain new, because the inherited constructor is protected and std::make_shared could not
    // reach it.
    std::shared_ptr<CartCoordinator> coordinator(new CartCoordinator(container));
    addChildCoordinator(*container, coordinator);
    return coordinator;
}

CartCoordinator::~CartCoordinator() {
    logRelease("CartCoordinator");
}

void CartCoordinator::start() {
    container()->setNavigationBarHidden(true, false);
    setupTabBarItem();
    showCart();
}

void CartCoordinator::setupTabBarItem() {
    auto& item = container()->tabBarItem();
    item.image = R::image::icn_menu_shopping_cart().image();
    item.title = LocalizationService::localized("mainMenu_cart");
}

void CartCoordinator::showCart() {
    const auto module = CartConfigurator::configure();
    const auto& out = module.module->moduleOutput();
    // bag_ is a member and keeps the handlers, so a strong pointer in one of them would make the
    // coordinator own itself and never be destroyed.
    const auto weakSelf = this->weakSelf<CartCoordinator>();
    out.openCatalog.asObservable().bind(output.catalog).disposed(bag_);
    out.product.asObservable()
        .subscribe([weakSelf](const corvel::ProductShort& product) {
            if (const auto self = weakSelf.lock()) self->showProduct(product);
        })
        .disposed(bag_);
    out.createRequest.asObservable()
        .subscribe([weakSelf](rx::Unit) {
            if (const auto self = weakSelf.lock()) self->showPreorderDeliveryType();
        })
        .disposed(bag_);
    out.changeContract.asObservable()
        .subscribe([weakSelf](rx::Unit) {
            if (const auto self = weakSelf.lock()) self->showProfileContract();
        })
        .disposed(bag_);
    // The badge relay keeps its latest value, so whoever subscribes to it after the cart has
    // loaded still gets the count.
    out.countProduct.asObservable().bind(output.badge).disposed(bag_);
    // Replaces the whole stack, which makes the cart the root that popToRoot returns to after a
    // pre-order.
    container()->setViewControllers({module.controller}, true);
}

void CartCoordinator::showProduct(const corvel::ProductShort& product) {
    const auto module = ProductConfigurator::configure();
    // Product and title are handed over before the push, so the card has both by the time it
    // appears.
    module.module->moduleInput().product.accept(product);
    module.module->moduleInput().title.accept(LocalizationService::localized("cart_main_title"));
    const auto weakSelf = this->weakSelf<CartCoordinator>();
    module.module->moduleOutput()
        .contract.asObservable()
        .subscribe([weakSelf](rx::Unit) {
            if (const auto self = weakSelf.lock()) self->showProfileContract();
        })
        .disposed(bag_);
    container()->pushViewController(module.controller, true);
}

// Reached from both the cart and a product card. The closing handler pops one screen, so the
// customer returns to whichever of the two opened it.
void CartCoordinator::showProfileContract() {
    const auto weakSelf = this->weakSelf<CartCoordinator>();
    ProfileContractConfigurator::push(
        *container(), ProfileContractViewModel::Context::profile,
        [weakSelf] {
            if (const auto self = weakSelf.lock()) self->container()->popViewController(true);
        },
        bag_);
}

void CartCoordinator::showPreorderDeliveryType() {
    const auto module = PreorderDeliveryTypeConfigurator::configure();
    const auto& out = module.module->moduleOutput();
    const auto weakSelf = this->weakSelf<CartCoordinator>();
    out.addressMap.asObservable()
        .subscribe([weakSelf, office = module.module->moduleInput().office](rx::Unit) {
            if (const auto self = weakSelf.lock()) self->showDeliveryAddressList(office);
        })
        .disposed(bag_);
    out.finish.asObservable().bind(output.finish).disposed(bag_);
    out.openCatalog.asObservable().bind(output.catalog).disposed(bag_);
    out.openOrderList.asObservable().bind(output.requests).disposed(bag_);
    // A second listener on finish: the binding above tells the main flow, this one takes the tab
    // back to the cart.
    out.finish.asObservable()
        .subscribe([weakSelf](rx::Unit) {
            if (const auto self = weakSelf.lock()) self->popToRoot(true);
        })
        .disposed(bag_);
    container()->pushViewController(module.controller, true);
}

void CartCoordinator::showDeliveryAddressList(const rx::BehaviorRelay<std::optional<corvel::Office>>& office) {
    const auto& chosen = office.value();
    // Only the id is passed on; with no office chosen yet nullopt goes through, and the list falls
    // back to its first office.
    const auto module = DeliveryAddressListConfigurator::configure(chosen ? std::optional(chosen->id) : std::nullopt);
    module.module->moduleOutput().office.asObservable()
        .map([](const corvel::Office& chosenHere) { return std::optional(chosenHere); })
        .bind(office)
        .disposed(bag_);
    container()->pushViewController(module.controller, true);
}
