#pragma once

#include <memory>
#include <string>

#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/PhoneInput/PhoneInputModuleProtocol.h"
#include "App/Shell/Coordinator/CoordinatorKinds.h"
#include "Corvel/Auth/Credentials.h"
#include "Corvel/Auth/SessionInfo.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// The three steps that set a new password, from the login screen or the profile: the new password, the phone
// that starts the restore on the server, and the code check. Lives in its container's child list until its
// starter removes it on `didDeinit`.
class RestorePasswordCoordinator final : public NavigationCoordinator {
public:
    using Context = RestorePasswordContext;

    struct Output {
        // The flow is over, completed or cancelled.
        rx::PublishRelay<rx::Unit> finish;
        // The first step's view model is gone: the starter may drop the coordinator.
        rx::PublishRelay<rx::Unit> didDeinit;
    };

    // Joins the container's child list, which keeps it alive.
    static std::shared_ptr<RestorePasswordCoordinator> create(
        const std::shared_ptr<uikit::UINavigationController>& container, Context context);
    ~RestorePasswordCoordinator() override;

    // Hides the bar and pushes the new password step; call after subscribing to `output`.
    void start() override;

    const Output output{};
    const Context context;

protected:
    RestorePasswordCoordinator(const std::shared_ptr<uikit::UINavigationController>& container, Context context)
        : NavigationCoordinator(container), context(std::move(context)) {}

private:
    void showNewPassword();
    void showPhoneInput(const std::string& password);
    void showCodeCheck(const corvel::Credentials& credentials, const corvel::SessionInfo& session);

    rx::DisposeBag bag_;
};
