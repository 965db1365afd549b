/*
 * Declares the model behind the login screen, which faces two sides: the controller uses its
 * commands and bindings, and the coordinator uses its module input and output. Both sides talk to
 * it through relays, and the work between them is private.
 */
#pragma once

#include <memory>
#include <string>

#include "App/AppLayers/Presentation/Modules/Auth/Login/LoginModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Auth/Login/LoginViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"

class AuthService;
class CountryService;
class StartDataFetcher;

// Checks the two fields, signs the customer in, stores the tokens and loads the start-up data again before
// reporting `finish`. Registration is offered to clients the server places in "RU" only.
class LoginViewModel final : public LoginViewModelProtocol,
                             public LoginModuleProtocol,
                             public std::enable_shared_from_this<LoginViewModel> {
public:
    struct Dependencies {
        std::shared_ptr<AuthService> authService;
        std::shared_ptr<CountryService> countryService;
        std::shared_ptr<StartDataFetcher> startDataFetcher;
    };

    static std::shared_ptr<LoginViewModel> create(Dependencies dependencies);
    ~LoginViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    // Declared first and so destroyed last: the services outlive the relays and subscriptions
    // below.
    const Dependencies dp;

protected:
    explicit LoginViewModel(Dependencies dependencies) : dp(std::move(dependencies)) {}

private:
    void bindCommands();
    void bindRegistrationAvailability();
    void authorize(const std::string& login, const std::string& password);
    void loadStartData();

    // The const stops a relay set from being replaced; values can still be sent through it, as the
    // accessors' const references require.
    const ModuleInput moduleInput_{};
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    // Declared last and so destroyed first, which ends the subscriptions while the relays they use
    // still exist.
    rx::DisposeBag bag_;
};
