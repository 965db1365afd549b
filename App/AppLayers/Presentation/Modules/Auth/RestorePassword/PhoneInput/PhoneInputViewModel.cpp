/*
 * Turns the phone step's input into one server request and reports the outcome to the flow. The
 * context either leaves the field to the user or supplies the account's phone, and typed values
 * replace the stored one. A tap on next pairs the stored phone with the password digest fed in by
 * the flow, and the answer leaves through `done` or `error`. The subscribers hold the view model
 * weakly, so a pending request does not keep it alive.
 */
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/PhoneInput/PhoneInputViewModel.h"

#include "App/AppLayers/Domain/Services/Auth/AuthService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "Halden/Gateways/AuthAPIGateway.h"
#include "platform/rx/Rx.h"
#include "platform/rx/Schedulers.h"

namespace {

// "+7" and three digits: the least a phone may be before it is sent.
constexpr std::size_t kShortestPhone = 5;

}  // namespace

std::shared_ptr<PhoneInputViewModel> PhoneInputViewModel::create(Dependencies dependencies, ModuleInput input) {
    std::shared_ptr<PhoneInputViewModel> viewModel(new PhoneInputViewModel(std::move(dependencies), std::move(input)));
    // Binding waits until a shared_ptr owns the object: inside the constructor weak_from_this
    // would give an empty pointer, and the callbacks built on it would do nothing.
    viewModel->bindContext();
    viewModel->setupBindings();
    return viewModel;
}

PhoneInputViewModel::~PhoneInputViewModel() {
    logRelease("PhoneInputViewModel");
}

void PhoneInputViewModel::bindContext() {
    const std::weak_ptr<PhoneInputViewModel> weak = weak_from_this();
    moduleInput_.context.asObservable()
        .observeOn(rx::Scheduler::main())
        .subscribe([weak](const RestorePasswordContext& context) {
            if (const auto self = weak.lock()) self->apply(context);
        })
        .disposed(bag_);
}

void PhoneInputViewModel::apply(const RestorePasswordContext& context) {
    const auto* profile = std::get_if<RestorePasswordContext::Profile>(&context.value);
    // Without a profile only the description changes; the field and the button keep the state they
    // had.
    if (!profile) {
        bindings_.description.accept(LocalizationService::localized("auth_passwordPhone_info"));
        return;
    }
    // Two relays take the phone: `phoneNumber_` feeds the request, the binding feeds the field.
    // Setting only the binding would show a phone that the tap could not send.
    phoneNumber_.accept(profile->phone);
    bindings_.phoneNumber.accept(profile->phone);
    bindings_.isEditable.accept(false);
    // The account's phone does not pass through the typing subscription, so its length is not
    // checked and the button is enabled here.
    bindings_.btnNextEnabled.accept(true);
    bindings_.description.accept(LocalizationService::localized("auth_passwordPhone_profile_info"));
}

void PhoneInputViewModel::setupBindings() {
    const std::weak_ptr<PhoneInputViewModel> weak = weak_from_this();
    commands_.phone.asObservable()
        .subscribe([weak](const std::string& phone) {
            const auto self = weak.lock();
            if (!self) return;
            // The size is in bytes: "+7912" has 5 and enables the button, "+791" has 4 and
            // disables it. The shorter value is still stored below.
            self->bindings_.btnNextEnabled.accept(phone.size() >= kShortestPhone);
            self->phoneNumber_.accept(phone);
        })
        .disposed(bag_);
    commands_.cancel.asObservable().bind(moduleOutput_.cancel).disposed(bag_);
    // Only the tap triggers a request; withLatestFrom merely samples the phone and the digest, so
    // typing alone sends nothing.
    commands_.next.asObservable()
        .withLatestFrom(phoneNumber_.asObservable(), moduleInput_.password.asObservable())
        .subscribe([weak](const std::tuple<std::optional<std::string>, std::string>& latest) {
            const auto self = weak.lock();
            const auto& [phone, digest] = latest;
            // The phone is still nullopt if neither the field nor a profile has supplied one; such
            // a tap is dropped.
            if (!self || !phone) return;
            self->startRestore({.login = *phone, .password = digest});
        })
        .disposed(bag_);
}

void PhoneInputViewModel::startRestore(const corvel::Credentials& credentials) {
    bindings_.networkActivity.accept(true);
    const std::weak_ptr<PhoneInputViewModel> weak = weak_from_this();
    // The success callback copies the credentials, because the reference passed in may be gone
    // when the answer arrives and the code check needs them.
    dp.authService->dp.authAPI->startRestorePassword(credentials)
        .subscribe(
            [weak, credentials](const corvel::SessionInfo& session) {
                const auto self = weak.lock();
                if (!self) return;
                // Activity ends before the outcome goes out, so the next step or the alert does
                // not appear under a busy indicator.
                self->bindings_.networkActivity.accept(false);
                self->moduleOutput_.done.accept({credentials, session});
            },
            [weak](const rx::Error& error) {
                const auto self = weak.lock();
                if (!self) return;
                self->bindings_.networkActivity.accept(false);
                self->bindings_.error.accept(error);
            })
        .disposed(bag_);
}
