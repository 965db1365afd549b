/*
 * Drives the showcase on one navigation controller: the root's outputs are bound to steps, and
 * each step builds a module and shows it. Most steps push their screen, while the root and the
 * promotion list replace the whole stack. The subscriptions share one bag and refer to the
 * coordinator weakly, so they do not prolong its life.
 */
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitCoordinator.h"

#include "App/AppLayers/Presentation/Modules/Main/Cart/Preorder/PreorderDeliveryTypeConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/ProductFilter/ProductFilterConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/UserFilterList/UserFilterListConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/Promotion/PromotionConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/PromotionList/PromotionListConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractConfigurator.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKItInputFields/UIKItInputFieldsConfigurator.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKit/UIKitConfigurator.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitButtons/UIKitButtonsConfigurator.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitListElements/UIKitListElementsConfigurator.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitOtherElements/UIKitOtherElementsConfigurator.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Shell/Coordinator/ChildCoordinators.h"
#include "platform/rx/Binder.h"

namespace {

// Runs `step` on the main thread while the coordinator lives.
rx::Binder<rx::Unit> showcaseStep(const std::weak_ptr<UIKitCoordinator>& coordinator, void (UIKitCoordinator::*step)()) {
    // Calls the given member function on the coordinator the binder passes in. The event carries
    // no data and is ignored.
    return rx::Binder<rx::Unit>(coordinator, [step](UIKitCoordinator& self, rx::Unit) { (self.*step)(); });
}

}  // namespace

std::shared_ptr<UIKitCoordinator> UIKitCoordinator::create(const std::shared_ptr<uikit::UINavigationController>& container) {
    std::shared_ptr<UIKitCoordinator> coordinator(new UIKitCoordinator(container));
    // Without this, the coordinator would be destroyed as soon as the caller dropped the returned
    // pointer.
    addChildCoordinator(*container, coordinator);
    return coordinator;
}

UIKitCoordinator::~UIKitCoordinator() {
    logRelease("UIKitCoordinator");
}

void UIKitCoordinator::start() {
    showUIKit();
}

void UIKitCoordinator::showUIKit() {
    auto [controller, module] = UIKitConfigurator::configure();
    // Weak because the coordinator owns `bag_`: a strong pointer in these subscriptions would form
    // a cycle and keep it alive.
    const auto weak = weakSelf<UIKitCoordinator>();
    const auto& out = module->moduleOutput();
    out.inputFields.asObservable().bind(showcaseStep(weak, &UIKitCoordinator::showInputFields)).disposed(bag_);
    out.buttons.asObservable().bind(showcaseStep(weak, &UIKitCoordinator::showButtons)).disposed(bag_);
    out.listElements.asObservable().bind(showcaseStep(weak, &UIKitCoordinator::showListElements)).disposed(bag_);
    out.showProductsList.asObservable().bind(showcaseStep(weak, &UIKitCoordinator::showProfileContract)).disposed(bag_);
    out.otherElements.asObservable().bind(showcaseStep(weak, &UIKitCoordinator::showOtherElements)).disposed(bag_);
    out.preorder.asObservable().bind(showcaseStep(weak, &UIKitCoordinator::showPreorder)).disposed(bag_);
    out.promotionList.asObservable().bind(showcaseStep(weak, &UIKitCoordinator::showPromotionList)).disposed(bag_);
    out.filterElements.asObservable().bind(showcaseStep(weak, &UIKitCoordinator::showProductFilter)).disposed(bag_);
    out.userFilters.asObservable().bind(showcaseStep(weak, &UIKitCoordinator::showUserFilters)).disposed(bag_);
    // Comes after the bindings, so the buttons already have their steps when the root appears.
    // Each call builds a fresh root with its own nine subscriptions.
    container()->setViewControllers({controller}, true);
}

// Fits configurators whose `configure()` takes no arguments and whose screens need no input. A
// step that passes a context, feeds an input or follows an output has its own body below. The
// template can stay in this source file because it is private and used only here.
template <class Configurator>
void UIKitCoordinator::pushModule() {
    auto module = Configurator::configure();
    container()->pushViewController(module.controller, true);
}

void UIKitCoordinator::showInputFields() {
    pushModule<UIKItInputFieldsConfigurator>();
}

void UIKitCoordinator::showButtons() {
    pushModule<UIKitButtonsConfigurator>();
}

void UIKitCoordinator::showListElements() {
    pushModule<UIKitListElementsConfigurator>();
}

void UIKitCoordinator::showOtherElements() {
    pushModule<UIKitOtherElementsConfigurator>();
}

void UIKitCoordinator::showPreorder() {
    pushModule<PreorderDeliveryTypeConfigurator>();
}

// Reached from the `showProductsList` output. It does not use `pushModule` because this
// configurator needs a context, here `login`.
void UIKitCoordinator::showProfileContract() {
    auto module = ProfileContractConfigurator::configure(ProfileContractViewModel::Context::login);
    container()->pushViewController(module.controller, true);
}

void UIKitCoordinator::showPromotionList() {
    auto [controller, module] = PromotionListConfigurator::configure();
    // Subscribes directly instead of through `showcaseStep`, as this event carries the chosen
    // promotion, which the next screen needs.
    module->moduleOutput()
        .promotion.asObservable()
        .subscribe([weak = weakSelf<UIKitCoordinator>()](const corvel::Promotion& promotion) {
            // The locked pointer keeps the coordinator alive during the call; if it is already
            // gone, the choice is dropped.
            if (const auto self = weak.lock()) self->showPromotion(promotion);
        })
        .disposed(bag_);
    // Leaves the list as the only controller in the stack, so there is no showcase root below it
    // to go back to.
    container()->setViewControllers({controller}, true);
}

// Pushes rather than replaces, so going back from the card returns to the list it was chosen from.
void UIKitCoordinator::showPromotion(const corvel::Promotion& promotion) {
    auto module = PromotionConfigurator::configure(promotion);
    container()->pushViewController(module.controller, true);
}

// Reached from the `filterElements` output. Only the controller of the built module is used, so a
// choice made on the screen is not followed.
void UIKitCoordinator::showProductFilter() {
    auto module = ProductFilterConfigurator::configure(std::nullopt, std::nullopt);
    container()->pushViewController(module.controller, true);
}

void UIKitCoordinator::showUserFilters() {
    auto [controller, module] = UserFilterListConfigurator::configure();
    // Fed after the module is built and before the push, so the category is given before the
    // screen is shown.
    module->moduleInput().categoryId.accept("123");
    container()->pushViewController(controller, true);
}
