/*
 * Puts the screen together: the view model is built from the resolved services, handed to the
 * controller and returned again as the module, so the coordinator listens to the very object that
 * the controller drives.
 */
#include "App/AppLayers/Presentation/Modules/Main/Profile/EmailEdit/EmailEditConfigurator.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/Shell/DI/DependencyProvider.h"

ConfiguredModule<EmailEditViewController, EmailEditModuleProtocol> EmailEditConfigurator::configure() {
    const auto controller = EmailEditViewController::create();
    const auto viewModel = EmailEditViewModel::create(resolveDependencies());
    controller->setViewModel(viewModel);
    return {.controller = controller, .module = viewModel};
}

EmailEditViewModel::Dependencies EmailEditConfigurator::resolveDependencies() {
    return {.accountService = DependencyProvider::resolve<AccountService>()};
}
