#pragma once

#include <functional>

#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractViewController.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractViewModel.h"
#include "App/Shell/Coordinator/ScreenModule.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UINavigationController.h"

// Builds the contract choice from the shared container. A flow pushes the controller and follows
// `moduleOutput().done`; nothing is fed in.
class ProfileContractConfigurator {
public:
    ProfileContractConfigurator() = delete;

    static ConfiguredModule<ProfileContractViewController, ProfileContractModuleProtocol> configure(
        ProfileContractViewModel::Context context);
    // What every flow does with the choice, in one call: configures it, pushes it onto `navigation` and calls
    // `onDone` after each stored choice, for as long as `bag` lives.
    static void push(uikit::UINavigationController& navigation, ProfileContractViewModel::Context context,
                     std::function<void()> onDone, rx::DisposeBag& bag, bool animated = true);
    // A missing registration stops the program with "not implemented".
    static ProfileContractViewModel::Dependencies resolveDependencies();
};
