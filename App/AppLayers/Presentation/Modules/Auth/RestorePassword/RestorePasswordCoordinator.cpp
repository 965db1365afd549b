/*
 * Drives the password flow by pushing one screen after another onto the same navigation
 * controller. Each step's output carries what the next one needs: the digest goes to the phone
 * step, and the credentials with the session go to the code check. Outputs are connected before
 * the screen is pushed, so nothing it sends is missed. Cancelling at any step, or completing the
 * last, ends in the same `finish`, and popping the screens is left to whoever listens.
 */
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/RestorePasswordCoordinator.h"

#include "App/AppLayers/Presentation/Modules/Auth/Common/PushOnce.h"
#include "App/AppLayers/Presentation/Modules/Auth/OTPCodeCheck/OTPCodeCheckConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/NewPassword/NewPasswordConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/PhoneInput/PhoneInputConfigurator.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Shell/Coordinator/ChildCoordinators.h"

std::shared_ptr<RestorePasswordCoordinator> RestorePasswordCoordinator::create(
    const std::shared_ptr<uikit::UINavigationController>& container, Context context) {
    std::shared_ptr<RestorePasswordCoordinator> coordinator(new RestorePasswordCoordinator(container, std::move(context)));
    // Done here rather than in the constructor, because the list needs the shared_ptr that owns
    // the coordinator.
    addChildCoordinator(*container, coordinator);
    return coordinator;
}

RestorePasswordCoordinator::~RestorePasswordCoordinator() {
    logRelease("RestorePasswordCoordinator");
}

void RestorePasswordCoordinator::start() {
    container()->setNavigationBarHidden(true, false);
    showNewPassword();
}

void RestorePasswordCoordinator::showNewPassword() {
    const auto navigation = container();
    auto [controller, module] = NewPasswordConfigurator::configure();
    const auto& out = module->moduleOutput();
    // Only this step's didDeinit is forwarded. The later steps are pushed above it, so the end of
    // one of them does not mean the flow is gone.
    out.didDeinit.asObservable().bind(output.didDeinit).disposed(bag_);
    out.cancel.asObservable().bind(output.finish).disposed(bag_);
    // The callback holds both the coordinator and the controller weakly: the subscription lives in
    // the coordinator's own bag, so a strong capture would form a cycle or keep a popped screen
    // alive.
    out.password.asObservable()
        .subscribe([weak = weakSelf<RestorePasswordCoordinator>(),
                    step = std::weak_ptr<uikit::UIViewController>(controller)](const std::string& digest) {
            const auto self = weak.lock();
            // The next step is pushed only while this one is on top, so a repeated or late event
            // does not stack a second phone screen.
            if (self && isTopStep(*self->container(), step)) self->showPhoneInput(digest);
        })
        .disposed(bag_);
    navigation->pushViewController(controller, true);
}

void RestorePasswordCoordinator::showPhoneInput(const std::string& password) {
    const auto navigation = container();
    auto [controller, module] = PhoneInputConfigurator::configure(context);
    // The digest is fed in before the screen appears, since the view model reads the latest
    // password when next is tapped.
    module->moduleInput().password.accept(password);
    const auto& out = module->moduleOutput();
    out.cancel.asObservable().bind(output.finish).disposed(bag_);
    out.done.asObservable()
        .subscribe([weak = weakSelf<RestorePasswordCoordinator>(),
                    step = std::weak_ptr<uikit::UIViewController>(controller)](
                       const std::pair<corvel::Credentials, corvel::SessionInfo>& started) {
            const auto self = weak.lock();
            // The server's answer may come after the user has left the phone step; the top check
            // then drops it instead of pushing a code screen.
            if (self && isTopStep(*self->container(), step)) self->showCodeCheck(started.first, started.second);
        })
        .disposed(bag_);
    navigation->pushViewController(controller, true);
}

void RestorePasswordCoordinator::showCodeCheck(const corvel::Credentials& credentials,
                                               const corvel::SessionInfo& session) {
    using Model = OTPCodeCheckViewModel;
    const auto navigation = container();
    // The code check is told where the flow began: a context with a profile gives `profile`, the
    // login screen's gives `auth`.
    const auto confirmContext = context.isProfile() ? Model::PasswordConfirmContext::profile
                                                    : Model::PasswordConfirmContext::auth;
    // These are the same credentials that started the restore: the phone as login and the new
    // password's digest.
    auto [controller, module] = OTPCodeCheckConfigurator::assemble(Model::PasswordConfirm{credentials, confirmContext},
                                                                   session);
    module->moduleOutput().cancel.asObservable().bind(output.finish).disposed(bag_);
    // `done` and `cancel` both end in `finish`, which carries no value, so its listener cannot
    // tell one from the other.
    module->moduleOutput().done.asObservable().bind(output.finish).disposed(bag_);
    navigation->pushViewController(controller, true);
}
