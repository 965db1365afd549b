/*
 * Loads the customer's account, keeps unsaved name edits apart from the loaded names, and turns
 * the screen's commands into server calls, sign-out or requests to the module's output. A loaded
 * account goes into the account service's relay, and the subscription to that relay fills the
 * bindings, so loading never writes the fields directly. Edits gather in changes_, are compared
 * with the names last loaded to decide whether there is something to save, and are cleared after a
 * successful save. Server calls hold the view model weakly and share one way of reporting failure.
 * Commands and relays have to be bound before the first load starts, which create takes care of.
 */
#include "App/AppLayers/Presentation/Modules/Main/Profile/Profile/ProfileViewModel.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Country/CountryService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Domain/Services/Logout/LogoutService.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "Halden/Gateways/AccountAPIGateway.h"
#include "platform/rx/Rx.h"
#include "platform/rx/Schedulers.h"

using corvel::Account;

// Works on a copy, so the value held in a relay stays unchanged until the result is accepted back
// into it.
ProfileViewModel::UserData ProfileViewModelProtocol::UserData::replacing(EditableField field, std::string text) const {
    UserData copy = *this;
    switch (field) {
        case EditableField::firstName: copy.firstName = std::move(text); break;
        case EditableField::lastName: copy.lastName = std::move(text); break;
        case EditableField::patronomycName: copy.patronomycName = std::move(text); break;
    }
    return copy;
}

bool ProfileViewModelProtocol::UserData::differs(const UserData& shown) const {
    const auto changed = [](const std::optional<std::string>& edit, const std::optional<std::string>& current) {
        // An edit that is present never equals a name that is absent, so an empty text typed over
        // a missing patronymic counts as a change. Typing "Anna" over a loaded "Anna" does not.
        return edit && edit != current;
    };
    return changed(firstName, shown.firstName) || changed(lastName, shown.lastName) ||
           changed(patronomycName, shown.patronomycName);
}

ProfileViewModel::UserData ProfileViewModelProtocol::UserData::laidOver(const UserData& loaded,
                                                                        const std::optional<UserData>& before) const {
    const auto kept = [&before](const std::optional<std::string>& edit, const std::optional<std::string>& loadedName,
                                std::optional<std::string> UserData::*field) {
        // Say "Anna" was loaded before and "Maria" arrives now. An edit of "Anya" differs from
        // "Anna" and is kept; an edit typed back to "Anna" is no longer an edit, so "Maria" is
        // taken. Before the first load there is nothing to compare with, and an edit that is
        // present stays.
        return edit && (!before || edit != (*before).*field) ? edit : loadedName;
    };
    return {.firstName = kept(firstName, loaded.firstName, &UserData::firstName),
            .lastName = kept(lastName, loaded.lastName, &UserData::lastName),
            .patronomycName = kept(patronomycName, loaded.patronomycName, &UserData::patronomycName)};
}

// The ids are compared with the country service's code and sent back to it, so they have to match
// its codes exactly. The titles are localized once, when the view model is made.
ProfileViewModel::ProfileViewModel(Dependencies dependencies)
    : dp(std::move(dependencies)),
      countryTesters_{{.id = "RU", .value = LocalizationService::localized("testerMode_countryRussian")},
                      {.id = "EN", .value = LocalizationService::localized("testerMode_countryOther")}} {}

// Binding happens after construction because weak_from_this is empty until a shared_ptr owns the
// object. Done in the constructor, the weak handles in the closures could never be locked and the
// commands would do nothing.
std::shared_ptr<ProfileViewModel> ProfileViewModel::create(Dependencies dependencies) {
    std::shared_ptr<ProfileViewModel> viewModel(new ProfileViewModel(std::move(dependencies)));
    viewModel->bindCommands();
    viewModel->setupBindings();
    return viewModel;
}

ProfileViewModel::~ProfileViewModel() {
    logRelease("ProfileViewModel");
}

