/*
 * Joins the rating screen's controller to its view model and returns both, the view model in the
 * role of the module.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/Rate/RateWorkConfigurator.h"

#include "App/AppLayers/Domain/Services/Request/RequestService.h"
#include "App/Shell/DI/DependencyProvider.h"

ConfiguredModule<RateWorkViewController, RateWorkModuleProtocol> RateWorkConfigurator::configure() {
    const auto controller = RateWorkViewController::create();
    const auto viewModel = RateWorkViewModel::create(resolveDependencies(), rx::PublishRelay<std::string>());
    // Needed before the view loads, since viewDidLoad() stops the program when there is no view
    // model.
    controller->setViewModel(viewModel);
    return {.controller = controller, .module = viewModel};
}

RateWorkViewModel::Dependencies RateWorkConfigurator::resolveDependencies() {
    return {.requestService = DependencyProvider::resolve<RequestService>()};
}
