/*
 * Keeps the form's texts in behavior relays and derives from them the password states, the
 * register button's state and the registration request. A command is first copied into its
 * binding; the checks triggered by the same command then read the bindings rather than the emitted
 * value, which makes the order of subscriptions in bindCommands matter. The chosen region is not
 * stored here but read from the account service's relay. Results leave through the module output:
 * region choice, document to show, or finished registration. Callbacks hold the view model weakly,
 * so a late answer finds it gone and does nothing.
 */
#include "App/AppLayers/Presentation/Modules/Auth/Registration/RegistrationViewModel.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Auth/AuthService.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Auth/Common/PasswordRules.h"
#include "App/AppLayers/Presentation/Modules/Auth/Common/SignInDevice.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/ServerAddress.h"
#include "App/Common/Extensions/Sha256.h"
#include "Halden/Gateways/AuthAPIGateway.h"
#include "platform/rx/Rx.h"

using ValidationState = TextInputView::ValidationState;

// Binding happens here and not in the constructor because weak_from_this yields an empty pointer
// until a shared pointer owns the object; bound earlier, the weak callbacks would never run.
std::shared_ptr<RegistrationViewModel> RegistrationViewModel::create(Dependencies dependencies) {
    std::shared_ptr<RegistrationViewModel> viewModel(new RegistrationViewModel(std::move(dependencies)));
    viewModel->bindCommands();
    viewModel->setupBindings();
    return viewModel;
}

RegistrationViewModel::~RegistrationViewModel() {
    logRelease("RegistrationViewModel");
}

// Gives nullopt when the auth service has no settings service or no settings have arrived, and the
// password check is handed that nullopt. It is read afresh on each call, so settings that arrive
// later count from the next check.
std::optional<corvel::GlobalSetting> RegistrationViewModel::currentSettings() const {
    const auto& service = dp.authService->dp.settingService;
    return service ? service->settingsRelay.value() : std::nullopt;
}

// The copies into bindings_ are subscribed before the checks that read them. With subscribers
// served in order, typing the last letter of "abcd" stores "abcd" before validatePassword looks;
// the other way round it would judge "abc".
void RegistrationViewModel::bindCommands() {
    const std::weak_ptr<RegistrationViewModel> weak = weak_from_this();
    // Turns a member function into a callback that ignores the emitted value. The pointer is weak
    // because the subscriptions live in bag_, a member of this object: a strong one would form a
    // cycle and keep the view model alive for good.
    const auto run = [weak](void (RegistrationViewModel::*step)()) {
        return [weak, step](const auto&) {
            if (const auto self = weak.lock()) ((*self).*step)();
        };
    };
    commands_.phone.asObservable().bind(bindings_.phone).disposed(bag_);
    commands_.fisrtName.asObservable().bind(bindings_.fisrtName).disposed(bag_);
    commands_.surnameName.asObservable().bind(bindings_.surnameName).disposed(bag_);
    commands_.secondName.asObservable().bind(bindings_.secondName).disposed(bag_);
    // The tap changes nothing here; it is passed out, and the choice comes back through the
    // account service's selectedRegionRelay.
    commands_.region.asObservable().bind(moduleOutput_.selectRegion).disposed(bag_);
    commands_.didAgreeWithConditions.asObservable().bind(didAgreeWithConditions_).disposed(bag_);
    commands_.password.asObservable().bind(bindings_.password).disposed(bag_);
    commands_.passwordConfirm.asObservable().bind(bindings_.passwordConfirm).disposed(bag_);
    // Either password field's edit checks both against the texts as they stand now.
    rx::merge(commands_.password.asObservable(), commands_.passwordConfirm.asObservable())
        .subscribe(run(&RegistrationViewModel::validatePassword))
        .disposed(bag_);
    // Merging needs one element type, so each source is mapped to Unit. Surname and second name
    // are absent because the button does not depend on them. skip(1) drops the region replayed on
    // subscription, which is no change; the button starts disabled and would stay so anyway, as
    // the agreement is not ticked yet.
    rx::merge(commands_.phone.asObservable().map([](const std::string&) { return rx::Unit{}; }),
              commands_.fisrtName.asObservable().map([](const std::string&) { return rx::Unit{}; }),
              commands_.password.asObservable().map([](const std::string&) { return rx::Unit{}; }),
              commands_.passwordConfirm.asObservable().map([](const std::string&) { return rx::Unit{}; }),
              commands_.didAgreeWithConditions.asObservable().map([](bool) { return rx::Unit{}; }),
              dp.accountService->selectedRegionRelay.asObservable().skip(1).map(
                  [](const std::optional<corvel::Region>&) { return rx::Unit{}; }))
        .subscribe(run(&RegistrationViewModel::updateRegisterEnabled))
        .disposed(bag_);
    commands_.serviceTerms.asObservable()
        .subscribe([weak](rx::Unit) {
            // The path is read at the moment of the tap, not when the subscription is made,
            // because loadDocumentPaths runs after bindCommands.
            if (const auto self = weak.lock()) self->showDocument(self->serviceTerms_.value(), "sideMenu_licenseAgreement");
        })
        .disposed(bag_);
    commands_.privacyPolicy.asObservable()
        .subscribe([weak](rx::Unit) {
            if (const auto self = weak.lock()) self->showDocument(self->privacyPolicy_.value(), "sideMenu_privacyPolicy");
        })
        .disposed(bag_);
    commands_.privateDataAgreement.asObservable()
        .subscribe(run(&RegistrationViewModel::showPersonalDataAgreement))
        .disposed(bag_);
    commands_.registration.asObservable().subscribe(run(&RegistrationViewModel::registerCustomer)).disposed(bag_);
}

