#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Presentation/Modules/Auth/Registration/RegistrationModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Auth/Registration/RegistrationViewModelProtocol.h"
#include "Corvel/Setting/GlobalSetting.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/DisposeBag.h"

class AccountService;
class AuthService;
class GlobalSettingsService;

// The registration form's rules: the password against the server's rule and its confirmation, when the register
// button may be pressed (the agreement ticked, a region chosen, phone and first name filled), the service
// documents, and the registration request whose answer opens the code check.
class RegistrationViewModel final : public RegistrationViewModelProtocol,
                                    public RegistrationModuleProtocol,
                                    public std::enable_shared_from_this<RegistrationViewModel> {
public:
    struct Dependencies {
        // Its gateway sends the registration; its settings service holds the password rule.
        std::shared_ptr<AuthService> authService;
        // Fetches the personal-data agreement.
        std::shared_ptr<GlobalSettingsService> settings;
        // Its selected region.
        std::shared_ptr<AccountService> accountService;
        // The document paths, read once.
        std::shared_ptr<GlobalSettingsService> globalSettingsService;
    };

    static std::shared_ptr<RegistrationViewModel> create(Dependencies dependencies);
    ~RegistrationViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    const Dependencies dp;

protected:
    explicit RegistrationViewModel(Dependencies dependencies) : dp(std::move(dependencies)) {}

private:
    void bindCommands();
    void setupBindings();
    void loadDocumentPaths();
    void showDocument(const std::optional<std::string>& path, const char* titleKey);
    void showPersonalDataAgreement();
    void validatePassword();
    void updateRegisterEnabled();
    void registerCustomer();
    std::optional<corvel::GlobalSetting> currentSettings() const;

    const ModuleInput moduleInput_{};
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    rx::DisposeBag bag_;
    rx::BehaviorRelay<std::optional<std::string>> serviceTerms_{std::nullopt};
    rx::BehaviorRelay<std::optional<std::string>> privacyPolicy_{std::nullopt};
    rx::BehaviorRelay<bool> didAgreeWithConditions_{false};
    // A registration request is under way: further taps wait for its answer.
    bool registering_ = false;
};
