#pragma once

#include <memory>

#include "App/Shell/Coordinator/CoordinatorKinds.h"
#include "Corvel/Products/ProductShort.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// The favourites tab's flow: the list as the tab's root, the product card, the contract choice over either, and
// the empty list's jump to the catalogue passed up to the main flow.
class FavoriteCoordinator final : public NavigationCoordinator {
public:
    struct Output {
        // The main flow selects the catalogue tab at its root.
        rx::PublishRelay<rx::Unit> gotoCatalog;
    };

    static std::shared_ptr<FavoriteCoordinator> create(const std::shared_ptr<uikit::UINavigationController>& container);
    ~FavoriteCoordinator() override;

    void start() override;

    const Output output{};

private:
    using NavigationCoordinator::NavigationCoordinator;

    void setupTabBarItem();
    void showFavoritesList();
    void showProduct(const corvel::ProductShort& product);
    void showProfileContract();

    rx::DisposeBag bag_;
};
