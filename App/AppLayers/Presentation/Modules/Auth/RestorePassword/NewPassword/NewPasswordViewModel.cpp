/*
 * Turns the typed texts into field states, a button state and a digest for the flow.
 * setupBindings() wires this as a chain: the text commands feed the two validation states, these
 * feed the button, and a tap on next picks up the latest password. Current values live in the
 * relays and streams, not in separate fields.
 */
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/NewPassword/NewPasswordViewModel.h"

#include "App/AppLayers/Domain/Services/Auth/AuthService.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Auth/Common/PasswordRules.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/Sha256.h"
#include "platform/rx/Rx.h"

using ValidationState = TextInputView::ValidationState;

std::shared_ptr<NewPasswordViewModel> NewPasswordViewModel::create(Dependencies dependencies) {
    std::shared_ptr<NewPasswordViewModel> viewModel(new NewPasswordViewModel(std::move(dependencies)));
    // Has to wait until the shared_ptr exists: inside the constructor weak_from_this() would be
    // empty, and each password would then map to undefined.
    viewModel->setupBindings();
    return viewModel;
}

NewPasswordViewModel::~NewPasswordViewModel() {
    // The relay is a member, so it is still alive in the destructor's body.
    moduleOutput_.didDeinit.accept(rx::Unit{});
    logRelease("NewPasswordViewModel");
}

ValidationState NewPasswordViewModel::validatePassword(const std::string& password) const {
    // Read anew on each call, so settings that arrive later count from the next edit of the
    // password. The conditional gives a temporary, which the const reference keeps alive to the
    // end of the method.
    const auto& settings = dp.authService->dp.settingService
                               ? dp.authService->dp.settingService->settingsRelay.value()
                               : std::optional<corvel::GlobalSetting>{};
    if (passwordFollowsRule(password, settings)) return ValidationState::valid();
    // Nothing typed and no rule to show: no state yet, but never valid.
    if (password.empty() && !settings) return ValidationState::undefined();
    // Also reached by an empty text that fails a loaded rule, so clearing the field then shows the
    // message.
    return ValidationState::invalid(LocalizationService::localized("auth_registration_invalidPassword"));
}

void NewPasswordViewModel::setupBindings() {
    // Weak, because bag_ belongs to this object: a strong capture would form a cycle, and the
    // destructor with its didDeinit would never run.
    const std::weak_ptr<NewPasswordViewModel> weak = weak_from_this();
    commands_.cancel.asObservable().bind(moduleOutput_.cancel).disposed(bag_);
    const auto password = commands_.password.asObservable();
    const auto confirmation = commands_.passwordConfirm.asObservable();
    password
        .map([weak](const std::string& text) {
            const auto self = weak.lock();
            return self ? self->validatePassword(text) : ValidationState::undefined();
        })
        .bind(bindings_.passwordValidationState)
        .disposed(bag_);
    // Either field's edit compares the two as they stand now; a confirmation typed first waits for the password.
    rx::combineLatest(password, confirmation.startWith(""))
        .map([](const std::tuple<std::string, std::string>& pair) {
            // The start value of the confirmation lets a pair form on the first password edit;
            // after that an edit replaces only its own half.
            return confirmationState(std::get<0>(pair), std::get<1>(pair));
        })
        .bind(bindings_.passwordConfirmValidationState)
        .disposed(bag_);
    // Both relays start as undefined, so this yields false at once. A later edit that makes either
    // state other than valid turns the button off again.
    rx::combineLatest(bindings_.passwordValidationState.asObservable(),
                      bindings_.passwordConfirmValidationState.asObservable())
        .map([](const std::tuple<ValidationState, ValidationState>& states) {
            return std::get<0>(states).kind == ValidationState::Kind::valid &&
                   std::get<1>(states).kind == ValidationState::Kind::valid;
        })
        .bind(bindings_.btnNextEnabled)
        .disposed(bag_);
    // The tap supplies only the moment, the password stream the value; a tap before any password
    // was typed passes nothing on.
    commands_.next.asObservable()
        .withLatestFrom(password)
        .map([](const std::string& text) { return sha256(text); })
        .bind(moduleOutput_.password)
        .disposed(bag_);
}
