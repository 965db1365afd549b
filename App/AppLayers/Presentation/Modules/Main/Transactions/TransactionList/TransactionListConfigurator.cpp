/*
 * Creating the view model already starts the first load, so its state may change before the
 * controller's view exists.
 */
#include "App/AppLayers/Presentation/Modules/Main/Transactions/TransactionList/TransactionListConfigurator.h"

#include "App/AppLayers/Domain/Services/Paging/TransactionPaginationDataSource.h"
#include "App/Shell/DI/DependencyProvider.h"

ConfiguredModule<TransactionListViewController, TransactionListModuleProtocol> TransactionListConfigurator::configure() {
    const auto controller = TransactionListViewController::create();
    const auto transactionDS = DependencyProvider::resolve<TransactionPaginationDataSource>();
    const auto viewModel = TransactionListViewModel::create({.transactionDS = transactionDS});
    // Must come before the view loads, because viewDidLoad stops the program when no view model is
    // set.
    controller->setViewModel(viewModel);
    return {.controller = controller, .module = viewModel};
}
