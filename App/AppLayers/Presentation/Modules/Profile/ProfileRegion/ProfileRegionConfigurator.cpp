/*
 * Wires up the region choice: a view model made from the resolved services is given to a new
 * controller and also returned as the module whose output the flow follows. push() hands that pair
 * to pushChoice together with the flow's callback and bag.
 */
#include "App/AppLayers/Presentation/Modules/Profile/ProfileRegion/ProfileRegionConfigurator.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Presentation/Modules/Profile/Views/PushChoice.h"
#include "App/Shell/DI/DependencyProvider.h"

ConfiguredModule<ProfileRegionViewController, ProfileRegionModuleProtocol> ProfileRegionConfigurator::configure(
    ProfileRegionViewModel::Context context) {
    const auto controller = ProfileRegionViewController::create();
    const auto viewModel = ProfileRegionViewModel::create(resolveDependencies(), context);
    // Set before the controller is handed out, since viewDidLoad() stops the program when there is
    // no view model.
    controller->setViewModel(viewModel);
    return {.controller = controller, .module = viewModel};
}

ProfileRegionViewModel::Dependencies ProfileRegionConfigurator::resolveDependencies() {
    return {.settings = DependencyProvider::resolve<GlobalSettingsService>(),
            .accountService = DependencyProvider::resolve<AccountService>()};
}

void ProfileRegionConfigurator::push(uikit::UINavigationController& navigation, ProfileRegionViewModel::Context context,
                                     std::function<void()> onDone, rx::DisposeBag& bag, bool animated) {
    pushChoice(navigation, configure(context), std::move(onDone), bag, animated);
}
