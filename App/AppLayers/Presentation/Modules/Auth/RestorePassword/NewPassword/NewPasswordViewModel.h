/*
 * One object serves two sides: the controller sees it through the view model protocol, the restore
 * flow through the module protocol. Texts and taps enter by the commands and leave as states in
 * the bindings or as events in the module output.
 */
#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/NewPassword/NewPasswordModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/NewPassword/NewPasswordViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"

class AuthService;

// Tests a new password against the server's rule and its confirmation, and hands on only its digest.
class NewPasswordViewModel final : public NewPasswordViewModelProtocol,
                                   public NewPasswordModuleProtocol,
                                   public std::enable_shared_from_this<NewPasswordViewModel> {
public:
    struct Dependencies {
        // Its settings service holds the password rule.
        std::shared_ptr<AuthService> authService;
    };

    static std::shared_ptr<NewPasswordViewModel> create(Dependencies dependencies);
    ~NewPasswordViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    const Dependencies dp;

protected:
    explicit NewPasswordViewModel(Dependencies dependencies) : dp(std::move(dependencies)) {}

private:
    void setupBindings();
    TextInputView::ValidationState validatePassword(const std::string& password) const;

    // const fixes the relay objects, not the events in them: accept() works on a const relay, so
    // callers can send through the const references the getters return.
    const ModuleInput moduleInput_{};
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    // Declared last and so destroyed first: the subscriptions end before the relays they write to
    // are gone.
    rx::DisposeBag bag_;
};
