#pragma once

#include "App/AppLayers/Presentation/Modules/Auth/OTPCodeCheck/OTPCodeCheckViewModel.h"

// The code check is assembled by the coordinator that opens it; this resolves what its view model needs.
class OTPCodeCheckConfigurator {
public:
    OTPCodeCheckConfigurator() = delete;

    // A missing registration stops the program with "not implemented"; the fetcher is a new one each time.
    static OTPCodeCheckViewModel::Dependencies resolveDependencies();
};
