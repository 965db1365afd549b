/*
 * Moves the customer between the catalogue's screens. Each step follows one path: configure a
 * module, feed its inputs, subscribe to its outputs, then hand its controller to the navigation
 * container. An output carries the data the next screen needs, so one screen's event becomes the
 * arguments of the next show method. Results travel back through captured input relays: a search
 * text reaches the list that asked for it, and a chosen saved set reaches the filter screen.
 * Handlers share one bag and reach the coordinator through a weak pointer, and start() has to run
 * first because it gives the stack its root.
 */
#include "App/AppLayers/Presentation/Modules/Main/Catalog/CatalogCoordinator.h"

#include <algorithm>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/CatalogConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/ProductConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/ProductsListConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Search/SearchConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategories/SubCategoriesConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategoriesWithFilter/SubCategoriesWithFilterConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/EditUserFilter/EditUserFilterConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/ProductFilter/ProductFilterConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/UserFilterList/UserFilterListConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/Promotion/PromotionConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/PromotionList/PromotionListConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractConfigurator.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Resources/R.h"
#include "platform/rx/Binder.h"

using corvel::ProductCategory;
using corvel::ProductFilterShort;
using corvel::ProductShort;
using corvel::Promotion;
using corvel::UserProductFilter;
using FilterContext = ProductFilterModuleProtocol::Context;
using CategoryAndFilter = std::pair<ProductCategory, std::vector<ProductFilterShort>>;

namespace {

// Subscribes `action` to `source` with the coordinator held weakly: once it has gone, nothing happens.
template <class T, class F>
void follow(const rx::Observable<T>& source, const std::weak_ptr<CatalogCoordinator>& weak, rx::DisposeBag& bag,
            F action) {
    // The coordinator owns the bag, the bag owns the subscription and the subscription owns this
    // closure, so a strong pointer here would form a cycle and keep the coordinator alive. Actions
    // therefore receive it as an argument instead of capturing it.
    source
        .subscribe([weak, action = std::move(action)](const T& value) {
            // The locked pointer lives until the action returns, so the coordinator cannot be
            // destroyed halfway through a handler.
            if (const auto self = weak.lock()) action(*self, value);
        })
        .disposed(bag);
}

}  // namespace

// The constructor is protected, which rules out std::make_shared, so the object is made with new
// and wrapped at once. Shared ownership is required because the handlers work with weak pointers
// to the coordinator.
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
    // The root reports a category through two outputs: this one goes a level deeper into
    // sub-categories, while the next opens the products of the category itself, without a search
    // text.
    follow(out.category.asObservable(), weak, bag,
           [](CatalogCoordinator& self, const ProductCategory& category) { self.showSubCategories(category); });
    follow(out.products.asObservable(), weak, bag, [](CatalogCoordinator& self, const ProductCategory& category) {
        self.showProductsList(category, std::nullopt);
    });
    follow(out.contract.asObservable(), weak, bag, [](CatalogCoordinator& self, rx::Unit) { self.showProfileContract(); });
    // Goes straight into the parent's relay; no coordinator is needed in between, so nothing is
    // locked here.
    out.showMenu.asObservable().bind(output.menu).disposed(bag);
    follow(out.popToRoot.asObservable(), weak, bag, [](CatalogCoordinator& self, rx::Unit) { self.popToRoot(true); });
    follow(out.promotion.asObservable(), weak, bag, [](CatalogCoordinator& self, rx::Unit) { self.showPromotionList(); });
    followSearch(out.search.asObservable());
    // Sets the whole stack rather than pushing, so whatever the container held before is dropped
    // and the root has nothing to go back to.
    container()->setViewControllers({module.controller}, true);
}

void CatalogCoordinator::setupTabBarItem() {
    // Taken by reference so that the assignments change the container's own item and not a copy.
    auto& item = container()->tabBarItem();
    item.image = R::image::icn_menu_catalog().image();
    item.title = LocalizationService::localized("mainMenu_catalog");
}

void CatalogCoordinator::followSearch(const rx::Observable<rx::Unit>& search) {
    // Joins all search screens opened from one source screen to a single handler. The handler is
    // subscribed once, and each search screen is later bound into this relay. The relay outlives
    // this method because the closure below captures it.
    const rx::PublishRelay<std::string> texts;
    const auto weak = weakCoordinator();
    follow(texts.asObservable(), weak, bag,
           [](CatalogCoordinator& self, const std::string& text) { self.showProductsList(std::nullopt, text); });
    // Each request pushes a fresh search screen. If the customer then enters "milk", the text
    // passes through the relay to showProductsList(nullopt, "milk"), which pushes a list on top;
    // going back from that list returns to the search screen.
    follow(search, weak, bag, [texts](CatalogCoordinator& self, rx::Unit) {
        self.showSearch(std::nullopt).bind(texts).disposed(self.bag);
    });
}

