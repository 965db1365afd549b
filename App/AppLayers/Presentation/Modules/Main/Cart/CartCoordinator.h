#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Presentation/Modules/Main/Cart/Preorder/PreorderDeliveryTypeModuleProtocol.h"
#include "App/Shell/Coordinator/CoordinatorKinds.h"
#include "Corvel/Products/ProductShort.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// The cart tab: the cart as the root, the contract choice, and the pre-order with the pickup offices above it.
// It reports to the main flow what crosses tabs.
class CartCoordinator final : public NavigationCoordinator {
public:
    struct Output {
        // A pre-order has ended; nobody needs to follow it.
        rx::PublishRelay<rx::Unit> finish;
        // Select the catalogue tab at its root.
        rx::PublishRelay<rx::Unit> catalog;
        // Select the requests tab at its root.
        rx::PublishRelay<rx::Unit> requests;
        // The tab's badge: the number of cart lines as text, none for an empty cart. Replays the latest.
        rx::BehaviorRelay<std::optional<std::string>> badge{std::nullopt};
    };

    // Registers the coordinator in the container's child list, which keeps it alive with the container.
    static std::shared_ptr<CartCoordinator> create(const std::shared_ptr<uikit::UINavigationController>& container);
    ~CartCoordinator() override;

    const Output output{};

    // Hides the navigation bar (each screen draws its header), sets the tab item and shows the cart.
    void start() override;

protected:
    using NavigationCoordinator::NavigationCoordinator;

private:
    void setupTabBarItem();
    void showCart();
    // The card of a line's product, titled as the cart.
    void showProduct(const corvel::ProductShort& product);
    void showProfileContract();
    void showPreorderDeliveryType();
    void showDeliveryAddressList(const rx::BehaviorRelay<std::optional<corvel::Office>>& office);

    rx::DisposeBag bag_;
};
