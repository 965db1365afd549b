#pragma once

#include <memory>
#include <string>

#include "App/Shell/Coordinator/CoordinatorKinds.h"
#include "Corvel/API/APIParams/Account/StartChangingAccountEmailParams.h"
#include "Corvel/Auth/SessionInfo.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

class RestorePasswordCoordinator;

// The profile tab: the profile at the root, and from it the contract and region choices, the e-mail change with
// its code check, and the password change as a child flow; every route comes back to the profile.
class ProfileCoordinator final : public NavigationCoordinator {
public:
    struct Output {
        // Never emitted; the main flow does not follow it.
        rx::PublishRelay<rx::Unit> finish;
    };

    // Joins the container's child list, which keeps it alive.
    static std::shared_ptr<ProfileCoordinator> create(const std::shared_ptr<uikit::UINavigationController>& container);
    ~ProfileCoordinator() override;

    // Hides the navigation bar (the screens draw their headers), sets the tab item and shows the profile as the
    // whole stack.
    void start() override;

    const Output output{};

protected:
    using NavigationCoordinator::NavigationCoordinator;

private:
    void setupTabBarItem();
    void showProfile();
    void showProfileContract();
    void showProfileRegion();
    void showEmailEdit();
    void showEmailConfirmation(const corvel::StartChangingAccountEmailParams& params, const corvel::SessionInfo& session);
    void showChangePassword(const std::string& phone);
    void restorePasswordDidDeinit(const std::shared_ptr<RestorePasswordCoordinator>& child);
    void popCurrent();

    rx::DisposeBag bag_;
};
