/*
 * Steers the signed-out screens on one navigation controller. Each show method builds a screen,
 * subscribes to its module's outputs and then puts it on the stack; the outputs lead to the next
 * show method. A login goes on to region, then contract, then the finish event, while a
 * registration returns from the region choice to its form and finishes after the code check.
 * Subscriptions are kept in one bag for the coordinator's whole life, so callbacks hold the
 * coordinator, and where needed the screen, weakly.
 */
#include "App/AppLayers/Presentation/Modules/Auth/AuthCoordinator.h"

#include "App/AppLayers/Presentation/Modules/Auth/Common/PushOnce.h"
#include "App/AppLayers/Presentation/Modules/Auth/Login/LoginConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Auth/OTPCodeCheck/OTPCodeCheckConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Auth/Registration/RegistrationConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/RestorePasswordCoordinator.h"
#include "App/AppLayers/Presentation/Modules/Auth/WebDocument/WebInfoConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileRegion/ProfileRegionConfigurator.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Shell/Coordinator/ChildCoordinators.h"

namespace {

// Runs `step` on the coordinator while it lives.
template <class T>
auto onSelf(std::weak_ptr<AuthCoordinator> weak, void (AuthCoordinator::*step)()) {
    return [weak, step](const T&) {
        // Locking keeps the coordinator alive for the length of the step. Once it is gone, a late
        // event from a screen does nothing.
        if (const auto self = weak.lock()) ((*self).*step)();
    };
}

}  // namespace

std::shared_ptr<AuthCoordinator> AuthCoordinator::create(const std::shared_ptr<uikit::UINavigationController>& container) {
    // Built with new because the constructor is not public, which std::make_shared could not
    // reach.
    std::shared_ptr<AuthCoordinator> coordinator(new AuthCoordinator(container));
    // The returned pointer may be dropped by the caller: the container's list holds the
    // coordinator from here on.
    addChildCoordinator(*container, coordinator);
    return coordinator;
}

AuthCoordinator::~AuthCoordinator() {
    logRelease("AuthCoordinator");
}

void AuthCoordinator::start() {
    container()->setNavigationBarHidden(true, false);
    showLogin();
}

void AuthCoordinator::showLogin() {
    const auto navigation = container();
    const auto weak = weakSelf<AuthCoordinator>();
    auto [controller, module] = LoginConfigurator::configure();
    const auto& out = module->moduleOutput();
    out.createAccount.asObservable().subscribe(onSelf<rx::Unit>(weak, &AuthCoordinator::showRegistration)).disposed(bag_);
    out.recoveryPassword.asObservable()
        .subscribe(onSelf<rx::Unit>(weak, &AuthCoordinator::showRestorePassword))
        .disposed(bag_);
    out.finish.asObservable()
        .subscribe([weak](rx::Unit) {
            // Signing in does not end the flow yet. The login context makes the region choice
            // continue to the contract choice.
            if (const auto self = weak.lock()) self->showRegionSelect(ProfileRegionViewModel::Context::login);
        })
        .disposed(bag_);
    // Replaces the stack instead of pushing, so the login screen becomes the root that a finished
    // password restore pops back to.
    navigation->setViewControllers({controller}, true);
}

void AuthCoordinator::showRegistration() {
    const auto navigation = container();
    const auto weak = weakSelf<AuthCoordinator>();
    auto [controller, module] = RegistrationConfigurator::configure();
    const auto& out = module->moduleOutput();
    out.selectRegion.asObservable()
        .subscribe([weak](rx::Unit) {
            // The registration context makes the region choice close again and uncover the form.
            if (const auto self = weak.lock()) self->showRegionSelect(ProfileRegionViewModel::Context::registration);
        })
        .disposed(bag_);
    // The screen is captured weakly because the subscription stays in the bag after the screen has
    // been popped; a strong pointer would keep it alive until the coordinator ends.
    out.finish.asObservable()
        .subscribe([weak, step = std::weak_ptr<uikit::UIViewController>(controller)](
                       const std::pair<corvel::StartRegistrationParams, corvel::SessionInfo>& started) {
            const auto self = weak.lock();
            // If finish arrives twice, the first event pushes the code check. At the second, the
            // top is no longer the registration screen, so no second code check is pushed.
            if (self && isTopStep(*self->container(), step)) self->showCodeCheck(started.first, started.second);
        })
        .disposed(bag_);
    out.showWebViewInfo.asObservable()
        .subscribe([weak](const WebInfoModuleProtocol::WebViewInfo& info) {
            if (const auto self = weak.lock()) self->showWebInfo(info);
        })
        .disposed(bag_);
    navigation->pushViewController(controller, true);
}