void CatalogCoordinator::showSubCategories(const ProductCategory& category) {
    const auto module = SubCategoriesConfigurator::configure();
    module.module->moduleInput().category.accept(category);
    const auto& out = module.module->moduleOutput();
    const auto weak = weakCoordinator();
    // Recursive by way of events: choosing a child pushes another screen of the same kind, so the
    // stack grows by one controller for each level entered and going back climbs one level.
    follow(out.category.asObservable(), weak, bag,
           [](CatalogCoordinator& self, const ProductCategory& child) { self.showSubCategories(child); });
    follow(out.products.asObservable(), weak, bag, [](CatalogCoordinator& self, const ProductCategory& child) {
        self.showProductsList(child, std::nullopt);
    });
    follow(out.contract.asObservable(), weak, bag, [](CatalogCoordinator& self, rx::Unit) { self.showProfileContract(); });
    // The filter opens for the parent category with nothing selected. The subcategories context
    // matters later, when a result arrives: it leaves the filter screen on the stack.
    follow(out.filter.asObservable(), weak, bag, [](CatalogCoordinator& self, const ProductCategory& parent) {
        self.showProductFilter(FilterContext::subcategories, parent, {});
    });
    followSearch(out.search.asObservable());
    container()->pushViewController(module.controller, true);
}

// Returns the controller without showing it, because callers differ: most push it, while a
// filtered list may take the place of the one on top. Filter and promotion go in at construction;
// category and search text go in through relays, and only when present, so an absent one leaves
// the relay untouched.
std::shared_ptr<uikit::UIViewController> CatalogCoordinator::makeProductsList(
    const std::optional<ProductCategory>& category, const std::optional<std::string>& searchString,
    std::optional<std::vector<ProductFilterShort>> filter, std::optional<Promotion> promotion, const std::string& title,
    ListKind kind) {
    const auto module = ProductsListConfigurator::configure(std::move(filter), std::move(promotion));
    const auto& in = module.module->moduleInput();
    if (category) in.category.accept(*category);
    if (searchString) in.searchString.accept(*searchString);
    const auto& out = module.module->moduleOutput();
    const auto weak = weakCoordinator();
    // The title is captured by value since the closure runs long after the caller's string may
    // have gone.
    out.product.asObservable()
        .bind(rx::Binder<ProductShort>(weak, [title](CatalogCoordinator& self, const ProductShort& product) {
            self.showProduct(product, title);
        }))
        .disposed(bag);
    follow(out.contract.asObservable(), weak, bag, [](CatalogCoordinator& self, rx::Unit) { self.showProfileContract(); });
    // Product and contract are wired above for each kind of list; the filter and search actions
    // below are only for plain and filtered lists, which are treated alike here.
    if (kind == ListKind::promotion) return module.controller;
    // The list sends its category together with the filters it has in effect, so the filter screen
    // starts from the current selection rather than from an empty one.
    follow(out.filter.asObservable(), weak, bag, [](CatalogCoordinator& self, const CategoryAndFilter& chosen) {
        self.showProductFilter(FilterContext::product, chosen.first, chosen.second);
    });
    // The same list takes the new text; the search screen goes, but the text arrives even without the flow.
    out.search.asObservable()
        .subscribe([weak, searchString = in.searchString](const std::optional<std::string>& current) {
            // Opens the search screen with the list's current text. The inner subscription belongs
            // to the coordinator's bag, so one more is added each time search is opened from this
            // list.
            const auto self = weak.lock();
            if (!self) return;
            self->showSearch(current)
                .subscribe([weak, searchString](const std::string& text) {
                    // Unlike followSearch, no new list is made. With root, list, search on the
                    // stack, a new text pops back to root, list, and the list's own input then
                    // receives that text.
                    if (const auto flow = weak.lock()) flow->container()->popViewController(true);
                    searchString.accept(text);
                })
                .disposed(self->bag);
        })
        .disposed(bag);
    return module.controller;
}

// The search text takes precedence in the title: category "Dairy" with the text "milk" gives
// "milk", the category alone gives "Dairy", and neither gives an empty title.
void CatalogCoordinator::showProductsList(const std::optional<ProductCategory>& category,
                                          const std::optional<std::string>& searchString) {
    // Taken now: a later search text of the same list does not rename the cards opened from it.
    const std::string title = searchString ? *searchString : category ? category->title : std::string();
    container()->pushViewController(
        makeProductsList(category, searchString, std::nullopt, std::nullopt, title, ListKind::plain), true);
}

