#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Contacts/ContactRows.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Feedback/FeedbackModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Feedback/FeedbackViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"

class AccountService;
class GlobalSettingsService;
class OvroService;
class RequestService;

// The feedback form: a message with a reply address sent to the server (about an order when a request card
// opened it), or the offices of the customer's region to call.
class FeedbackViewModel final : public FeedbackViewModelProtocol,
                                public FeedbackModuleProtocol,
                                public std::enable_shared_from_this<FeedbackViewModel> {
public:
    struct Dependencies {
        std::shared_ptr<AccountService> accountService;
        std::shared_ptr<RequestService> requestService;
        std::shared_ptr<GlobalSettingsService> globalSettings;
        std::shared_ptr<OvroService> ovroService;
    };

    static std::shared_ptr<FeedbackViewModel> create(Dependencies dependencies);
    ~FeedbackViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    // Whether `email` is a whole reply address: a name, "@", a domain and a last part of 2 to 64 letters.
    static bool isValidEmail(const std::string& email);

    const Dependencies dp;

protected:
    explicit FeedbackViewModel(Dependencies dependencies) : dp(std::move(dependencies)) {}

private:
    void bindCommands();
    void setupBindings();
    void validate();
    void send();
    void loadPhoneContacts();

    const ModuleInput moduleInput_{};
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    rx::DisposeBag bag_;
    ContactRows phoneRows_{commands_.callNumber, uikit::UIEdgeInsets{.top = 8, .left = 0, .bottom = 18, .right = 0}};
    // The signed-in account's address.
    const rx::BehaviorRelay<std::string> accountEmail_{std::string()};
    bool sending_ = false;
};
