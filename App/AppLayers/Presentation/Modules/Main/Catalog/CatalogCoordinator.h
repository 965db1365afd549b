#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/Shell/Coordinator/CoordinatorKinds.h"
#include "Corvel/Categories/ProductCategory.h"
#include "Corvel/Products/ProductShort.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// The catalogue tab as one flow: the root, sub-categories at any depth, product lists by category or search
// text, product cards and the contract choice. It builds each screen, feeds its input before showing it, and
// follows its outputs; only controllers go onto the stack, so a popped screen is released with its view model.
class CatalogCoordinator final : public NavigationCoordinator {
public:
    struct Output {
        // Declared for the parent; the catalogue never ends its flow.
        rx::PublishRelay<rx::Unit> finish;
        // Opens the side menu over the catalogue.
        rx::PublishRelay<rx::Unit> menu;
    };

    static std::shared_ptr<CatalogCoordinator> create(const std::shared_ptr<uikit::UINavigationController>& container,
                                                      Output output);
    ~CatalogCoordinator() override;

    // Hides the navigation bar, shows the root as the only screen and names the tab.
    void start() override;

    void showCatalog();
    void setupTabBarItem();
    void showSubCategories(const corvel::ProductCategory& category);
    void showProductsList(const std::optional<corvel::ProductCategory>& category,
                          const std::optional<std::string>& searchString);
    // `title` is the caption of the screen the card was opened from.
    void showProduct(const corvel::ProductShort& product, const std::string& title);
    void showProfileContract();

    const Output output;
    // Every subscription of every screen shown, for the coordinator's whole life.
    rx::DisposeBag bag;

protected:
    CatalogCoordinator(const std::shared_ptr<uikit::UINavigationController>& container, Output output)
        : NavigationCoordinator(container), output(std::move(output)) {}

private:
    std::weak_ptr<CatalogCoordinator> weakCoordinator() { return weakSelf<CatalogCoordinator>(); }
};