void ProfileViewModel::bindCommands() {
    const std::weak_ptr<ProfileViewModel> weak = weak_from_this();
    // Adapts a member function to a subscriber: the emitted value is ignored, and the step is
    // skipped once the view model is gone. The generic parameter lets the same helper serve
    // commands carrying a Unit and the tester switch's bool.
    const auto run = [weak](void (ProfileViewModel::*step)()) {
        return [weak, step](const auto&) {
            if (const auto self = weak.lock()) ((*self).*step)();
        };
    };
    commands_.logout.asObservable().subscribe(run(&ProfileViewModel::performLogout)).disposed(bag_);
    commands_.blockAccount.asObservable().subscribe(run(&ProfileViewModel::blockAccount)).disposed(bag_);
    // Region, contract and e-mail requests go straight on to the module's output. The password
    // change gets a step of its own because it has to carry the account's login.
    commands_.selectRegion.asObservable().bind(moduleOutput_.selectRegion).disposed(bag_);
    commands_.selectContract.asObservable().bind(moduleOutput_.selectContract).disposed(bag_);
    commands_.changeEmail.asObservable().bind(moduleOutput_.changeEmail).disposed(bag_);
    commands_.changePassword.asObservable()
        .observeOn(rx::Scheduler::main())
        .subscribe(run(&ProfileViewModel::requestPasswordChange))
        .disposed(bag_);
    commands_.customChangeTesterMode.asObservable()
        .filter([](bool on) { return !on; })
        .observeOn(rx::Scheduler::main())
        .subscribe(run(&ProfileViewModel::applyDefaultTesterCountry))
        .disposed(bag_);
    // Only the id travels on, as the country service is asked by code.
    commands_.selectRegionTesterMode.asObservable()
        .map([](const TesterCountryItem& item) { return item.id; })
        .observeOn(rx::Scheduler::main())
        .subscribe([weak](const std::string& code) {
            if (const auto self = weak.lock()) self->selectTesterCountry(code);
        })
        .disposed(bag_);
}

void ProfileViewModel::setupBindings() {
    // Has to come before the account is subscribed to and loaded. userData_ is a publish relay
    // that does not replay, so names sent before this call would be missed and edits could not be
    // compared until the next load.
    bindEditing();
    bindSaving();
    auto& account = *dp.accountService;
    account.selectedRegionRelay.asObservable()
        .compactMap()
        .map([](const corvel::Region& region) { return region.title; })
        .bind(bindings_.region)
        .disposed(bag_);
    // Subscribed before loadAccount, whose result reaches applyAccount by way of this relay. The
    // missing account is dropped by compactMap, so the fields are not overwritten by an absent
    // one.
    account.accountRelay.asObservable()
        .compactMap()
        .observeOn(rx::Scheduler::main())
        .subscribe([weak = weak_from_this()](const Account& loaded) {
            if (const auto self = weak.lock()) self->applyAccount(loaded);
        })
        .disposed(bag_);
    loadAccount();
    account.selectedContractRelay.asObservable().bind(bindings_.contract).disposed(bag_);
    // With the code "RU", editable becomes true and the password button's hidden flag false; with
    // "EN" it is the other way round. Until a country response exists, nothing is sent and both
    // flags keep their initial false.
    const auto home = dp.countryService->countryResponce.asObservable().compactMap().map(
        [](const corvel::CountryCodeResponce& country) { return country.countryCode == homeCountryCode; });
    home.bind(bindings_.editable).disposed(bag_);
    home.map([](bool atHome) { return !atHome; }).bind(bindings_.isHiddenChangePassword).disposed(bag_);
    bindings_.countries.accept(countryTesters_);
    updateCurrentTesterCountry();
}

// Two chained streams: a field change updates changes_, and an update of changes_ recomputes
// hasChanges against the loaded names. With "Anna" loaded, typing "Anna1" gives true and deleting
// the 1 gives false again. The empty value changes_ starts with is dropped, as no names have been
// loaded yet to compare it with.
void ProfileViewModel::bindEditing() {
    commands_.fieldChange.asObservable()
        .withLatestFrom(changes_.asObservable(),
                        [](const std::pair<EditableField, std::string>& change, const UserData& changes) {
                            // Applied to the latest edits, so they add up: a first name typed
                            // earlier survives a last name typed now. The result goes back into
                            // changes_ without causing a loop, since only fieldChange triggers
                            // this step and changes_ is merely read.
                            return changes.replacing(change.first, change.second);
                        })
        .bind(changes_)
        .disposed(bag_);
    // Only a new edit recomputes it: a reloaded account alone leaves it as it was.
    changes_.asObservable()
        .withLatestFrom(userData_.asObservable(),
                        [](const UserData& changes, const UserData& shown) { return changes.differs(shown); })
        .bind(bindings_.hasChanges)
        .disposed(bag_);
}