void RegistrationViewModel::setupBindings() {
    // The relay replays its value, so a region chosen before the form opened shows its title at
    // once.
    dp.accountService->selectedRegionRelay.asObservable()
        .map([](const std::optional<corvel::Region>& region) {
            return region ? std::optional(region->title) : std::nullopt;
        })
        .bind(bindings_.region)
        .disposed(bag_);
    loadDocumentPaths();
}

// Takes one look at the settings and does not subscribe to them. If there are none, both paths
// stay nullopt and documentsAvailable stays false. The flag is raised last, so whoever reacts to
// true already finds the paths stored.
void RegistrationViewModel::loadDocumentPaths() {
    const auto settings = dp.globalSettingsService->settingsRelay.value();
    if (!settings) return;
    privacyPolicy_.accept(settings->privacyPolicy);
    serviceTerms_.accept(settings->serviceTerms);
    bindings_.documentsAvailable.accept(true);
}

// Without a path nothing is shown and no error is raised. Otherwise the path is combined with the
// server's file address, and the page goes out as a Url source, unlike the personal-data
// agreement, which goes out as text.
void RegistrationViewModel::showDocument(const std::optional<std::string>& path, const char* titleKey) {
    if (!path) return;
    moduleOutput_.showWebViewInfo.accept(
        {.title = LocalizationService::localized(titleKey),
         .source = WebInfoModuleProtocol::Url{serverFileAddress(serverFilesAddress(), *path)}});
}

// The text is fetched anew on each tap. The activity flag goes up before the request, and both the
// success and the error callback must lower it, or the form would go on showing that it waits.
void RegistrationViewModel::showPersonalDataAgreement() {
    bindings_.networkActivity.accept(true);
    const std::weak_ptr<RegistrationViewModel> weak = weak_from_this();
    dp.settings->fetchPDAText()
        .subscribe(
            [weak](const corvel::PDAModel& agreement) {
                const auto self = weak.lock();
                if (!self) return;
                self->bindings_.networkActivity.accept(false);
                self->moduleOutput_.showWebViewInfo.accept(
                    {.title = LocalizationService::localized("auth_registration_pda"),
                     .source = WebInfoModuleProtocol::Text{agreement.pdaText}});
            },
            [weak](const rx::Error& error) {
                const auto self = weak.lock();
                if (!self) return;
                self->bindings_.networkActivity.accept(false);
                self->bindings_.error.accept(error);
            })
        .disposed(bag_);
}

// An empty password gives the undefined state instead of an error, so a field not yet filled in,
// or cleared again, is not marked wrong.
void RegistrationViewModel::validatePassword() {
    const std::string& password = bindings_.password.value();
    if (password.empty()) {
        bindings_.passwordValidState.accept(ValidationState::undefined());
    } else if (passwordFollowsRule(password, currentSettings())) {
        bindings_.passwordValidState.accept(ValidationState::valid());
    } else {
        bindings_.passwordValidState.accept(
            ValidationState::invalid(LocalizationService::localized("auth_registration_invalidPassword")));
    }
    // Recomputed whichever field was edited: changing the first password after the second was
    // typed can alter whether they match.
    bindings_.passwordConfirmValidState.accept(confirmationState(password, bindings_.passwordConfirm.value()));
}

// All six conditions must hold at once. With the box ticked, a password that follows the rule, the
// same confirmation, a phone and a region, an empty first name still gives false. Phone and first
// name are tested only for being non-empty.
void RegistrationViewModel::updateRegisterEnabled() {
    const std::string& password = bindings_.password.value();
    bindings_.btnRegisterIsEnabled.accept(didAgreeWithConditions_.value() &&
                                          passwordFollowsRule(password, currentSettings()) &&
                                          password == bindings_.passwordConfirm.value() &&
                                          !bindings_.phone.value().empty() && !bindings_.fisrtName.value().empty() &&
                                          dp.accountService->selectedRegionRelay.value().has_value());
}

// Checks only what it needs itself: a region, whose id goes into the request, and that no request
// is running. The remaining conditions are those behind btnRegisterIsEnabled.
void RegistrationViewModel::registerCustomer() {
    const auto region = dp.accountService->selectedRegionRelay.value();
    if (!region || registering_) return;
    // A snapshot of the form: edits made while the request runs do not change it. The password
    // leaves as its SHA-256 digest, not as typed.
    const corvel::StartRegistrationParams params{.login = bindings_.phone.value(),
                                                 .firstName = bindings_.fisrtName.value(),
                                                 .lastName = bindings_.surnameName.value(),
                                                 .patronymic = bindings_.secondName.value(),
                                                 .password = sha256(bindings_.password.value()),
                                                 .regionId = region->id,
                                                 .device = signInDevice()};
    // Set before subscribing, so that an answer delivered during the subscribe call would still
    // clear the flag after it was set, not before.
    registering_ = true;
    bindings_.registerActivity.accept(true);
    const std::weak_ptr<RegistrationViewModel> weak = weak_from_this();
    dp.authService->dp.authAPI->startRegistration(params)
        .subscribe(
            [weak, params](const corvel::SessionInfo& session) {
                const auto self = weak.lock();
                if (!self) return;
                // The running state is cleared before finish is sent, so whoever handles finish
                // finds the form idle again.
                self->registering_ = false;
                self->bindings_.registerActivity.accept(false);
                // The parameters travel on with the session, so the next step gets exactly the
                // values that were sent, not the current field texts.
                self->moduleOutput_.finish.accept({params, session});
            },
            [weak](const rx::Error& error) {
                const auto self = weak.lock();
                if (!self) return;
                // Clearing the flag lets the next tap send a new request; the field texts are left
                // as they were, so nothing has to be typed again.
                self->registering_ = false;
                self->bindings_.registerActivity.accept(false);
                self->bindings_.error.accept(error);
            })
        .disposed(bag_);
}
