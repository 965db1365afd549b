#pragma once

#include "App/AppLayers/Presentation/Modules/Main/Profile/EmailEdit/EmailEditModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Profile/EmailEdit/EmailEditViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Profile/EmailEdit/EmailEditViewModel.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the e-mail change from the shared container; the profile tab pushes it and follows its output.
class EmailEditConfigurator {
public:
    EmailEditConfigurator() = delete;

    static ConfiguredModule<EmailEditViewController, EmailEditModuleProtocol> configure();
    // A missing registration stops the program with "not implemented".
    static EmailEditViewModel::Dependencies resolveDependencies();
};
