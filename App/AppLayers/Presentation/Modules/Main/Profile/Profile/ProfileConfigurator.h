#pragma once

#include "App/AppLayers/Presentation/Modules/Main/Profile/Profile/ProfileModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Profile/Profile/ProfileViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Profile/Profile/ProfileViewModel.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the profile from the shared container; the profile tab shows it as its root and follows its output.
class ProfileConfigurator {
public:
    ProfileConfigurator() = delete;

    static ConfiguredModule<ProfileViewController, ProfileModuleProtocol> configure();
    // A missing registration stops the program with "not implemented".
    static ProfileViewModel::Dependencies resolveDependencies();
};
