#include "App/AppLayers/Presentation/Modules/Main/Catalog/CatalogCoordinator.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/CatalogConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/ProductConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/ProductsListConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategories/SubCategoriesConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractConfigurator.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Resources/R.h"
#include "platform/rx/Binder.h"

using corvel::ProductCategory;
using corvel::ProductShort;

std::shared_ptr<CatalogCoordinator> CatalogCoordinator::create(
    const std::shared_ptr<uikit::UINavigationController>& container, Output output) {
    return std::shared_ptr<CatalogCoordinator>(new CatalogCoordinator(container, std::move(output)));
}

CatalogCoordinator::~CatalogCoordinator() { logRelease("CatalogCoordinator"); }

void CatalogCoordinator::start() {
    container()->setNavigationBarHidden(true, false);
    showCatalog();
    setupTabBarItem();
}

void CatalogCoordinator::showCatalog() {
    const auto module = CatalogConfigurator::configure();
    const auto& out = module.module->moduleOutput();
    const auto weak = weakCoordinator();
    out.category.asObservable()
        .subscribe([weak](const ProductCategory& category) {
            if (const auto self = weak.lock()) self->showSubCategories(category);
        })
        .disposed(bag);
    out.products.asObservable()
        .subscribe([weak](const ProductCategory& category) {
            if (const auto self = weak.lock()) self->showProductsList(category, std::nullopt);
        })
        .disposed(bag);
    out.contract.asObservable()
        .subscribe([weak](rx::Unit) {
            if (const auto self = weak.lock()) self->showProfileContract();
        })
        .disposed(bag);
    out.showMenu.asObservable().bind(output.menu).disposed(bag);
    out.popToRoot.asObservable()
        .subscribe([weak](rx::Unit) {
            if (const auto self = weak.lock()) self->popToRoot(true);
        })
        .disposed(bag);
    container()->setViewControllers({module.controller}, true);
}

void CatalogCoordinator::setupTabBarItem() {
    auto& item = container()->tabBarItem();
    item.image = R::image::icn_menu_catalog().image();
    item.title = LocalizationService::localized("mainMenu_catalog");
}

void CatalogCoordinator::showSubCategories(const ProductCategory& category) {
    const auto module = SubCategoriesConfigurator::configure();
    module.module->moduleInput().category.accept(category);
    const auto& out = module.module->moduleOutput();
    const auto weak = weakCoordinator();
    out.category.asObservable()
        .subscribe([weak](const ProductCategory& child) {
            if (const auto self = weak.lock()) self->showSubCategories(child);
        })
        .disposed(bag);
    out.products.asObservable()
        .subscribe([weak](const ProductCategory& child) {
            if (const auto self = weak.lock()) self->showProductsList(child, std::nullopt);
        })
        .disposed(bag);
    out.contract.asObservable()
        .subscribe([weak](rx::Unit) {
            if (const auto self = weak.lock()) self->showProfileContract();
        })
        .disposed(bag);
    container()->pushViewController(module.controller, true);
}

void CatalogCoordinator::showProductsList(const std::optional<ProductCategory>& category,
                                          const std::optional<std::string>& searchString) {
    const auto module = ProductsListConfigurator::configure();
    if (category) module.module->moduleInput().category.accept(*category);
    if (searchString) module.module->moduleInput().searchString.accept(*searchString);
    // Taken now: a later search text of the same list does not rename the cards opened from it.
    const std::string title = searchString ? *searchString : category ? category->title : std::string();
    const auto& out = module.module->moduleOutput();
    const auto weak = weakCoordinator();
    out.product.asObservable()
        .bind(rx::Binder<ProductShort>(weak, [title](CatalogCoordinator& self, const ProductShort& product) {
            self.showProduct(product, title);
        }))
        .disposed(bag);
    out.contract.asObservable()
        .subscribe([weak](rx::Unit) {
            if (const auto self = weak.lock()) self->showProfileContract();
        })
        .disposed(bag);
    container()->pushViewController(module.controller, true);
}

void CatalogCoordinator::showProduct(const ProductShort& product, const std::string& title) {
    const auto module = ProductConfigurator::configure();
    module.module->moduleInput().product.accept(product);
    module.module->moduleInput().title.accept(title);
    const auto& out = module.module->moduleOutput();
    const auto weak = weakCoordinator();
    out.contract.asObservable()
        .subscribe([weak](rx::Unit) {
            if (const auto self = weak.lock()) self->showProfileContract();
        })
        .disposed(bag);
    out.product.asObservable()
        .subscribe([weak, title](const ProductShort& related) {
            if (const auto self = weak.lock()) self->showProduct(related, title);
        })
        .disposed(bag);
    container()->pushViewController(module.controller, true);
}

void CatalogCoordinator::showProfileContract() {
    const auto weak = weakCoordinator();
    ProfileContractConfigurator::push(
        *container(), ProfileContractViewModel::Context::profile,
        [weak] {
            if (const auto self = weak.lock()) self->container()->popViewController(true);
        },
        bag);
}
