/*
 * Turns typed text into a confirmation request for one of three flows, and a session into a
 * countdown. Sessions from the module input and from a resend both land in session_, which
 * restarts the timer, updates the info text and supplies the session id for the next confirmation.
 * A full code goes from submitCode() to the flow's request; success ends in showSuccess(), a
 * refusal in codeRefused(). Registration alone also stores tokens and fetches start data before
 * success is shown. Callbacks hold the view model weakly, because their subscriptions sit in bags
 * it owns.
 */
#include "App/AppLayers/Presentation/Modules/Auth/OTPCodeCheck/OTPCodeCheckViewModel.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Auth/AuthService.h"
#include "App/AppLayers/Domain/Services/Country/CountryService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Auth/Common/WallClockNow.h"
#include "App/AppLayers/Presentation/Modules/Launch/StartDataFetcher.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/TextPlaceholders.h"
#include "Halden/Gateways/AccountAPIGateway.h"
#include "Halden/Gateways/AuthAPIGateway.h"
#include "platform/rx/Rx.h"
#include "platform/rx/Schedulers.h"

namespace {

// Joins several lambdas into one callable for std::visit, each lambda serving one flow. The visits
// below have no catch-all, so a flow added to the variant fails to compile until each visit
// handles it.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Lets the lambda types be deduced from the braces, since they cannot be written out.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

// Binding happens here and not in the constructor, because weak_from_this() is empty until a
// shared_ptr owns the object.
std::shared_ptr<OTPCodeCheckViewModel> OTPCodeCheckViewModel::create(ModuleType moduleType, Dependencies dependencies,
                                                                     rx::PublishRelay<corvel::SessionInfo> session) {
    std::shared_ptr<OTPCodeCheckViewModel> viewModel(
        new OTPCodeCheckViewModel(std::move(moduleType), std::move(dependencies), std::move(session)));
    viewModel->moduleInput_.session.asObservable()
        .map([](const corvel::SessionInfo& info) { return std::optional<corvel::SessionInfo>(info); })
        .bind(viewModel->session_)
        .disposed(viewModel->bag_);
    viewModel->bindCommands();
    viewModel->bindSession();
    return viewModel;
}

OTPCodeCheckViewModel::~OTPCodeCheckViewModel() {
    logRelease("OTPCodeCheckViewModel");
}

// Minutes are not carried into hours: 125 gives "02:05" and 3600 gives "60:00". Below 60 the bare
// number is used, without padding, so 5 gives "5". The buffer holds even the largest 64-bit value.
std::string OTPCodeCheckViewModel::resendTimeoutText(std::int64_t seconds) {
    char time[32];
    if (seconds < 60)
        std::snprintf(time, sizeof time, "%lld", static_cast<long long>(seconds));
    else
        std::snprintf(time, sizeof time, "%02lld:%02lld", static_cast<long long>(seconds / 60),
                      static_cast<long long>(seconds % 60));
    return replacingPlaceholders(LocalizationService::localized("auth_otpCode_resendTimeout"), time);
}

// Cancel and the confirmed success pass straight to the module output; only typed text and resend
// do work here.
void OTPCodeCheckViewModel::bindCommands() {
    const std::weak_ptr<OTPCodeCheckViewModel> weak = weak_from_this();
    commands_.cancel.asObservable().bind(moduleOutput_.cancel).disposed(bag_);
    commands_.code.asObservable()
        .observeOn(rx::Scheduler::main())
        .subscribe([weak](const std::string& text) {
            const auto self = weak.lock();
            // Only the latest text is compared, and it is stored whether or not it is a full code:
            // 1234 twice in a row sends once, but 1234, 123, 1234 sends twice.
            if (!self || self->lastText_ == text) return;
            self->lastText_ = text;
            self->submitCode(text);
        })
        .disposed(bag_);
    commands_.resendCode.asObservable()
        .subscribe([weak](rx::Unit) {
            if (const auto self = weak.lock()) self->resendCode();
        })
        .disposed(bag_);
    commands_.confirmSuccess.asObservable().bind(moduleOutput_.done).disposed(bag_);
}

void OTPCodeCheckViewModel::bindSession() {
    const std::weak_ptr<OTPCodeCheckViewModel> weak = weak_from_this();
    // A behavior relay replays its current value on subscription, here the initial nullopt, so
    // skip(1) drops that and compactMap() unwraps what follows. Two subscribers share this chain's
    // definition: one restarts the countdown, the other shows the server's message.
    const auto sessions = session_.asObservable().skip(1).compactMap();
    sessions
        .subscribe([weak](const corvel::SessionInfo&) {
            if (const auto self = weak.lock()) self->startResendTimer();
        })
        .disposed(bag_);
    sessions.map([](const corvel::SessionInfo& info) { return info.message; }).bind(bindings_.infoText).disposed(bag_);
}

// Shows the countdown and hides the resend button until the session's ttl has run out. Each tick
// computes the time left from the start moment instead of counting down, so late or missed ticks
// do not add up to an error.
void OTPCodeCheckViewModel::startResendTimer() {
    const std::int64_t ttl = session_.value() ? session_.value()->ttl : 0;
    bindings_.resendButtonHidden.accept(true);
    rx::DisposeBag timerBag;
    const auto clock = mainWallClock();
    const platform::WallTime start = clock->currentDate();
    // Follows the calendar, not the ticks: time spent suspended counts.
    const auto remaining = rx::timer(std::chrono::seconds(0), std::chrono::seconds(1))
                               .map([clock, start, ttl](int) {
                                   const auto elapsed =
                                       std::chrono::duration_cast<std::chrono::seconds>(clock->currentDate() - start);
                                   // With a ttl of 90, 31 whole seconds after the start leave 59;
                                   // after 95 seconds the difference is -5 and is raised to 0,
                                   // which the filter below relies on to see the end.
                                   return std::max<std::int64_t>(ttl - elapsed.count(), 0);
                               })
                               .share();
    remaining.map(&OTPCodeCheckViewModel::resendTimeoutText).bind(bindings_.resendTimeoutSeconds).disposed(timerBag);
    const std::weak_ptr<OTPCodeCheckViewModel> weak = weak_from_this();
    remaining.filter([](std::int64_t left) { return left == 0; })
        .observeOn(rx::Scheduler::main())
        .subscribe([weak](std::int64_t) {
            const auto self = weak.lock();
            if (!self) return;
            // Dropping the bag stops the ticking, so the end is reported once and the text stays
            // at zero until a new session starts another timer.
            self->timerBag_.reset();
            self->bindings_.resendButtonHidden.accept(false);
        })
        .disposed(timerBag);
    // The subscriptions are gathered in a local bag and stored last, taking the place of an
    // earlier session's timer so that two countdowns do not write to the same label.
    timerBag_ = std::move(timerBag);
}

void OTPCodeCheckViewModel::submitCode(const std::string& text) {
    // Only ASCII digits count: a code is four of them, leading zeros included.
    std::string digits;
    std::copy_if(text.begin(), text.end(), std::back_inserter(digits), [](char c) { return c >= '0' && c <= '9'; });
    // "12 34" passes as 1234, while three or five digits send nothing and show no error, since the
    // customer may still be typing.
    if (digits.size() != codeLength) return;
    // Four digits always fit, so the conversion cannot throw. Leading zeros are lost here: "0042"
    // becomes 42 for registration and password, while the e-mail flow gets the digits as text and
    // keeps them.
    const std::int64_t number = std::stoll(digits);
    std::visit(Overloaded{[&](const Registration&) { endRegistration(number); },
                          [&](const PasswordConfirm&) { endRestorePassword(number); },
                          [&](const EmailChange&) { endChangingEmail(digits); }},
               moduleType_);
}

// Without a session there is no id to confirm against, so the call ends before the activity
// indicator is turned on. On success the indicator stays on, because fetchStartData() follows and
// turns it off.
void OTPCodeCheckViewModel::endRegistration(std::int64_t code) {
    const auto session = session_.value();
    if (!session) return;
    bindings_.networkActivity.accept(true);
    const std::weak_ptr<OTPCodeCheckViewModel> weak = weak_from_this();
    const std::weak_ptr<AuthService> authService = dp.authService;
    dp.authService->dp.authAPI->endRegistration({.sessionId = session->sessionId, .verificationCode = code})
        .subscribe(
            [weak, authService](const corvel::AuthTokens& tokens) {
                // The tokens are stored before the start data is requested. The service is held
                // apart from the view model, so storing them does not depend on the view model
                // still being there.
                if (const auto service = authService.lock()) service->storeAuthTokens(tokens);
                if (const auto self = weak.lock()) self->fetchStartData();
            },
            [weak](const rx::Error& error) {
                if (const auto self = weak.lock()) self->codeRefused(error, true);
            })
        .disposed(bag_);
}

// Uses the shared confirmCode() path, as no tokens come back; a refused code is cleared from the
// field.
void OTPCodeCheckViewModel::endRestorePassword(std::int64_t code) {
    const auto session = session_.value();
    if (!session) return;
    confirmCode(
        dp.authService->dp.authAPI->endRestorePassword({.sessionId = session->sessionId, .verificationCode = code}),
        true);
}

// Unlike the other two flows, a refusal leaves the typed code in the field.
void OTPCodeCheckViewModel::endChangingEmail(const std::string& digits) {
    const auto session = session_.value();
    if (!session) return;
    confirmCode(dp.accountService->accountAPI()
                    ->endChangingAccountEmail({.sessionId = session->sessionId, .verificationCode = digits}),
                false);
}

void OTPCodeCheckViewModel::confirmCode(rx::Completable confirmation, bool clearOnRefusal) {
    bindings_.networkActivity.accept(true);
    const std::weak_ptr<OTPCodeCheckViewModel> weak = weak_from_this();
    confirmation
        .subscribe(
            [weak] {
                const auto self = weak.lock();
                if (!self) return;
                self->bindings_.networkActivity.accept(false);
                self->showSuccess();
            },
            [weak, clearOnRefusal](const rx::Error& error) {
                if (const auto self = weak.lock()) self->codeRefused(error, clearOnRefusal);
            })
        .disposed(bag_);
}

// Forgetting the last text is what allows the same code to be sent again; without it the repeat
// check would swallow the retry. The indicator is turned off before the error goes out.
void OTPCodeCheckViewModel::codeRefused(const rx::Error& error, bool clear) {
    lastText_.reset();
    bindings_.networkActivity.accept(false);
    if (clear) bindings_.clearInput.accept(rx::Unit{});
    bindings_.error.accept(error);
}

// Both outcomes run the same closure: a failed fetch reports no error and still leads to the
// success message.
void OTPCodeCheckViewModel::fetchStartData() {
    const std::weak_ptr<OTPCodeCheckViewModel> weak = weak_from_this();
    const auto finished = [weak] {
        const auto self = weak.lock();
        if (!self) return;
        self->bindings_.networkActivity.accept(false);
        self->showSuccess();
    };
    // The customer is registered and signed in either way; the next screens load what is missing.
    dp.startDataFetcher->fetch()
        .subscribe([finished](rx::Unit) { finished(); }, [finished](const rx::Error&) { finished(); })
        .disposed(bag_);
}

// Picks the texts by flow; the password flow has two messages, one for the auth context and one
// for the other case.
void OTPCodeCheckViewModel::showSuccess() {
    const auto text = [](const char* key) { return LocalizationService::localized(key); };
    SuccessMessage message = std::visit(
        Overloaded{[&](const Registration&) {
                       return SuccessMessage{text("auth_registration_success_title"),
                                             text("auth_registration_success_message")};
                   },
                   [&](const PasswordConfirm& flow) {
                       return SuccessMessage{text("auth_passwordInput_success_title"),
                                             text(flow.context == PasswordConfirmContext::auth
                                                      ? "auth_passwordInput_success_message"
                                                      : "auth_passwordInput_changed_success_message")};
                   },
                   [&](const EmailChange&) {
                       return SuccessMessage{text("emailEdit_emailInput_success_title"),
                                             text("emailEdit_emailInput_success_message")};
                   }},
        moduleType_);
    // A changed address makes the known account data stale, so it is loaded again and published
    // through the account service. The success message does not wait for it, and a failure here is
    // dropped without a word to the customer.
    if (std::holds_alternative<EmailChange>(moduleType_)) {
        const auto country = dp.countryService->countryResponce.value();
        const std::weak_ptr<AccountService> accountService = dp.accountService;
        dp.accountService->accountAPI()
            ->getAccountData(country ? country->countryCode : "")
            .subscribe(
                [accountService](const corvel::Account& account) {
                    if (const auto service = accountService.lock()) service->accountRelay.accept(account);
                },
                [](const rx::Error&) {})
            .disposed(bag_);
    }
    bindings_.success.accept(std::move(message));
}

// Repeats the request that started the flow, with the parameters kept in moduleType_. The resend
// button stays as it is until an answer comes.
void OTPCodeCheckViewModel::resendCode() {
    bindings_.networkActivity.accept(true);
    const std::weak_ptr<OTPCodeCheckViewModel> weak = weak_from_this();
    auto& auth = *dp.authService->dp.authAPI;
    rx::Single<corvel::SessionInfo> request = std::visit(
        Overloaded{[&](const Registration& flow) { return auth.startRegistration(flow.params); },
                   [&](const PasswordConfirm& flow) { return auth.startRestorePassword(flow.params); },
                   [&](const EmailChange& flow) {
                       return dp.accountService->accountAPI()->startChangingAccountEmail(flow.params);
                   }},
        moduleType_);
    request
        .subscribe(
            [weak](const corvel::SessionInfo& info) {
                const auto self = weak.lock();
                if (!self) return;
                self->bindings_.networkActivity.accept(false);
                // Accepting the new session sets off the chain in bindSession(): new countdown,
                // new message, and later codes are confirmed against the new id. On an error the
                // old session stays in use and can still be confirmed.
                self->session_.accept(info);
            },
            [weak](const rx::Error& error) {
                const auto self = weak.lock();
                if (!self) return;
                self->bindings_.networkActivity.accept(false);
                self->bindings_.error.accept(error);
            })
        .disposed(bag_);
}
