/*
 * Wires one promotion's screen: the promotion goes into a relay, the view model is built on that
 * relay, and the controller is handed the view model its view needs when it loads.
 */
#include "App/AppLayers/Presentation/Modules/Main/Promontion/Promotion/PromotionConfigurator.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/Shell/DI/DependencyProvider.h"

ConfiguredModule<PromotionViewController, PromotionModuleProtocol> PromotionConfigurator::configure(
    const corvel::Promotion& promotion) {
    const auto controller = PromotionViewController::create();
    const rx::BehaviorRelay<std::optional<corvel::Promotion>> input{std::nullopt};
    // Filled before the view model subscribes, so the card has its content from the start.
    input.accept(promotion);
    const auto viewModel = PromotionViewModel::create(resolveDependencies(), input);
    controller->setViewModel(viewModel);
    return {.controller = controller, .module = viewModel};
}

PromotionViewModel::Dependencies PromotionConfigurator::resolveDependencies() {
    return {.accountService = DependencyProvider::resolve<AccountService>()};
}
