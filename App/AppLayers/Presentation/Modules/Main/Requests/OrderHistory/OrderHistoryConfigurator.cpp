/*
 * Creates the controller and a view model with a new relay of history orders, connects them and
 * returns both, the view model as the module.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/OrderHistory/OrderHistoryConfigurator.h"

ConfiguredModule<OrderHistoryViewController, OrderHistoryModuleProtocol> OrderHistoryConfigurator::configure() {
    const auto controller = OrderHistoryViewController::create();
    const auto viewModel = OrderHistoryViewModel::create(rx::PublishRelay<std::vector<corvel::HistoryOrder>>());
    controller->setViewModel(viewModel);
    return {.controller = controller, .module = viewModel};
}
