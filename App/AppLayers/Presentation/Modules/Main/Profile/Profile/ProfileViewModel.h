#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Profile/Profile/ProfileModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Profile/Profile/ProfileViewModelProtocol.h"
#include "Corvel/Account/Account.h"
#include "platform/rx/DisposeBag.h"

class AccountService;
class CountryService;
class LogoutService;

// The signed-in customer's profile: the account loaded with the client's country code, the three names edited and
// saved, the contract and region shown, logout and the blocking of the account, and for testers the choice of the
// country code the account is asked with.
class ProfileViewModel final : public ProfileViewModelProtocol,
                               public ProfileModuleProtocol,
                               public std::enable_shared_from_this<ProfileViewModel> {
public:
    struct Dependencies {
        std::shared_ptr<AccountService> accountService;
        std::shared_ptr<LogoutService> logoutService;
        std::shared_ptr<CountryService> countryService;
    };

    // The home country: only with it are the names and the e-mail editable and the password change offered.
    static constexpr const char* homeCountryCode = "RU";

    // Binds, then starts loading the account.
    static std::shared_ptr<ProfileViewModel> create(Dependencies dependencies);
    ~ProfileViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    const Dependencies dp;

protected:
    explicit ProfileViewModel(Dependencies dependencies);

private:
    void bindCommands();
    void setupBindings();
    void bindEditing();
    void bindSaving();
    void loadAccount();
    void applyAccount(const corvel::Account& account);
    void saveChanges(const UserData& changes);
    void blockAccount();
    void performLogout();
    void requestPasswordChange();
    void updateCurrentTesterCountry();
    void applyDefaultTesterCountry();
    void selectTesterCountry(const std::string& countryCode);
    // What every failed server call does: ends its busy flag and shows the error, while the view model lives.
    template <class Busy>
    static std::function<void(const rx::Error&)> failure(std::weak_ptr<ProfileViewModel> weak, Busy Bindings::*busy);
    // The code the account is asked with; empty before the start-up fetch.
    std::string countryCode() const;

    const ModuleInput moduleInput_{};
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    rx::DisposeBag bag_;
    // The names as last taken from the account, as a stream and as its last value.
    const rx::PublishRelay<UserData> userData_;
    std::optional<UserData> loadedNames_;
    const std::vector<TesterCountryItem> countryTesters_;
    // The edits since the last successful save.
    const rx::BehaviorRelay<UserData> changes_{UserData{}};
};
