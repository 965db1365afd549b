/*
 * Gives one object two faces: the screen uses its commands and bindings, the flow its module input
 * and output. The relay structs are const, yet values still pass through them because `accept`
 * works on a const relay. Instances come from `create`, since the subscriptions need an object
 * that is already shared.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/PhoneInput/PhoneInputModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/PhoneInput/PhoneInputViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"

// A forward declaration is enough here, as the header only holds a shared_ptr to the service.
class AuthService;

// Starts the restore on the server with the phone (typed, or the account's) and the new password's digest.
class PhoneInputViewModel final : public PhoneInputViewModelProtocol,
                                  public PhoneInputModuleProtocol,
                                  public std::enable_shared_from_this<PhoneInputViewModel> {
public:
    struct Dependencies {
        std::shared_ptr<AuthService> authService;
    };

    static std::shared_ptr<PhoneInputViewModel> create(Dependencies dependencies, ModuleInput input);
    ~PhoneInputViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    const Dependencies dp;

protected:
    // Only stores its arguments; subscribing is left to `create`.
    PhoneInputViewModel(Dependencies dependencies, ModuleInput input)
        : dp(std::move(dependencies)), moduleInput_(std::move(input)) {}

private:
    void bindContext();
    void setupBindings();
    void apply(const RestorePasswordContext& context);
    void startRestore(const corvel::Credentials& credentials);

    const ModuleInput moduleInput_;
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    // Owns the subscriptions, including a pending request, and ends them when the view model is
    // destroyed.
    rx::DisposeBag bag_;
    // What the next tap sends: the field's latest value, or the account's phone.
    rx::BehaviorRelay<std::optional<std::string>> phoneNumber_{std::nullopt};
};
