/*
 * Gets the paging source and the account service from the container and joins a new view model to
 * a new controller. One view model object serves both sides: the screen binds to it and the flow
 * follows it as the module.
 */
#include "App/AppLayers/Presentation/Modules/Main/Promontion/PromotionList/PromotionListConfigurator.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Paging/PromotionPaginationDataSource.h"
#include "App/Shell/DI/DependencyProvider.h"

ConfiguredModule<PromotionListViewController, PromotionListModuleProtocol> PromotionListConfigurator::configure() {
    const auto controller = PromotionListViewController::create();
    const auto viewModel = PromotionListViewModel::create(resolveDependencies());
    // Has to happen before the view loads, because viewDidLoad stops the program without a view
    // model.
    controller->setViewModel(viewModel);
    return {.controller = controller, .module = viewModel};
}

PromotionListViewModel::Dependencies PromotionListConfigurator::resolveDependencies() {
    return {.promotionDS = DependencyProvider::resolve<PromotionPaginationDataSource>(),
            .accountService = DependencyProvider::resolve<AccountService>()};
}