void AuthCoordinator::showRegionSelect(ProfileRegionViewModel::Context context) {
    const auto weak = weakSelf<AuthCoordinator>();
    ProfileRegionConfigurator::push(
        *container(), context,
        [weak, context] {
            if (const auto self = weak.lock()) self->regionSelected(context);
        },
        bag_);
}

void AuthCoordinator::regionSelected(ProfileRegionViewModel::Context context) {
    // The same region screen serves two flows, and the context tells where to go next: forward to
    // the contract after a login, back to the form in a registration.
    if (context == ProfileRegionViewModel::Context::login) {
        showContractSelect();
        return;
    }
    container()->popViewController(true);
}

void AuthCoordinator::showContractSelect() {
    const auto weak = weakSelf<AuthCoordinator>();
    ProfileContractConfigurator::push(
        *container(), ProfileContractViewModel::Context::login,
        [weak] {
            // Last step of the login path: login, region, contract, then finish.
            if (const auto self = weak.lock()) self->output.finish.accept(rx::Unit{});
        },
        bag_);
}

void AuthCoordinator::showCodeCheck(const corvel::StartRegistrationParams& params, const corvel::SessionInfo& session) {
    const auto navigation = container();
    auto [controller, module] = OTPCodeCheckConfigurator::assemble(OTPCodeCheckViewModel::Registration{params}, session);
    // The code check's results need no further step, so they are passed straight to the
    // coordinator's own outputs. A registration thus finishes without the contract choice.
    module->moduleOutput().done.asObservable().bind(output.finish).disposed(bag_);
    module->moduleOutput().cancel.asObservable().bind(output.cancel).disposed(bag_);
    navigation->pushViewController(controller, true);
}

void AuthCoordinator::showWebInfo(const WebInfoModuleProtocol::WebViewInfo& info) {
    const auto navigation = container();
    auto [controller, module] = WebInfoConfigurator::configure(info);
    module->moduleOutput().finish.asObservable()
        .subscribe([weak = weakSelf<AuthCoordinator>()](rx::Unit) {
            if (const auto self = weak.lock()) self->container()->popViewController(true);
        })
        .disposed(bag_);
    navigation->pushViewController(controller, true);
}

void AuthCoordinator::showRestorePassword() {
    const auto child = RestorePasswordCoordinator::create(container(), RestorePasswordCoordinator::Context::auth());
    const auto weak = weakSelf<AuthCoordinator>();
    child->output.finish.asObservable()
        .subscribe([weak](rx::Unit) {
            // Returns to the login screen at the root, however many restore steps lie above it.
            if (const auto self = weak.lock()) self->popToRoot(true);
        })
        .disposed(bag_);
    // The child is captured weakly, since this subscription lives in the parent's bag and a strong
    // pointer would hold the child as long as the parent.
    child->output.didDeinit.asObservable()
        .subscribe([weak, weakChild = std::weak_ptr<RestorePasswordCoordinator>(child)](rx::Unit) {
            if (const auto self = weak.lock()) self->restorePasswordDidFinish(weakChild.lock());
        })
        .disposed(bag_);
    // Started only after both outputs are subscribed, because a publish relay does not replay
    // events to late subscribers.
    child->start();
}

void AuthCoordinator::restorePasswordDidFinish(const std::shared_ptr<RestorePasswordCoordinator>& child) {
    // Uses the same container the child was created with. The entry is matched by the child's
    // address.
    removeChildCoordinator(*container(), child.get());
}
