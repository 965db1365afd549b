#pragma once

#include <functional>

#include "App/AppLayers/Presentation/Modules/Profile/ProfileRegion/ProfileRegionModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileRegion/ProfileRegionViewController.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileRegion/ProfileRegionViewModel.h"
#include "App/Shell/Coordinator/ScreenModule.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UINavigationController.h"

// Builds the region choice from the shared container. A flow pushes the controller and follows
// `moduleOutput().done`; nothing is fed in.
class ProfileRegionConfigurator {
public:
    ProfileRegionConfigurator() = delete;

    static ConfiguredModule<ProfileRegionViewController, ProfileRegionModuleProtocol> configure(
        ProfileRegionViewModel::Context context);
    // What every flow does with the choice, in one call: configures it, pushes it onto `navigation` and calls
    // `onDone` after each saved region, for as long as `bag` lives.
    static void push(uikit::UINavigationController& navigation, ProfileRegionViewModel::Context context,
                     std::function<void()> onDone, rx::DisposeBag& bag, bool animated = true);
    // A missing registration stops the program with "not implemented".
    static ProfileRegionViewModel::Dependencies resolveDependencies();
};
