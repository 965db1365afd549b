#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "App/AppLayers/Presentation/Modules/Main/Profile/EmailEdit/EmailEditModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Profile/EmailEdit/EmailEditViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"

class AccountService;

// The first step of changing the account's e-mail address: the typed address is checked on every change, and a
// well-formed one is sent to the server, which mails a one-time code; the request and the answer go on to the
// code check.
class EmailEditViewModel final : public EmailEditViewModelProtocol,
                                 public EmailEditModuleProtocol,
                                 public std::enable_shared_from_this<EmailEditViewModel> {
public:
    struct Dependencies {
        std::shared_ptr<AccountService> accountService;
    };

    static std::shared_ptr<EmailEditViewModel> create(Dependencies dependencies);
    ~EmailEditViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    // Whether the whole text, untrimmed, is a well-formed address: a local part, "@", a domain and a top-level
    // part of 2 to 64 letters. The feedback form checks by the same rule.
    static bool validateEmail(std::string_view text);

    const Dependencies dp;

protected:
    explicit EmailEditViewModel(Dependencies dependencies) : dp(std::move(dependencies)) {}

private:
    void bindCommands();
    void startChangingEmail(const std::string& email);

    const ModuleInput moduleInput_{};
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    rx::DisposeBag bag_;
};
