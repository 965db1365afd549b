/*
 * Runs the side menu in a navigation container of its own, presented over the coordinator's main
 * container. The menu's outputs drive everything: each entry pushes a screen onto the inner
 * container, and finish takes the whole presentation down before telling the coordinator's own
 * listener. The inner container must exist before a push is asked for.
 */
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/MenuCoordinator.h"

#include "App/AppLayers/Presentation/Modules/Auth/WebDocument/WebInfoConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Contacts/ContactsConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Feedback/FeedbackConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/SideMenu/SideMenuConfigurator.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Shell/Coordinator/ChildCoordinators.h"
#include "platform/rx/Rx.h"

std::shared_ptr<MenuCoordinator> MenuCoordinator::create(const std::shared_ptr<uikit::UINavigationController>& container) {
    std::shared_ptr<MenuCoordinator> coordinator(new MenuCoordinator(container));
    addChildCoordinator(*container, coordinator);
    return coordinator;
}

MenuCoordinator::~MenuCoordinator() {
    logRelease("MenuCoordinator");
}

void MenuCoordinator::start() {
    container()->setNavigationBarHidden(true, false);
    showSideMenu();
}

void MenuCoordinator::showSideMenu() {
    auto menu = SideMenuConfigurator::configure();
    const auto& output = menu.module->moduleOutput();
    // The menu's subscriptions are kept in this coordinator's own bag, so they refer back to it
    // weakly to avoid a cycle.
    const auto weak = weakSelf<MenuCoordinator>();
    output.contacts.asObservable()
        .subscribe([weak](rx::Unit) {
            if (const auto self = weak.lock()) self->pushModule<ContactsConfigurator>();
        })
        .disposed(bag_);
    // The rules and the privacy policy both arrive as a document description, so one handler opens
    // either.
    const auto showing = [weak](const WebInfoModuleProtocol::WebViewInfo& info) {
        if (const auto self = weak.lock()) self->showWebInfo(info);
    };
    output.rules.asObservable().subscribe(showing).disposed(bag_);
    output.privacyPolicy.asObservable().subscribe(showing).disposed(bag_);
    output.feedback.asObservable()
        .subscribe([weak](rx::Unit) {
            if (const auto self = weak.lock()) self->pushModule<FeedbackConfigurator>();
        })
        .disposed(bag_);
    output.finish.asObservable()
        .subscribe([weak](rx::Unit) {
            const auto self = weak.lock();
            if (!self) return;
            // The menu is dismissed first, so a listener to finish can start its next step with
            // the menu's presentation already being taken down.
            self->dismiss(false);
            self->output.finish.accept({});
        })
        .disposed(bag_);

    subContainer_ = uikit::UINavigationController::create();
    subContainer_->setViewControllers({menu.controller}, false);
    subContainer_->setNavigationBarHidden(true, false);
    // The overCurrentContext style keeps the screen underneath in place, so it can show through
    // wherever the menu is transparent.
    present(subContainer_, uikit::UIViewController::ModalPresentationStyle::overCurrentContext, false);
}

// Works for any configurator whose configure takes no arguments and returns a result with a
// controller; the module's outputs are not listened to here.
template <class Configurator>
void MenuCoordinator::pushModule() {
    subContainer_->pushViewController(Configurator::configure().controller, true);
}

// Unlike the screens opened by pushModule, a document reports when it is finished, and the
// coordinator then pops the inner container by one screen.
void MenuCoordinator::showWebInfo(const WebInfoModuleProtocol::WebViewInfo& info) {
    auto document = WebInfoConfigurator::configure(info);
    const auto weak = weakSelf<MenuCoordinator>();
    document.module->moduleOutput().finish.asObservable()
        .subscribe([weak](rx::Unit) {
            if (const auto self = weak.lock()) self->subContainer_->popViewController(true);
        })
        .disposed(bag_);
    subContainer_->pushViewController(document.controller, true);
}