// The tap carries no data; the edits are read from changes_ at the moment it arrives.
void ProfileViewModel::bindSaving() {
    commands_.saveChanges.asObservable()
        .withLatestFrom(changes_.asObservable())
        .subscribe([weak = weak_from_this()](const UserData& changes) {
            if (const auto self = weak.lock()) self->saveChanges(changes);
        })
        .disposed(bag_);
}

// A template because the busy flags are of different relay types: networkActivity replays its
// value, isSaving does not. The member pointer picks the relay once the weak handle has been
// locked.
template <class Busy>
std::function<void(const rx::Error&)> ProfileViewModel::failure(std::weak_ptr<ProfileViewModel> weak,
                                                                Busy Bindings::*busy) {
    return [weak = std::move(weak), busy](const rx::Error& error) {
        const auto self = weak.lock();
        if (!self) return;
        (self->bindings_.*busy).accept(false);
        // Sent after the busy flag is lowered, so the activity display ends before the error is
        // shown.
        self->bindings_.error.accept(error);
    };
}

std::string ProfileViewModel::countryCode() const {
    const auto& country = dp.countryService->countryResponce.value();
    return country ? country->countryCode : std::string();
}

void ProfileViewModel::loadAccount() {
    // Raised before the request; both the success and the failure path lower it again.
    bindings_.networkActivity.accept(true);
    const std::weak_ptr<ProfileViewModel> weak = weak_from_this();
    // The country code is read anew for each load, so a reload after a tester's choice asks with
    // the code held at that time.
    dp.accountService->accountAPI()
        ->getAccountData(countryCode())
        .subscribe(
            [weak](const Account& account) {
                const auto self = weak.lock();
                if (!self) return;
                self->dp.accountService->accountRelay.accept(account);
                self->bindings_.networkActivity.accept(false);
            },
            failure(weak, &Bindings::networkActivity))
        .disposed(bag_);
}

void ProfileViewModel::applyAccount(const Account& account) {
    bindings_.phone.accept(account.login);
    // A missing e-mail is shown as an empty text, and further down a missing tester flag counts as
    // not a tester.
    bindings_.email.accept(account.email.value_or(std::string()));
    const UserData loaded{.firstName = account.firstName, .lastName = account.lastName, .patronomycName = account.patronymic};
    // A reload (after an e-mail change, a tester's country) leaves what the customer typed and has not saved.
    const UserData shown = changes_.value().laidOver(loaded, loadedNames_);
    // Replaced only after laidOver has used the old names. With "Anna" loaded, an edit typed back
    // to "Anna" and "Maria" arriving, replacing them first would make "Anna" look like a fresh
    // edit and keep it over "Maria".
    loadedNames_ = loaded;
    // Edits are compared with the names as loaded, while the fields get the names with the edits
    // laid over. Sending the merged names here would make an unsaved edit look saved.
    userData_.accept(loaded);
    bindings_.userDataChanges.accept(shown);
    bindings_.isTesterMode.accept(account.isTester.value_or(false));
}

