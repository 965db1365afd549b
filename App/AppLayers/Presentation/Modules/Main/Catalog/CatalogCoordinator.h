#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/Shell/Coordinator/CoordinatorKinds.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/ProductFilter/ProductFilterModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/UserFilterList/UserFilterListModuleProtocol.h"
#include "Corvel/Categories/ProductCategory.h"
#include "Corvel/Filter/ProductFilterShort.h"
#include "Corvel/Filter/UserProductFilter.h"
#include "Corvel/Products/ProductShort.h"
#include "Corvel/Promontion/Promotion.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// The catalogue tab as one flow: the root, sub-categories at any depth, product lists by category, search text,
// filter or promotion, product cards, the search screen, the product filter with its saved sets, the promotions
// and the contract choice. It builds each screen, feeds its input before showing it, and follows its outputs;
// only controllers go onto the stack, so a popped screen is released with its view model.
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

    // Replaces the list on top when a product list is on the stack (the filter was applied from a list), else pushes.
    void showFilteredProductsList(const corvel::ProductCategory& category,
                                  const std::vector<corvel::ProductFilterShort>& filter);
    void showPromotionProductsList(const corvel::Promotion& promotion);
    // The texts the customer searches for on the pushed search screen.
    rx::Observable<std::string> showSearch(const std::optional<std::string>& text);
    void showProductFilter(ProductFilterModuleProtocol::Context context,
                           const std::optional<corvel::ProductCategory>& category,
                           const std::vector<corvel::ProductFilterShort>& filter);
    void showSubCategoriesWithFilter(const std::vector<corvel::ProductCategory>& categories,
                                     const std::vector<corvel::ProductFilterShort>& filter,
                                     const std::optional<std::int64_t>& countProduct);
    // `filterScreen` is the input of the filter screen under the list: it receives the chosen set.
    void showUserFilterList(const std::optional<corvel::ProductCategory>& category,
                            const std::optional<std::string>& selectedFilterId,
                            const ProductFilterModuleProtocol::ModuleInput& filterScreen);
    // The saved set list and the filter screen under it (their inputs `list` and `filterScreen`) hear of each
    // change the editor stores.
    void showEditUserFilter(const corvel::UserProductFilter& userFilter, const UserFilterListModuleProtocol::ModuleInput& list,
                            const ProductFilterModuleProtocol::ModuleInput& filterScreen);
    void showPromotionList();
    void showPromotion(const corvel::Promotion& promotion);

    const Output output{};
    // Every subscription of every screen shown, for the coordinator's whole life.
    rx::DisposeBag bag;

protected:
    CatalogCoordinator(const std::shared_ptr<uikit::UINavigationController>& container, Output output)
        : NavigationCoordinator(container), output(std::move(output)) {}

private:
    enum class ListKind { plain, filtered, promotion };

    std::weak_ptr<CatalogCoordinator> weakCoordinator() { return weakSelf<CatalogCoordinator>(); }
    // Builds and wires a product list; cards opened from it carry `title`. Lists of a promotion follow neither
    // their filter nor their search action.
    std::shared_ptr<uikit::UIViewController> makeProductsList(
        const std::optional<corvel::ProductCategory>& category, const std::optional<std::string>& searchString,
        std::optional<std::vector<corvel::ProductFilterShort>> filter, std::optional<corvel::Promotion> promotion,
        const std::string& title, ListKind kind);
    // The root's and the sub-categories' search: each text found opens a new list over the search screen.
    void followSearch(const rx::Observable<rx::Unit>& search);

};
