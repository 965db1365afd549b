#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/Auth/WebDocument/WebInfoModuleProtocol.h"
#include "App/Shell/Coordinator/CoordinatorKinds.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// The side menu's flow: presents the menu in a navigation container of its own over the current screen, pushes
// the contacts, the feedback form and the documents onto that container, and dismisses it when the menu closes.
class MenuCoordinator final : public NavigationCoordinator {
public:
    struct Output {
        // The menu has closed and been dismissed.
        rx::PublishRelay<rx::Unit> finish;
    };

    // Joins the container's child list, which keeps it alive until the flow removes it.
    static std::shared_ptr<MenuCoordinator> create(const std::shared_ptr<uikit::UINavigationController>& container);
    ~MenuCoordinator() override;

    void start() override;

    // The menu's own container, once the menu is shown.
    const std::shared_ptr<uikit::UINavigationController>& subContainer() const { return subContainer_; }

    const Output output{};

private:
    using NavigationCoordinator::NavigationCoordinator;

    void showSideMenu();
    template <class Configurator>
    void pushModule();
    void showWebInfo(const WebInfoModuleProtocol::WebViewInfo& info);

    std::shared_ptr<uikit::UINavigationController> subContainer_;
    rx::DisposeBag bag_;
};
