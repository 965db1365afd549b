/*
 * Puts the code-check screen together from its controller, its view model and the services that
 * model needs, then starts it with the session of the flow being confirmed.
 */
#include "App/AppLayers/Presentation/Modules/Auth/OTPCodeCheck/OTPCodeCheckConfigurator.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Auth/AuthService.h"
#include "App/AppLayers/Domain/Services/Country/CountryService.h"
#include "App/AppLayers/Presentation/Modules/Launch/StartDataFetcher.h"
#include "App/Shell/DI/DependencyProvider.h"

OTPCodeCheckViewModel::Dependencies OTPCodeCheckConfigurator::resolveDependencies() {
    return {.authService = DependencyProvider::resolve<AuthService>(),
            .accountService = DependencyProvider::resolve<AccountService>(),
            .countryService = DependencyProvider::resolve<CountryService>(),
            .startDataFetcher = DependencyProvider::resolve<StartDataFetcher>()};
}

ConfiguredModule<OTPCodeCheckViewController, OTPCodeCheckModuleProtocol> OTPCodeCheckConfigurator::assemble(
    OTPCodeCheckViewModel::ModuleType moduleType, const corvel::SessionInfo& session) {
    const auto controller = OTPCodeCheckViewController::create();
    rx::PublishRelay<corvel::SessionInfo> sessionRelay;
    // Dependencies are resolved anew for each assembled screen, and the flow's record is moved
    // into the model, so `moduleType` must not be read after this line.
    const auto viewModel = OTPCodeCheckViewModel::create(std::move(moduleType), resolveDependencies(), sessionRelay);
    controller->setViewModel(viewModel);
    // A publish relay keeps nothing for late subscribers, so the session is sent after the model
    // has been created and given to the controller.
    viewModel->moduleInput().session.accept(session);
    return {.controller = controller, .module = viewModel};
}
