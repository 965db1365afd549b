/*
 * Turns the signals of the profile screens into moves on one navigation stack. Starting puts the
 * profile at the root, and its outputs push the contract, region, e-mail or password steps on top
 * of it. The e-mail step passes its parameters and session on to the code check, while the
 * password change is handed to a child coordinator that works in the same container. Subscriptions
 * are kept in bag_ and hold the coordinator weakly, so they do not extend its life.
 */
#include "App/AppLayers/Presentation/Modules/Main/Profile/ProfileCoordinator.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Auth/Common/PushOnce.h"
#include "App/AppLayers/Presentation/Modules/Auth/OTPCodeCheck/OTPCodeCheckConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/RestorePasswordCoordinator.h"
#include "App/AppLayers/Presentation/Modules/Main/Profile/EmailEdit/EmailEditConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Profile/Profile/ProfileConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileRegion/ProfileRegionConfigurator.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Resources/R.h"
#include "App/Shell/Coordinator/ChildCoordinators.h"

namespace {

// Runs `step` on the coordinator while it lives.
template <class T>
auto onProfileCoordinator(std::weak_ptr<ProfileCoordinator> weak, void (ProfileCoordinator::*step)()) {
    // The event's value is dropped, so this suits signals that carry no data. The locked pointer
    // keeps the coordinator alive until the step returns. T cannot be deduced from the arguments,
    // so callers name it.
    return [weak, step](const T&) {
        if (const auto self = weak.lock()) ((*self).*step)();
    };
}

}  // namespace

std::shared_ptr<ProfileCoordinator> ProfileCoordinator::create(
    const std::shared_ptr<uikit::UINavigationController>& container) {
    std::shared_ptr<ProfileCoordinator> coordinator(new ProfileCoordinator(container));
    addChildCoordinator(*container, coordinator);
    return coordinator;
}

ProfileCoordinator::~ProfileCoordinator() {
    logRelease("ProfileCoordinator");
}

void ProfileCoordinator::start() {
    container()->setNavigationBarHidden(true, false);
    setupTabBarItem();
    showProfile();
}

void ProfileCoordinator::setupTabBarItem() {
    // Taken by reference so that the writes reach the container's own item. It belongs to the
    // container and not to the profile screen, so pushing other screens does not change it.
    auto& item = container()->tabBarItem();
    item.image = R::image::icn_menu_profile().image();
    item.title = LocalizationService::localized("mainMenu_profile");
}

void ProfileCoordinator::showProfile() {
    const auto navigation = container();
    const auto weak = weakSelf<ProfileCoordinator>();
    auto [controller, module] = ProfileConfigurator::configure();
    const auto& out = module->moduleOutput();
    // The outputs are connected before the controller enters the stack, so a signal sent as soon
    // as it appears has a receiver.
    out.selectContract.asObservable()
        .subscribe(onProfileCoordinator<rx::Unit>(weak, &ProfileCoordinator::showProfileContract))
        .disposed(bag_);
    out.selectRegion.asObservable()
        .subscribe(onProfileCoordinator<rx::Unit>(weak, &ProfileCoordinator::showProfileRegion))
        .disposed(bag_);
    out.changeEmail.asObservable()
        .subscribe(onProfileCoordinator<rx::Unit>(weak, &ProfileCoordinator::showEmailEdit))
        .disposed(bag_);
    out.changePassword.asObservable()
        .subscribe([weak](const std::string& phone) {
            // This output carries the phone that the password flow starts from, so it needs its
            // own lambda: onProfileCoordinator would discard the value.
            if (const auto self = weak.lock()) self->showChangePassword(phone);
        })
        .disposed(bag_);
    navigation->setViewControllers({controller}, true);
}

void ProfileCoordinator::showProfileContract() {
    ProfileContractConfigurator::push(
        *container(), ProfileContractViewModel::Context::profile,
        [weak = weakSelf<ProfileCoordinator>()] {
            // Goes back one screen, from the contract choice to the profile beneath it.
            if (const auto self = weak.lock()) self->popCurrent();
        },
        bag_);
}

