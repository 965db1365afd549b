/*
 * Assembles the request card: it resolves the services, creates the view model with them, passes
 * in the request and attaches the view model to the controller.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/RequestInfoConfigurator.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "App/AppLayers/Domain/Services/FileServices/FileService.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Domain/Services/Request/RequestService.h"
#include "App/Shell/DI/DependencyProvider.h"

ConfiguredModule<RequestInfoViewController, RequestInfoModuleProtocol> RequestInfoConfigurator::configure(
    const corvel::RequestModel& request) {
    const auto controller = RequestInfoViewController::create();
    const auto viewModel = RequestInfoViewModel::create(resolveDependencies());
    // The request goes in before the controller gets the view model, so the screen is attached to
    // one that has its request.
    viewModel->moduleInput().requestModel.accept(request);
    controller->setViewModel(viewModel);
    // Both fields lead to the same view model: the caller sees it only through the module
    // protocol.
    return {.controller = controller, .module = viewModel};
}

RequestInfoViewModel::Dependencies RequestInfoConfigurator::resolveDependencies() {
    // Designated initialisers must follow the order in which Dependencies declares its fields.
    return {.accountService = DependencyProvider::resolve<AccountService>(),
            .globalSettings = DependencyProvider::resolve<GlobalSettingsService>(),
            .requestService = DependencyProvider::resolve<RequestService>(),
            .cartService = DependencyProvider::resolve<CartService>(),
            .fileService = DependencyProvider::resolve<FileService>()};
}
