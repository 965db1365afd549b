/*
 * Makes the screen and its view model and joins them: the controller gets its view model before
 * anyone can load it, since viewDidLoad() stops the program without one, and the same view model
 * object is returned as the module, so the flow listens to the outputs that this screen's taps
 * feed.
 */
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/SideMenu/SideMenuConfigurator.h"

#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/Common/Extensions/ServerAddress.h"
#include "App/Shell/DI/DependencyProvider.h"

ConfiguredModule<SideMenuViewController, SideMenuModuleProtocol> SideMenuConfigurator::configure() {
    const auto controller = SideMenuViewController::create();
    const auto viewModel = SideMenuViewModel::create(resolveDependencies());
    controller->setViewModel(viewModel);
    return {.controller = controller, .module = viewModel};
}

SideMenuViewModel::Dependencies SideMenuConfigurator::resolveDependencies() {
    return {.globalSettingService = DependencyProvider::resolve<GlobalSettingsService>(),
            .serverHost = serverHost()};
}