// The request carries all three names, so those not edited are filled in from the account. If only
// the last name was edited, to "Lee", on an account with the first name "Anna" and no patronymic,
// then "Anna", "Lee" and "" are sent. An edit emptied on purpose is sent as an empty text, not
// replaced by the old name.
void ProfileViewModel::saveChanges(const UserData& changes) {
    const auto account = dp.accountService->accountRelay.value();
    // Without an account there is nothing to fill the gaps from; returning before the busy flag is
    // raised keeps it from staying on.
    if (!account) return;
    bindings_.isSaving.accept(true);
    corvel::SaveAccountDataParams params{
        .firstName = changes.firstName.value_or(account->firstName),
        .lastName = changes.lastName ? *changes.lastName : account->lastName.value_or(std::string()),
        .patronymic = changes.patronomycName ? *changes.patronomycName : account->patronymic.value_or(std::string()),
        .regionId = account->region ? std::optional<std::string>(account->region->id) : std::nullopt};
    const std::weak_ptr<ProfileViewModel> weak = weak_from_this();
    dp.accountService->accountAPI()
        ->saveAccountData(params)
        .subscribe(
            [weak, params] {
                const auto self = weak.lock();
                if (!self) return;
                // The parameters were captured by copy, so the account gets exactly the names that
                // were sent, whatever has been typed since.
                self->dp.accountService->updateAccountNames(params.firstName, params.lastName, params.patronymic);
                self->bindings_.isSaving.accept(false);
                // An empty UserData differs from no names, so this also turns hasChanges false,
                // which hides the save button.
                self->changes_.accept(UserData{});
            },
            failure(weak, &Bindings::isSaving))
        .disposed(bag_);
}

// Shares the isSaving flag, so the save button's activity display serves this call too. Signing
// out waits for the server's success; a failure goes through the shared handler.
void ProfileViewModel::blockAccount() {
    bindings_.isSaving.accept(true);
    const std::weak_ptr<ProfileViewModel> weak = weak_from_this();
    dp.accountService->accountAPI()
        ->blockAccount()
        .subscribe(
            [weak] {
                const auto self = weak.lock();
                if (!self) return;
                self->bindings_.isSaving.accept(false);
                self->performLogout();
            },
            failure(weak, &Bindings::isSaving))
        .disposed(bag_);
}

// Always signs out, also with no tokens stored (a keychain that failed to read, an item removed elsewhere):
// stopping there would leave the customer in the main flow with nothing to leave it by.
void ProfileViewModel::performLogout() {
    // The local copy keeps the service alive through both calls, even if signing out releases this
    // view model and its dependencies.
    const auto logoutService = dp.logoutService;
    logoutService->logout();
    logoutService->output.didLogout.accept(rx::Unit{});
}

void ProfileViewModel::requestPasswordChange() {
    const auto account = dp.accountService->accountRelay.value();
    // The next screen is given the account's login, so without an account no request is sent.
    if (!account) return;
    moduleOutput_.changePassword.accept(account->login);
}

// Picks the listed country whose id equals the current code. An empty code or one not in the list
// matches nothing and leaves the marked country as it was.
void ProfileViewModel::updateCurrentTesterCountry() {
    const std::string code = countryCode();
    for (const auto& item : countryTesters_) {
        if (item.id != code) continue;
        bindings_.currentCountryTesterMode.accept(item);
        return;
    }
}

void ProfileViewModel::applyDefaultTesterCountry() {
    // The switch may report being off on the screen of someone who is not a tester; the country
    // code must not be changed then.
    if (!bindings_.isTesterMode.value()) return;
    bindings_.networkActivity.accept(true);
    const std::weak_ptr<ProfileViewModel> weak = weak_from_this();
    dp.countryService->setCountryCode(homeCountryCode)
        .subscribe(
            [weak] {
                const auto self = weak.lock();
                if (!self) return;
                // Has to come before loadAccount, which raises the same flag for its own request;
                // lowering it afterwards would end the activity display while the account is still
                // loading.
                self->bindings_.networkActivity.accept(false);
                self->updateCurrentTesterCountry();
                self->loadAccount();
            },
            failure(weak, &Bindings::networkActivity))
        .disposed(bag_);
}

void ProfileViewModel::selectTesterCountry(const std::string& countryCode) {
    const std::weak_ptr<ProfileViewModel> weak = weak_from_this();
    dp.countryService->setCountryCode(countryCode)
        .subscribe(
            [weak] {
                const auto self = weak.lock();
                // The tester flag is checked when the answer arrives, not when the choice is made,
                // so it reflects the account held by then. The reload raises and lowers the
                // activity flag itself.
                if (self && self->bindings_.isTesterMode.value()) self->loadAccount();
            },
            [](const rx::Error&) {})
        .disposed(bag_);
}
