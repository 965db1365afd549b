/*
 * Assembles the contacts screen by resolving the two services, building the view model around them
 * and giving it to a new controller.
 */
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Contacts/ContactsConfigurator.h"

#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Domain/Services/Ovro/OvroService.h"
#include "App/Shell/DI/DependencyProvider.h"

ConfiguredModule<ContactsViewController, ContactsModuleProtocol> ContactsConfigurator::configure() {
    const auto controller = ContactsViewController::create();
    const auto viewModel = ContactsViewModel::create(resolveDependencies());
    // viewDidLoad stops the program when no view model is set, so it is attached before the
    // controller is handed out.
    controller->setViewModel(viewModel);
    return {.controller = controller, .module = viewModel};
}

ContactsViewModel::Dependencies ContactsConfigurator::resolveDependencies() {
    return {.ovroService = DependencyProvider::resolve<OvroService>(),
            .settingService = DependencyProvider::resolve<GlobalSettingsService>()};
}
