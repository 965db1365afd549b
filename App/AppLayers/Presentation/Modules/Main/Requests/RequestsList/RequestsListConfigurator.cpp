/*
 * Assembles the request list screen: it takes the services from the shared container, builds the
 * view model with them and hands it to a new controller.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestsList/RequestsListConfigurator.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Paging/RequestPaginationDataSource.h"
#include "App/AppLayers/Domain/Services/Request/RequestService.h"
#include "App/Shell/DI/DependencyProvider.h"

ConfiguredModule<RequestsListViewController, RequestsListModuleProtocol> RequestsListConfigurator::configure() {
    const auto controller = RequestsListViewController::create();
    // The list starts with no filter chosen and with its own update relay.
    const auto viewModel =
        RequestsListViewModel::create(resolveDependencies(), rx::BehaviorRelay<std::optional<corvel::RequestFilterModel>>(std::nullopt),
                                      rx::PublishRelay<rx::Unit>());
    // The view model must be set before the screen loads its view, because viewDidLoad() stops the
    // program without one.
    controller->setViewModel(viewModel);
    // The same view model goes out as the module, so what the flow sends in reaches the object
    // that the screen is bound to.
    return {.controller = controller, .module = viewModel};
}

RequestsListViewModel::Dependencies RequestsListConfigurator::resolveDependencies() {
    return {.accountService = DependencyProvider::resolve<AccountService>(),
            .requestService = DependencyProvider::resolve<RequestService>(),
            .requestPaginationDataSource = DependencyProvider::resolve<RequestPaginationDataSource>()};
}