void CatalogCoordinator::showFilteredProductsList(const ProductCategory& category,
                                                  const std::vector<ProductFilterShort>& filter) {
    const auto list = makeProductsList(category, std::nullopt, filter, std::nullopt, category.title, ListKind::filtered);
    const auto& stack = container()->viewControllers();
    // Looks through the whole stack and not just its top. The list built above is not on the stack
    // yet, so it cannot match itself.
    const bool listShown = std::any_of(stack.begin(), stack.end(), [](const auto& controller) {
        return std::dynamic_pointer_cast<ProductsListViewController>(controller) != nullptr;
    });
    // Applied from a list, root, list, filter has already been cut to root, list by the filter
    // handler, and the new list replaces the old one, so repeated filtering does not pile up
    // lists. Applied from sub-categories with no list open, the new list is pushed over the filter
    // screen.
    if (listShown)
        replaceLast(1, {list}, false);
    else
        container()->pushViewController(list, true);
}

// The promotion alone selects the products, with no category, text or filter, and its title
// becomes the caption of the cards opened from the list.
void CatalogCoordinator::showPromotionProductsList(const Promotion& promotion) {
    container()->pushViewController(
        makeProductsList(std::nullopt, std::nullopt, std::nullopt, promotion, promotion.title, ListKind::promotion), true);
}

// Pushes the screen at once but leaves the meaning of a found text to the caller, which has to
// subscribe: followSearch opens a new list, while an existing list updates itself and removes the
// search screen.
rx::Observable<std::string> CatalogCoordinator::showSearch(const std::optional<std::string>& text) {
    const auto module = SearchConfigurator::configure();
    module.module->moduleInput().item.accept(text);
    container()->pushViewController(module.controller, true);
    return module.module->moduleOutput().search.asObservable();
}

void CatalogCoordinator::showProduct(const ProductShort& product, const std::string& title) {
    const auto module = ProductConfigurator::configure();
    module.module->moduleInput().product.accept(product);
    module.module->moduleInput().title.accept(title);
    const auto& out = module.module->moduleOutput();
    const auto weak = weakCoordinator();
    follow(out.contract.asObservable(), weak, bag, [](CatalogCoordinator& self, rx::Unit) { self.showProfileContract(); });
    // Related products open further cards with the same title, so a chain of cards started from
    // "Dairy" keeps that caption at any depth.
    follow(out.product.asObservable(), weak, bag, [title](CatalogCoordinator& self, const ProductShort& related) {
        self.showProduct(related, title);
    });
    container()->pushViewController(module.controller, true);
}

void CatalogCoordinator::showProfileContract() {
    const auto weak = weakCoordinator();
    // The configurator does the pushing itself, which is why no pushViewController follows. The
    // closure takes the top screen off again, returning to whichever screen asked for the
    // contract.
    ProfileContractConfigurator::push(
        *container(), ProfileContractViewModel::Context::profile,
        [weak] {
            if (const auto self = weak.lock()) self->container()->popViewController(true);
        },
        bag);
}

void CatalogCoordinator::showProductFilter(FilterContext context, const std::optional<ProductCategory>& category,
                                           const std::vector<ProductFilterShort>& filter) {
    const auto module = ProductFilterConfigurator::configure(category, filter);
    const auto& out = module.module->moduleOutput();
    const auto weak = weakCoordinator();
    follow(out.showFilteredCategories.asObservable(), weak, bag,
           [](CatalogCoordinator& self, const ProductFilterModuleProtocol::FilteredCategories& found) {
               self.showSubCategoriesWithFilter(found.categories, found.filter, found.productsCount);
           });
    follow(out.showProductList.asObservable(), weak, bag,
           [context](CatalogCoordinator& self, const ProductFilterModuleProtocol::FilteredProductList& found) {
               // The filter screen must leave before the list is replaced: otherwise the
               // replacement would hit the filter screen and the old list would stay underneath.
               // It goes without animation so that both stack changes look like one step.
               if (context == FilterContext::product) self.container()->popViewController(false);
               self.showFilteredProductsList(found.category, found.filter);
           });
    // Keeps a copy of the filter screen's inputs, through which the saved set list can later
    // answer the screen that opened it.
    follow(out.changeCustomSet.asObservable(), weak, bag,
           [category, filterScreen = module.module->moduleInput()](CatalogCoordinator& self,
                                                                   const std::optional<std::string>& selected) {
               self.showUserFilterList(category, selected, filterScreen);
           });
    container()->pushViewController(module.controller, true);
}

