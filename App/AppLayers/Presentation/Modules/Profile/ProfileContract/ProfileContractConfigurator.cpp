/*
 * Assembles the screen: the view model is created with the account service, so its first load has
 * already started when the controller receives it. The same view model is also returned as the
 * module, which lets a flow follow `done` without knowing the controller's bindings.
 */
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractConfigurator.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Presentation/Modules/Profile/Views/PushChoice.h"
#include "App/Shell/DI/DependencyProvider.h"

ConfiguredModule<ProfileContractViewController, ProfileContractModuleProtocol> ProfileContractConfigurator::configure(
    ProfileContractViewModel::Context context) {
    const auto controller = ProfileContractViewController::create();
    const auto viewModel = ProfileContractViewModel::create(resolveDependencies(), context);
    // Has to happen before the view loads, because `viewDidLoad` stops the program when no view
    // model is set.
    controller->setViewModel(viewModel);
    return {.controller = controller, .module = viewModel};
}

ProfileContractViewModel::Dependencies ProfileContractConfigurator::resolveDependencies() {
    return {.accountService = DependencyProvider::resolve<AccountService>()};
}

void ProfileContractConfigurator::push(uikit::UINavigationController& navigation,
                                       ProfileContractViewModel::Context context, std::function<void()> onDone,
                                       rx::DisposeBag& bag, bool animated) {
    pushChoice(navigation, configure(context), std::move(onDone), bag, animated);
}
