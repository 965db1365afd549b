/*
 * Assembles the feedback form by resolving its four services, building the view model from them
 * and attaching it to a new controller.
 */
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Feedback/FeedbackConfigurator.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Domain/Services/Ovro/OvroService.h"
#include "App/AppLayers/Domain/Services/Request/RequestService.h"
#include "App/Shell/DI/DependencyProvider.h"

ConfiguredModule<FeedbackViewController, FeedbackModuleProtocol> FeedbackConfigurator::configure() {
    const auto controller = FeedbackViewController::create();
    const auto viewModel = FeedbackViewModel::create(resolveDependencies());
    controller->setViewModel(viewModel);
    // One object is both the controller's view model and the returned module, so an order id put
    // into the module's input reaches the model behind the form directly.
    return {.controller = controller, .module = viewModel};
}

FeedbackViewModel::Dependencies FeedbackConfigurator::resolveDependencies() {
    return {.accountService = DependencyProvider::resolve<AccountService>(),
            .requestService = DependencyProvider::resolve<RequestService>(),
            .globalSettings = DependencyProvider::resolve<GlobalSettingsService>(),
            .ovroService = DependencyProvider::resolve<OvroService>()};
}
