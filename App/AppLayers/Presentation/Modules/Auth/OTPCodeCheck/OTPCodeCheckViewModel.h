#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Presentation/Modules/Auth/OTPCodeCheck/OTPCodeCheckModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Auth/OTPCodeCheck/OTPCodeCheckViewModelProtocol.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Completable.h"
#include "platform/rx/DisposeBag.h"

class AccountService;
class AuthService;
class CountryService;
class StartDataFetcher;

// Confirms a started registration, password restore or change, or e-mail change with the four-digit code the
// server sent: sends the code as soon as four digits are typed, counts down to the offer of a new code on the
// wall clock, and reports success for an alert whose closing ends the step.
class OTPCodeCheckViewModel final : public OTPCodeCheckViewModelProtocol,
                                    public OTPCodeCheckModuleProtocol,
                                    public std::enable_shared_from_this<OTPCodeCheckViewModel> {
public:
    struct Dependencies {
        std::shared_ptr<AuthService> authService;
        std::shared_ptr<AccountService> accountService;
        std::shared_ptr<CountryService> countryService;
        std::shared_ptr<StartDataFetcher> startDataFetcher;
    };

    static constexpr std::size_t codeLength = 4;

    // `session` becomes `moduleInput().session`; what it carried before this call is lost.
    static std::shared_ptr<OTPCodeCheckViewModel> create(ModuleType moduleType, Dependencies dependencies,
                                                         rx::PublishRelay<corvel::SessionInfo> session);
    ~OTPCodeCheckViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    // The countdown's text for `seconds` left: "59", "01:05", put into the localised frame text as plain text.
    static std::string resendTimeoutText(std::int64_t seconds);

    const Dependencies dp;

protected:
    OTPCodeCheckViewModel(ModuleType moduleType, Dependencies dependencies,
                          rx::PublishRelay<corvel::SessionInfo> session)
        : dp(std::move(dependencies)), moduleInput_{std::move(session)}, moduleType_(std::move(moduleType)) {}

private:
    void bindCommands();
    void bindSession();
    void startResendTimer();
    void submitCode(const std::string& text);
    void endRegistration(std::int64_t code);
    void endRestorePassword(std::int64_t code);
    void endChangingEmail(const std::string& digits);
    // Sends a code's confirmation: success shows the flow's success text, a refusal goes to codeRefused().
    void confirmCode(rx::Completable confirmation, bool clearOnRefusal);
    void fetchStartData();
    void showSuccess();
    void resendCode();
    // After a refused code the same code may be sent again; `clear` also empties the field.
    void codeRefused(const rx::Error& error, bool clear);

    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    const ModuleInput moduleInput_;
    const ModuleType moduleType_;
    rx::BehaviorRelay<std::optional<corvel::SessionInfo>> session_{std::nullopt};
    // The field's text last handled: a repeat is dropped, until a refusal lets the same code go again.
    std::optional<std::string> lastText_;
    rx::DisposeBag bag_;
    std::optional<rx::DisposeBag> timerBag_;
};
