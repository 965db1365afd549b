/*
 * Builds the phone screen's controller and view model and gives both to the caller, the view model
 * as the module it talks to.
 */
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/PhoneInput/PhoneInputConfigurator.h"

#include "App/AppLayers/Domain/Services/Auth/AuthService.h"
#include "App/Shell/DI/DependencyProvider.h"

ConfiguredModule<PhoneInputViewController, PhoneInputModuleProtocol> PhoneInputConfigurator::configure(
    const RestorePasswordContext& context) {
    const auto controller = PhoneInputViewController::create();
    PhoneInputModuleProtocol::ModuleInput input;
    // Replaces the relay's default, the login screen context, before the view model is made, so
    // that it never sees the wrong one.
    input.context.accept(context);
    const auto viewModel = PhoneInputViewModel::create(resolveDependencies(), std::move(input));
    controller->setViewModel(viewModel);
    return {.controller = controller, .module = viewModel};
}

PhoneInputViewModel::Dependencies PhoneInputConfigurator::resolveDependencies() {
    return {.authService = DependencyProvider::resolve<AuthService>()};
}
