/*
 * Builds the filter screen and its view model and returns both; the module handed to the caller is
 * the very object the controller is bound to, so what is fed there reaches the screen.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilter/RequestFilterConfigurator.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/Shell/DI/DependencyProvider.h"

ConfiguredModule<RequestFilterViewController, RequestFilterModuleProtocol> RequestFilterConfigurator::configure() {
    const auto controller = RequestFilterViewController::create();
    // Filter and applicant both start at none until the caller feeds them.
    const auto viewModel = RequestFilterViewModel::create(
        resolveDependencies(), rx::BehaviorRelay<std::optional<corvel::RequestFilterModel>>(std::nullopt),
        rx::BehaviorRelay<std::optional<corvel::Applicant>>(std::nullopt));
    controller->setViewModel(viewModel);
    return {.controller = controller, .module = viewModel};
}

RequestFilterViewModel::Dependencies RequestFilterConfigurator::resolveDependencies() {
    return {.accountService = DependencyProvider::resolve<AccountService>()};
}
