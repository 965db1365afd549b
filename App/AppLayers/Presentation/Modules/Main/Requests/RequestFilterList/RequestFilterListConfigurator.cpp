/*
 * Puts the applicant list's controller and view model together and returns both, the view model
 * under its module interface so that the caller can exchange values with it. Services are resolved
 * first, on each call.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilterList/RequestFilterListConfigurator.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Auth/AuthService.h"
#include "App/AppLayers/Domain/Services/Request/RequestService.h"
#include "App/Shell/DI/DependencyProvider.h"

ConfiguredModule<RequestFilterListViewController, RequestFilterListModuleProtocol>
RequestFilterListConfigurator::configure() {
    const auto controller = RequestFilterListViewController::create();
    const auto viewModel = RequestFilterListViewModel::create(
        resolveDependencies(), rx::BehaviorRelay<std::optional<corvel::Applicant>>(std::nullopt));
    controller->setViewModel(viewModel);
    // The module is the same object the controller was given, not a second one.
    return {.controller = controller, .module = viewModel};
}

RequestFilterListViewModel::Dependencies RequestFilterListConfigurator::resolveDependencies() {
    return {.requestService = DependencyProvider::resolve<RequestService>(),
            .authService = DependencyProvider::resolve<AuthService>(),
            .accountService = DependencyProvider::resolve<AccountService>()};
}
