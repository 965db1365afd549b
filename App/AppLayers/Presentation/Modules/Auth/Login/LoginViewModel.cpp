/*
 * Turns the login screen's commands into field states, a sign-in request and module outputs. The
 * latest login and password are kept by the streams, not in fields of their own, and are picked up
 * when the log-in command arrives. A successful sign-in stores the tokens and goes straight into
 * loading the start-up data; `finish` is sent after that load succeeds or the customer skips it.
 * Subscriptions live in `bag_`, so their callbacks hold the model weakly to avoid a cycle.
 */
#include "App/AppLayers/Presentation/Modules/Auth/Login/LoginViewModel.h"

#include "App/AppLayers/Domain/Services/Auth/AuthService.h"
#include "App/AppLayers/Domain/Services/Country/CountryService.h"
#include "App/AppLayers/Presentation/Modules/Auth/Common/SignInDevice.h"
#include "App/AppLayers/Presentation/Modules/Launch/StartDataFetcher.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/Sha256.h"
#include "Halden/Gateways/AuthAPIGateway.h"
#include "platform/rx/Rx.h"

using ValidationState = TextInputView::ValidationState;

namespace {

// Blank text leaves the field without a state; any other text lets it count.
ValidationState filledState(const std::string& text) {
    return trimmedBlanks(text).empty() ? ValidationState::undefined() : ValidationState::valid();
}

}  // namespace

// Binding waits until the shared_ptr exists: inside the constructor `weak_from_this` would still
// be empty, and the callbacks would do nothing.
std::shared_ptr<LoginViewModel> LoginViewModel::create(Dependencies dependencies) {
    std::shared_ptr<LoginViewModel> viewModel(new LoginViewModel(std::move(dependencies)));
    viewModel->bindCommands();
    viewModel->bindRegistrationAvailability();
    return viewModel;
}

LoginViewModel::~LoginViewModel() {
    logRelease("LoginViewModel");
}

// Publish relays don't repeat old values, so the empty login at the end has to come after the
// subscriptions above it, or the prefill would have no login to look at.
void LoginViewModel::bindCommands() {
    const std::weak_ptr<LoginViewModel> weak = weak_from_this();
    const auto login = commands_.login.asObservable();
    const auto password = commands_.password.asObservable();

    // The command supplies the moment and the pair supplies the values. Until both fields have
    // sent something there is no pair, and the command is dropped.
    commands_.authorize.asObservable()
        .withLatestFrom(rx::combineLatest(login, password))
        .subscribe([weak](const std::tuple<std::string, std::string>& pair) {
            if (const auto self = weak.lock()) self->authorize(std::get<0>(pair), std::get<1>(pair));
        })
        .disposed(bag_);
    commands_.recoveryPassword.asObservable().bind(moduleOutput_.recoveryPassword).disposed(bag_);
    commands_.createAccount.asObservable().bind(moduleOutput_.createAccount).disposed(bag_);
    login.map(filledState).bind(bindings_.loginValidationState).disposed(bag_);
    password.map(filledState).bind(bindings_.passwordValidationState).disposed(bag_);
    // Prefills the phone prefix when editing starts on a blank login: "" or "  " leads to "+7",
    // while "anna" is filtered out and stays as typed.
    commands_.didActivateLogin.asObservable()
        .withLatestFrom(login)
        .filter([](const std::string& text) { return trimmedBlanks(text).empty(); })
        .map([](const std::string&) { return std::string("+7"); })
        .bind(bindings_.login)
        .disposed(bag_);
    // Both states start as undefined, so the first result is `false`. Login "anna" with password "
    // " gives valid and undefined, which still leaves the button disabled.
    rx::combineLatest(bindings_.loginValidationState.asObservable(), bindings_.passwordValidationState.asObservable())
        .map([](const std::tuple<ValidationState, ValidationState>& states) {
            return std::get<0>(states).kind == ValidationState::Kind::valid &&
                   std::get<1>(states).kind == ValidationState::Kind::valid;
        })
        .bind(bindings_.isEnabledLogIn)
        .disposed(bag_);
    commands_.retryStartData.asObservable()
        .subscribe([weak](rx::Unit) {
            if (const auto self = weak.lock()) self->loadStartData();
        })
        .disposed(bag_);
    // Skipping sends the same `finish` as a successful load, so whoever follows the output can't
    // tell the two apart.
    commands_.skipStartData.asObservable().bind(moduleOutput_.finish).disposed(bag_);
    // The prefill needs a login value before the customer has typed one.
    commands_.login.accept("");
}

// Empty country values are dropped, so `registrationAvailable` keeps its initial `false` until a
// response arrives. The comparison is exact: "RU" gives `true`, "ru" gives `false`.
void LoginViewModel::bindRegistrationAvailability() {
    dp.countryService->countryResponce.asObservable()
        .compactMap()
        .map([](const corvel::CountryCodeResponce& country) { return country.countryCode == "RU"; })
        .bind(bindings_.registrationAvailable)
        .disposed(bag_);
}

// Activity is switched off here on failure alone. After a success it stays on into
// `loadStartData`, so the spinner runs through both requests without a gap.
void LoginViewModel::authorize(const std::string& login, const std::string& password) {
    bindings_.networkActivity.accept(true);
    // The password is sent as its SHA-256 value, computed over the text as typed. Blanks are
    // trimmed for the field check, not for the request.
    const corvel::AuthorizeParams params{.credentials = {.login = login, .password = sha256(password)},
                                         .device = signInDevice()};
    const std::weak_ptr<LoginViewModel> weak = weak_from_this();
    const std::weak_ptr<AuthService> authService = dp.authService;
    dp.authService->dp.authAPI->authorize(params)
        .subscribe(
            [weak, authService](const corvel::AuthTokens& tokens) {
                // Tokens are stored before the load begins, so by the time `startDataError` can be
                // sent they are already in place.
                if (const auto service = authService.lock()) service->storeAuthTokens(tokens);
                if (const auto self = weak.lock()) self->loadStartData();
            },
            [weak](const rx::Error& error) {
                const auto self = weak.lock();
                if (!self) return;
                self->bindings_.networkActivity.accept(false);
                self->bindings_.error.accept(error);
            })
        .disposed(bag_);
}

void LoginViewModel::loadStartData() {
    // Needed for a retry, which comes after the failed attempt has switched activity off; straight
    // after a sign-in it repeats the current value.
    bindings_.networkActivity.accept(true);
    const std::weak_ptr<LoginViewModel> weak = weak_from_this();
    dp.startDataFetcher->fetch()
        .subscribe(
            [weak](rx::Unit) {
                const auto self = weak.lock();
                if (!self) return;
                self->bindings_.networkActivity.accept(false);
                self->moduleOutput_.finish.accept(rx::Unit{});
            },
            // Signed in already: the customer chooses between another try and going on without the data.
            [weak](const rx::Error& error) {
                const auto self = weak.lock();
                if (!self) return;
                // Activity ends before the error goes out, so the form is released by the time the
                // retry alert is requested.
                self->bindings_.networkActivity.accept(false);
                self->bindings_.startDataError.accept(error);
            })
        .disposed(bag_);
}
