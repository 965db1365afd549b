#pragma once

#include <memory>

#include "App/Shell/Coordinator/CoordinatorKinds.h"
#include "Corvel/Promontion/Promotion.h"
#include "platform/rx/DisposeBag.h"

// The UI kit showcase: its root screen and, for each of the root's buttons, a demo screen or a real screen of
// another area, built afresh on every tap. It lives while its navigation controller keeps it in its child list.
class UIKitCoordinator final : public NavigationCoordinator {
public:
    // Joins the container's child list, which keeps it alive.
    static std::shared_ptr<UIKitCoordinator> create(const std::shared_ptr<uikit::UINavigationController>& container);
    ~UIKitCoordinator() override;

    // Shows the root.
    void start() override;

    // The root in place of the whole stack; its buttons lead to the operations below.
    void showUIKit();
    void showInputFields();
    void showButtons();
    void showListElements();
    void showOtherElements();
    // The delivery-type step of the pre-order, fed nothing.
    void showPreorder();
    // The contract choice in its sign-in texts; what it stores is not followed.
    void showProfileContract();
    // The promotion list in place of the whole stack; a chosen promotion opens its card on top.
    void showPromotionList();
    void showPromotion(const corvel::Promotion& promotion);
    // The product filter screen with no category and no choice.
    void showProductFilter();
    // The saved filter sets of the category "123"; what is chosen there is not followed.
    void showUserFilters();

protected:
    using NavigationCoordinator::NavigationCoordinator;

private:
    // Pushes the module that `Configurator::configure()` builds, feeding and following nothing.
    template <class Configurator>
    void pushModule();

    rx::DisposeBag bag_;
};