void CatalogCoordinator::showSubCategoriesWithFilter(const std::vector<ProductCategory>& categories,
                                                     const std::vector<ProductFilterShort>& filter,
                                                     const std::optional<std::int64_t>& countProduct) {
    const auto module = SubCategoriesWithFilterConfigurator::configure();
    const auto& in = module.module->moduleInput();
    in.categories.accept(categories);
    in.filter.accept(filter);
    in.countProduct.accept(countProduct);
    const auto& out = module.module->moduleOutput();
    const auto weak = weakCoordinator();
    // The chosen category comes with the filter that applies to it, so the list opens already
    // filtered.
    follow(out.products.asObservable(), weak, bag, [](CatalogCoordinator& self, const CategoryAndFilter& chosen) {
        self.showFilteredProductsList(chosen.first, chosen.second);
    });
    follow(out.finish.asObservable(), weak, bag,
           [](CatalogCoordinator& self, rx::Unit) { self.container()->popViewController(true); });
    container()->pushViewController(module.controller, true);
}

void CatalogCoordinator::showUserFilterList(const std::optional<ProductCategory>& category,
                                            const std::optional<std::string>& selectedFilterId,
                                            const ProductFilterModuleProtocol::ModuleInput& filterScreen) {
    const auto module = UserFilterListConfigurator::configure();
    const auto& in = module.module->moduleInput();
    // The category id is fed in either case, while the selected id is fed only when a saved set is
    // in use.
    in.categoryId.accept(category ? category->id : std::string());
    if (selectedFilterId) in.selectedFilterId.accept(*selectedFilterId);
    const auto& out = module.module->moduleOutput();
    const auto weak = weakCoordinator();
    // The filter screen receives the chosen set before the list above it is popped, so the set is
    // already there when that screen comes back into view.
    follow(out.selectedFilter.asObservable(), weak, bag,
           [userFilter = filterScreen.userFilter](CatalogCoordinator& self, const UserProductFilter& chosen) {
               userFilter.accept(chosen);
               self.container()->popViewController(true);
           });
    follow(out.changeFilter.asObservable(), weak, bag,
           [list = in, filterScreen](CatalogCoordinator& self, const UserProductFilter& edited) {
               self.showEditUserFilter(edited, list, filterScreen);
           });
    container()->pushViewController(module.controller, true);
}

void CatalogCoordinator::showEditUserFilter(const UserProductFilter& userFilter,
                                            const UserFilterListModuleProtocol::ModuleInput& list,
                                            const ProductFilterModuleProtocol::ModuleInput& filterScreen) {
    const auto module = EditUserFilterConfigurator::configure(userFilter);
    const auto& out = module.module->moduleOutput();
    // A stored change concerns two screens below the editor, so the same output is bound to both.
    // These bindings join relay to relay and do not involve the coordinator.
    out.setChanged.asObservable().bind(list.setChanged).disposed(bag);
    out.setChanged.asObservable().bind(filterScreen.setChanged).disposed(bag);
    const auto weak = weakCoordinator();
    // Goes to the saved set list alone; the filter screen is not told of this event.
    follow(out.updateFilter.asObservable(), weak, bag,
           [update = list.update](CatalogCoordinator&, rx::Unit) { update.accept(rx::Unit{}); });
    follow(out.finish.asObservable(), weak, bag,
           [](CatalogCoordinator& self, rx::Unit) { self.container()->popViewController(true); });
    container()->pushViewController(module.controller, true);
}

void CatalogCoordinator::showPromotionList() {
    const auto module = PromotionListConfigurator::configure();
    const auto& out = module.module->moduleOutput();
    const auto weak = weakCoordinator();
    follow(out.promotion.asObservable(), weak, bag,
           [](CatalogCoordinator& self, const Promotion& promotion) { self.showPromotion(promotion); });
    follow(out.changeContract.asObservable(), weak, bag,
           [](CatalogCoordinator& self, rx::Unit) { self.showProfileContract(); });
    container()->pushViewController(module.controller, true);
}

void CatalogCoordinator::showPromotion(const Promotion& promotion) {
    const auto module = PromotionConfigurator::configure(promotion);
    const auto& out = module.module->moduleOutput();
    const auto weak = weakCoordinator();
    follow(out.changeContract.asObservable(), weak, bag,
           [](CatalogCoordinator& self, rx::Unit) { self.showProfileContract(); });
    // Despite the output's name, this opens the product list of the promotion and not the
    // catalogue root.
    follow(out.showCatalog.asObservable(), weak, bag,
           [](CatalogCoordinator& self, const Promotion& chosen) { self.showPromotionProductsList(chosen); });
    container()->pushViewController(module.controller, true);
}
