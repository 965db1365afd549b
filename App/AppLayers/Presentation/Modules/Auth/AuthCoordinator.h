#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/Auth/WebDocument/WebInfoModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileRegion/ProfileRegionViewModel.h"
#include "App/Shell/Coordinator/CoordinatorKinds.h"
#include "Corvel/Auth/SessionInfo.h"
#include "Corvel/Auth/StartRegistrationParams.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

class RestorePasswordCoordinator;

// The signed-out part of the app: the login screen at the root, registration with its code check, the region and
// contract choices after a sign-in, the documents, and the password restore flow as a child.
class AuthCoordinator final : public NavigationCoordinator {
public:
    struct Output {
        // Signed in or registered; the tokens are stored.
        rx::PublishRelay<rx::Unit> finish;
        // The registration's code check was cancelled.
        rx::PublishRelay<rx::Unit> cancel;
    };

    // Joins the container's child list, which keeps it alive.
    static std::shared_ptr<AuthCoordinator> create(const std::shared_ptr<uikit::UINavigationController>& container);
    ~AuthCoordinator() override;

    // Hides the bar and puts the login screen in place of the whole stack.
    void start() override;

    const Output output{};

protected:
    using NavigationCoordinator::NavigationCoordinator;

private:
    void showLogin();
    void showRegistration();
    void showRegionSelect(ProfileRegionViewModel::Context context);
    void regionSelected(ProfileRegionViewModel::Context context);
    void showContractSelect();
    void showCodeCheck(const corvel::StartRegistrationParams& params, const corvel::SessionInfo& session);
    void showWebInfo(const WebInfoModuleProtocol::WebViewInfo& info);
    void showRestorePassword();
    void restorePasswordDidFinish(const std::shared_ptr<RestorePasswordCoordinator>& child);

    rx::DisposeBag bag_;
};