void ProfileCoordinator::showProfileRegion() {
    ProfileRegionConfigurator::push(
        *container(), ProfileRegionViewModel::Context::profile,
        [weak = weakSelf<ProfileCoordinator>()] {
            if (const auto self = weak.lock()) self->popCurrent();
        },
        bag_);
}

void ProfileCoordinator::showEmailEdit() {
    const auto navigation = container();
    const auto weak = weakSelf<ProfileCoordinator>();
    auto [controller, module] = EmailEditConfigurator::configure();
    const auto& out = module->moduleOutput();
    out.cancel.asObservable().subscribe(onProfileCoordinator<rx::Unit>(weak, &ProfileCoordinator::popCurrent)).disposed(bag_);
    // The edit screen is held weakly, since a strong capture in bag_ would keep it alive after it
    // is popped.
    out.done.asObservable()
        .subscribe([weak, step = std::weak_ptr<uikit::UIViewController>(controller)](
                       const std::pair<corvel::StartChangingAccountEmailParams, corvel::SessionInfo>& started) {
            const auto self = weak.lock();
            // Moves on while the edit screen is still the top one. After the code check is pushed,
            // or the user has gone back, a further `done` is ignored, which prevents a second code
            // check on the stack.
            if (self && isTopStep(*self->container(), step)) self->showEmailConfirmation(started.first, started.second);
        })
        .disposed(bag_);
    navigation->pushViewController(controller, true);
}

void ProfileCoordinator::showEmailConfirmation(const corvel::StartChangingAccountEmailParams& params,
                                               const corvel::SessionInfo& session) {
    const auto navigation = container();
    const auto weak = weakSelf<ProfileCoordinator>();
    auto [controller, module] = OTPCodeCheckConfigurator::assemble(OTPCodeCheckViewModel::EmailChange{params}, session);
    // Cancel and done share this handler. The stack is then profile, edit, code check, and going
    // to the root takes it from three screens to one, so the user does not land on the edit screen
    // again.
    const auto backToProfile = [weak](rx::Unit) {
        if (const auto self = weak.lock()) self->popToRoot(true);
    };
    module->moduleOutput().cancel.asObservable().subscribe(backToProfile).disposed(bag_);
    module->moduleOutput().done.asObservable().subscribe(backToProfile).disposed(bag_);
    navigation->pushViewController(controller, true);
}

void ProfileCoordinator::showChangePassword(const std::string& phone) {
    const auto child = RestorePasswordCoordinator::create(container(), RestorePasswordCoordinator::Context::profile(phone));
    const auto weak = weakSelf<ProfileCoordinator>();
    // Both outputs are connected before start() so that nothing the child sends is missed.
    // Finishing drops whatever steps the child has pushed above the profile.
    child->output.finish.asObservable()
        .subscribe([weak](rx::Unit) {
            if (const auto self = weak.lock()) self->popToRoot(true);
        })
        .disposed(bag_);
    child->output.didDeinit.asObservable()
        .subscribe([weak, weakChild = std::weak_ptr<RestorePasswordCoordinator>(child)](rx::Unit) {
            if (const auto self = weak.lock()) self->restorePasswordDidDeinit(weakChild.lock());
        })
        .disposed(bag_);
    // Hides the bar and pushes the new password step, which goes on to the phone step and the code check.
    child->start();
}

void ProfileCoordinator::restorePasswordDidDeinit(const std::shared_ptr<RestorePasswordCoordinator>& child) {
    // A null child has already been destroyed, so there is nothing to take out. Otherwise the
    // entry is found by address, and removing it gives up the list's ownership.
    if (child) removeChildCoordinator(*container(), child.get());
}

void ProfileCoordinator::popCurrent() {
    container()->popViewController(true);
}
