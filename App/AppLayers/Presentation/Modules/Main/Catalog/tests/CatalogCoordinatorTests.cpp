/*
 * Tests which screens the catalogue's coordinator pushes, replaces and pops in response to module
 * outputs. A test fires an output on the module of a shown screen, lets the clock run with
 * settle(), and compares the stack as a list of short names. No test touches a button or needs
 * loaded data. Card titles and module inputs are read where the stack alone cannot show what was
 * passed on. The coordinator is held weakly by the fixture, so its lifetime is under test as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/CatalogViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/CatalogViewModel.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/CatalogCoordinator.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/ProductViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/ProductViewModel.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/ProductsListViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/ProductsListViewModel.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategories/SubCategoriesViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategories/SubCategoriesViewModel.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Search/SearchViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Search/SearchViewModel.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategoriesWithFilter/SubCategoriesWithFilterViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategoriesWithFilter/SubCategoriesWithFilterViewModel.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/EditUserFilter/EditUserFilterViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/EditUserFilter/EditUserFilterViewModel.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/ProductFilter/ProductFilterViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/ProductFilter/ProductFilterViewModel.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/UserFilterList/UserFilterListViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/UserFilterList/UserFilterListViewModel.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/Promotion/PromotionViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/Promotion/PromotionViewModel.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/PromotionList/PromotionListViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/PromotionList/PromotionListViewModel.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractViewController.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractViewModel.h"
#include "App/Shell/Coordinator/ChildCoordinators.h"
#include "App/TestSupport/AppContainerTest.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/views/UIWindow.h"

namespace {

using corvel::ProductCategory;
using corvel::ProductShort;
using corvel::UserProductFilter;
using namespace std::chrono_literals;

// Names the fields a route may use; the image is absent.
ProductCategory routeCategory(std::string id, std::string title, bool hasChilds) {
    return {.id = std::move(id), .title = std::move(title), .image = std::nullopt, .hasChilds = hasChilds};
}

// Just the id and title are set, the title being what later shows up on a card.
corvel::Promotion routePromotion(std::string id, std::string title) {
    corvel::Promotion promotion;
    promotion.id = std::move(id);
    promotion.title = std::move(title);
    return promotion;
}

// The product's title is set so that tests can tell it from the card's own title, which comes from
// elsewhere.
ProductShort routeProduct(std::string id, std::string title) {
    ProductShort product;
    product.id = std::move(id);
    product.title = std::move(title);
    return product;
}

// The module of the screen a controller shows, as its flow sees it.
template <class Module, class Controller>
std::shared_ptr<Module> moduleOfScreen(const std::shared_ptr<uikit::UIViewController>& controller) {
    // Casts twice: the controller to its kind, then its view model across to the module protocol,
    // which works because one object implements both. A screen of another kind gives null, so a
    // test that expects the wrong screen gets no module.
    const auto typed = std::dynamic_pointer_cast<Controller>(controller);
    return typed ? std::dynamic_pointer_cast<Module>(typed->viewModel()) : nullptr;
}

// The catalogue tab's flow on its own navigation stack, as the main flow starts it. The server never answers in
// time here: only the routes are under test.
class CatalogCoordinatorTest : public AppContainerTest {
protected:
    CatalogCoordinatorTest() {
        LocalizationService::shared()->replaceStrings({{"mainMenu_catalog", "Каталог"}});
        // An hour is far beyond the time the tests let pass, so requests stay pending throughout.
        network->delay = std::chrono::hours(1);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        auto coordinator = CatalogCoordinator::create(navigation, {});
        // A weak pointer, so that the fixture does not keep the flow alive and a test can see it
        // end.
        weakCoordinator = coordinator;
        // Subscribed before start(), so that no menu request from the flow can be missed.
        coordinator->output.menu.asObservable().subscribe([this](rx::Unit) { ++menus; }).disposed(flowBag);
        // Hands ownership over to the navigation controller. Without it the coordinator would die
        // with the local pointer at the end of this constructor.
        addChildCoordinator(*navigation, coordinator);
        coordinator->start();
        settle();
    }
    ~CatalogCoordinatorTest() override {
        LocalizationService::shared()->replaceStrings({});
        // Drops the work still queued on the main run loop, such as delayed answers, which would
        // otherwise run in a later test.
        platform::RunLoop::main().discardPending();
    }

    // Gives a push or pop time to finish before the stack is read, while staying far short of the
    // network delay.
    void settle() { driver.advance(600ms); }
    const std::vector<std::shared_ptr<uikit::UIViewController>>& stack() const { return navigation->viewControllers(); }
    std::shared_ptr<uikit::UIViewController> top() const { return navigation->topViewController(); }
    // The kind of each controller on the stack, bottom first.
    std::vector<std::string> kinds() const {
        // The names are copied out, so a result can be kept and compared after the stack has
        // changed. An unlisted kind becomes "?" instead of being skipped, so an unexpected screen
        // still breaks the comparison.
        std::vector<std::string> names;
        for (const auto& controller : stack()) {
            if (std::dynamic_pointer_cast<CatalogViewController>(controller)) names.push_back("root");
            else if (std::dynamic_pointer_cast<SubCategoriesViewController>(controller)) names.push_back("sub");
            else if (std::dynamic_pointer_cast<ProductsListViewController>(controller)) names.push_back("list");
            else if (std::dynamic_pointer_cast<ProductViewController>(controller)) names.push_back("card");
            else if (std::dynamic_pointer_cast<ProfileContractViewController>(controller)) names.push_back("contract");
            else if (std::dynamic_pointer_cast<SearchViewController>(controller)) names.push_back("search");
            else if (std::dynamic_pointer_cast<ProductFilterViewController>(controller)) names.push_back("filter");
            else if (std::dynamic_pointer_cast<SubCategoriesWithFilterViewController>(controller)) names.push_back("matched");
            else if (std::dynamic_pointer_cast<UserFilterListViewController>(controller)) names.push_back("sets");
            else if (std::dynamic_pointer_cast<EditUserFilterViewController>(controller)) names.push_back("editor");
            else if (std::dynamic_pointer_cast<PromotionListViewController>(controller)) names.push_back("promotions");
            else if (std::dynamic_pointer_cast<PromotionViewController>(controller)) names.push_back("promotion");
            else names.push_back("?");
        }
        return names;
    }
    // Looks at the bottom of the stack, not the top, so it works whatever has been pushed above.
    std::shared_ptr<CatalogModuleProtocol> root() const {
        return moduleOfScreen<CatalogModuleProtocol, CatalogViewController>(stack().front());
    }
    // This and the helpers below look at the top screen at the time of the call. After a push the
    // same call gives the new screen's module, or null if its kind differs.
    std::shared_ptr<SubCategoriesModuleProtocol> sub() const {
        return moduleOfScreen<SubCategoriesModuleProtocol, SubCategoriesViewController>(top());
    }
    std::shared_ptr<ProductsListModuleProtocol> list() const {
        return moduleOfScreen<ProductsListModuleProtocol, ProductsListViewController>(top());
    }
    std::shared_ptr<SearchModuleProtocol> search() const {
        return moduleOfScreen<SearchModuleProtocol, SearchViewController>(top());
    }
    std::shared_ptr<ProductFilterModuleProtocol> filter() const {
        return moduleOfScreen<ProductFilterModuleProtocol, ProductFilterViewController>(top());
    }
    // Gives the controller itself, for reading the card's title; cardModule() gives the side that
    // fires outputs.
    std::shared_ptr<ProductViewController> card() const { return std::dynamic_pointer_cast<ProductViewController>(top()); }
    std::shared_ptr<ProductModuleProtocol> cardModule() const {
        return moduleOfScreen<ProductModuleProtocol, ProductViewController>(top());
    }

    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, 390, 844});
    std::shared_ptr<uikit::UINavigationController> navigation = uikit::UINavigationController::create();
    std::weak_ptr<CatalogCoordinator> weakCoordinator;
    int menus = 0;
    // Destroyed before the other members here, so the subscription that counts menu requests ends
    // before its counter does.
    rx::DisposeBag flowBag;
};

// Covers the state right after start(): one screen, no navigation bar, and a tab item with the
// localized title and an image. A menu request must also travel from the root's module to the
// coordinator's output.
TEST_F(CatalogCoordinatorTest, StartingLeavesTheRootAloneUnderAHiddenBar) {
    EXPECT_EQ(kinds(), std::vector<std::string>{"root"});
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_EQ(navigation->tabBarItem().title, "Каталог");
    EXPECT_TRUE(navigation->tabBarItem().image);
    root()->moduleOutput().showMenu.accept({});
    EXPECT_EQ(menus, 1);
}

// Sub-category screens may stack on one another: a category output adds a further level, while a
// products output ends the descent with a list.
TEST_F(CatalogCoordinatorTest, TheTreeLeadsThroughAnyDepthToAListAndACard) {
    root()->moduleOutput().category.accept(routeCategory("c1", "Кровля", true));
    settle();
    EXPECT_EQ(kinds(), (std::vector<std::string>{"root", "sub"}));
    // Here sub() is the first level; after the next settle() the same call returns the second.
    sub()->moduleOutput().category.accept(routeCategory("c2", "Металлочерепица", true));
    settle();
    EXPECT_EQ(kinds(), (std::vector<std::string>{"root", "sub", "sub"}));
    sub()->moduleOutput().products.accept(routeCategory("c3", "Профлист", false));
    settle();
    EXPECT_EQ(kinds(), (std::vector<std::string>{"root", "sub", "sub", "list"}));

    list()->moduleOutput().product.accept(routeProduct("p1", "Профлист С8"));
    settle();
    EXPECT_EQ(kinds(), (std::vector<std::string>{"root", "sub", "sub", "list", "card"}));
    // The card is titled after the list's category, not after the product "Профлист С8".
    EXPECT_EQ(card()->viewModel()->bindings().title.value(), "Профлист");

    // A card opened from a card keeps the title of the first: the product is now a different one,
    // yet the title stays "Профлист".
    cardModule()->moduleOutput().product.accept(routeProduct("p2", "Саморез"));
    settle();
    EXPECT_EQ(kinds(), (std::vector<std::string>{"root", "sub", "sub", "list", "card", "card"}));
    EXPECT_EQ(card()->viewModel()->bindings().title.value(), "Профлист");
}

TEST_F(CatalogCoordinatorTest, CardsOfASearchedListCarryTheSearchText) {
    // Locked for the whole test, which calls the coordinator directly to open a list by text
    // without passing through the search screen.
    const auto coordinator = weakCoordinator.lock();
    coordinator->showProductsList(std::nullopt, std::string("саморез"));
    settle();
    list()->moduleOutput().product.accept(routeProduct("p1", "Саморез кровельный"));
    settle();
    EXPECT_EQ(card()->viewModel()->bindings().title.value(), "саморез");

    // With neither a category nor a text there is nothing to name the card after, so its title is
    // empty. This list goes on top of the earlier card, and list() finds it there.
    coordinator->showProductsList(std::nullopt, std::nullopt);
    settle();
    list()->moduleOutput().product.accept(routeProduct("p1", "Саморез кровельный"));
    settle();
    EXPECT_EQ(card()->viewModel()->bindings().title.value(), "");
}

// Runs the same round trip for two starting points, comparing the whole stack before and after and
// not just its top.
TEST_F(CatalogCoordinatorTest, TheContractChoiceReturnsToTheScreenThatOpenedIt) {
    root()->moduleOutput().products.accept(routeCategory("c3", "Профлист", false));
    settle();
    list()->moduleOutput().product.accept(routeProduct("p1", "Профлист С8"));
    settle();
    // The card asks first. The root then asks while the list and card still lie above it, and the
    // return must keep those too.
    for (const auto& [name, ask] : std::vector<std::pair<std::string, std::function<void()>>>{
             {"card", [this] { cardModule()->moduleOutput().contract.accept({}); }},
             {"root", [this] { root()->moduleOutput().contract.accept({}); }}}) {
        SCOPED_TRACE(name);
        // Taken before the request, as the stack has to come back to exactly this.
        const auto before = kinds();
        ask();
        settle();
        EXPECT_EQ(kinds().back(), "contract");
        const auto choice = moduleOfScreen<ProfileContractModuleProtocol, ProfileContractViewController>(top());
        // Stops the test on a null module, which the next line would otherwise dereference.
        ASSERT_TRUE(choice);
        choice->moduleOutput().done.accept({});
        settle();
        EXPECT_EQ(kinds(), before);
    }
}

// Builds a stack of four, pops it to the root and checks that nothing keeps the removed screens or
// the view models alive.
TEST_F(CatalogCoordinatorTest, PoppedScreensAreReleased) {
    root()->moduleOutput().category.accept(routeCategory("c1", "Кровля", true));
    settle();
    sub()->moduleOutput().products.accept(routeCategory("c3", "Профлист", false));
    settle();
    list()->moduleOutput().product.accept(routeProduct("p1", "Профлист С8"));
    settle();
    // Weak pointers, so the test itself holds nothing. The range skips the root and covers the
    // sub-category screen, the list and the card, hence the three expected below.
    std::vector<std::weak_ptr<uikit::UIViewController>> controllers(stack().begin() + 1, stack().end());
    // View models are watched separately, since one could outlive its controller through a
    // subscription that captures it.
    std::weak_ptr<ProductViewModelProtocol> cardViewModel = card()->viewModel();
    // Index 2 is the list, counting the root as 0 and the sub-category screen as 1.
    std::weak_ptr<ProductsListViewModelProtocol> listViewModel =
        std::dynamic_pointer_cast<ProductsListViewController>(stack()[2])->viewModel();
    ASSERT_EQ(controllers.size(), 3u);

    root()->moduleOutput().popToRoot.accept({});
    settle();
    EXPECT_EQ(kinds(), std::vector<std::string>{"root"});
    // A controller still alive here would point to an owning reference left behind, such as a
    // closure that captured it.
    for (const auto& controller : controllers) EXPECT_TRUE(controller.expired());
    EXPECT_TRUE(cardViewModel.expired());
    EXPECT_TRUE(listViewModel.expired());
}

TEST_F(CatalogCoordinatorTest, OutputsAfterTheCoordinatorIsGoneDoNothing) {
    // Held by a strong pointer, so the outputs can still be fired when their listener is gone.
    const auto rootModule = root();
    // The temporary from lock() lives to the end of this statement, so the raw pointer stays valid
    // during the call. The coordinator can then die at the semicolon, which the next check relies
    // on.
    removeChildCoordinator(*navigation, weakCoordinator.lock().get());
    EXPECT_TRUE(weakCoordinator.expired());
    // A category would normally push a screen and the menu request would raise the counter; with
    // no coordinator the stack stays at the root and menus stays 0.
    rootModule->moduleOutput().category.accept(routeCategory("c1", "Кровля", true));
    rootModule->moduleOutput().showMenu.accept({});
    settle();
    EXPECT_EQ(kinds(), std::vector<std::string>{"root"});
    EXPECT_EQ(menus, 0);
}

// Follows the path from the root to the promotions, to one promotion, and on to its products.
TEST_F(CatalogCoordinatorTest, PromotionsLeadToAPromotionsListWhoseCardsCarryItsTitle) {
    root()->moduleOutput().promotion.accept({});
    settle();
    EXPECT_EQ(kinds(), (std::vector<std::string>{"root", "promotions"}));
    moduleOfScreen<PromotionListModuleProtocol, PromotionListViewController>(top())->moduleOutput().promotion.accept(
        routePromotion("promo-1", "Весенние скидки на кровлю"));
    settle();
    // Leaves the promotion screen in place and puts the list above it, making a stack of four.
    moduleOfScreen<PromotionModuleProtocol, PromotionViewController>(top())->moduleOutput().showCatalog.accept(
        routePromotion("promo-1", "Весенние скидки на кровлю"));
    settle();
    EXPECT_EQ(kinds(), (std::vector<std::string>{"root", "promotions", "promotion", "list"}));
    // Both outputs are fired before the wait, so if either were followed the stack would grow past
    // four.
    list()->moduleOutput().filter.accept({routeCategory("c3", "Профлист", false), {}});
    list()->moduleOutput().search.accept(std::nullopt);
    settle();
    EXPECT_EQ(kinds().size(), 4u) << "a promotion's list neither filters nor searches";
    list()->moduleOutput().product.accept(routeProduct("p1", "Профлист С8"));
    settle();
    // The title comes from the promotion, although a category was named in the filter request
    // above.
    EXPECT_EQ(card()->viewModel()->bindings().title.value(), "Весенние скидки на кровлю");
}

// The search screen stays under the results, so going back from them returns to it.
TEST_F(CatalogCoordinatorTest, SearchFromTheRootPushesANewListOverTheSearchScreen) {
    root()->moduleOutput().search.accept({});
    settle();
    EXPECT_EQ(kinds(), (std::vector<std::string>{"root", "search"}));
    search()->moduleOutput().search.accept("саморез");
    settle();
    EXPECT_EQ(kinds(), (std::vector<std::string>{"root", "search", "list"}));
    list()->moduleOutput().product.accept(routeProduct("p1", "Саморез кровельный"));
    settle();
    // The searched text travels through the list to the card, in place of the product's own title.
    EXPECT_EQ(card()->viewModel()->bindings().title.value(), "саморез");
    // Two pops remove the card and then the list. They are not animated, so the stack is compared
    // without settle().
    navigation->popViewController(false);
    navigation->popViewController(false);
    EXPECT_EQ(kinds(), (std::vector<std::string>{"root", "search"}));
}

// Unlike a search from the root, this one adds no second list: the search screen closes and the
// list below takes the new text.
TEST_F(CatalogCoordinatorTest, SearchFromAListGivesTheSameListTheNewText) {
    weakCoordinator.lock()->showProductsList(std::nullopt, std::string("саморез"));
    settle();
    // Keeps the module of the list, as list() gives null while the search screen is on top.
    const auto searched = list();
    searched->moduleOutput().search.accept(std::string("саморез"));
    settle();
    EXPECT_EQ(kinds(), (std::vector<std::string>{"root", "list", "search"}));
    search()->moduleOutput().search.accept("гвозди");
    settle();
    EXPECT_EQ(kinds(), (std::vector<std::string>{"root", "list"}));
    // Read through the module kept from before the search, which shows that the old list itself
    // received "гвозди".
    EXPECT_EQ(searched->moduleInput().searchString.value(), "гвозди");
}

// With no list below the filter there is nothing to replace, so the filter stays and its result
// goes on top.
TEST_F(CatalogCoordinatorTest, AFilterAppliedFromSubCategoriesPushesTheListOverIt) {
    root()->moduleOutput().category.accept(routeCategory("c1", "Кровля", true));
    settle();
    sub()->moduleOutput().filter.accept(routeCategory("c1", "Кровля", true));
    settle();
    EXPECT_EQ(kinds(), (std::vector<std::string>{"root", "sub", "filter"}));
    // Names a category other than the c1 that the filter was opened for; the card's title further
    // on follows this one.
    filter()->moduleOutput().showProductList.accept({.category = routeCategory("c3", "Профлист", false), .filter = {}});
    settle();
    EXPECT_EQ(kinds(), (std::vector<std::string>{"root", "sub", "filter", "list"}));
    list()->moduleOutput().product.accept(routeProduct("p1", "Профлист С8"));
    settle();
    EXPECT_EQ(card()->viewModel()->bindings().title.value(), "Профлист");
}

// The stack goes from four screens to three: the filter and the list that opened it leave, and a
// new list takes their place.
TEST_F(CatalogCoordinatorTest, AFilterAppliedFromAListReplacesThatList) {
    root()->moduleOutput().category.accept(routeCategory("c1", "Кровля", true));
    settle();
    sub()->moduleOutput().products.accept(routeCategory("c3", "Профлист", false));
    settle();
    // The stack of names cannot tell the old list from a new one, so the old controller is watched
    // through a weak pointer.
    std::weak_ptr<uikit::UIViewController> oldList = top();
    list()->moduleOutput().filter.accept({routeCategory("c3", "Профлист", false), {}});
    settle();
    EXPECT_EQ(kinds(), (std::vector<std::string>{"root", "sub", "list", "filter"}));
    filter()->moduleOutput().showProductList.accept({.category = routeCategory("c3", "Профлист", false), .filter = {}});
    settle();
    EXPECT_EQ(kinds(), (std::vector<std::string>{"root", "sub", "list"}));
    // Proves that the "list" above is a new screen and not the earlier one shown again.
    EXPECT_TRUE(oldList.expired());
}

// Starts with a list straight from the root, then picks one of the categories that its filter
// matched.
TEST_F(CatalogCoordinatorTest, AMatchedCategoryFromAListsFilterReplacesTheMatchedScreen) {
    root()->moduleOutput().products.accept(routeCategory("c3", "Профлист", false));
    settle();
    list()->moduleOutput().filter.accept({routeCategory("c3", "Профлист", false), {}});
    settle();
    // Two categories with twelve products between them, which lead to the choice screen instead of
    // directly to a list.
    filter()->moduleOutput().showFilteredCategories.accept(
        {.categories = {routeCategory("c4", "Профнастил", false), routeCategory("c5", "Металлочерепица", false)},
         .filter = {},
         .productsCount = 12});
    settle();
    EXPECT_EQ(kinds(), (std::vector<std::string>{"root", "list", "filter", "matched"}));
    moduleOfScreen<SubCategoriesWithFilterModuleProtocol, SubCategoriesWithFilterViewController>(top())
        ->moduleOutput()
        .products.accept({routeCategory("c4", "Профнастил", false), {}});
    settle();
    // The depth stays four because the new list takes the place of the matched screen; the first
    // list, under the filter, is kept.
    EXPECT_EQ(kinds(), (std::vector<std::string>{"root", "list", "filter", "list"}));
    // Going back must therefore reach the filter and skip the list of matches.
    navigation->popViewController(false);
    EXPECT_EQ(kinds().back(), "filter");
}

// Opens the saved sets from a filter, edits one, and then picks it, checking what is passed at
// each step.
TEST_F(CatalogCoordinatorTest, SavedSetsGoBackToTheFilterAndHearTheEditor) {
    root()->moduleOutput().category.accept(routeCategory("c1", "Кровля", true));
    settle();
    sub()->moduleOutput().filter.accept(routeCategory("c1", "Кровля", true));
    settle();
    // Kept because filter() gives null once another screen covers the filter; the last check reads
    // its input.
    const auto filterModule = filter();
    filterModule->moduleOutput().changeCustomSet.accept(std::string("Мой набор"));
    settle();
    EXPECT_EQ(kinds(), (std::vector<std::string>{"root", "sub", "filter", "sets"}));
    const auto sets = moduleOfScreen<UserFilterListModuleProtocol, UserFilterListViewController>(top());
    // The filter was opened for c1, and the saved sets must be asked for under that same category.
    EXPECT_EQ(sets->moduleInput().categoryId.value(), "c1");

    const UserProductFilter edited{.name = "Мой набор", .categoryId = "c1", .values = {}, .newName = std::nullopt};
    // Puts the editor over the saved sets, which stay below and can still be told about changes.
    sets->moduleOutput().changeFilter.accept(edited);
    settle();
    EXPECT_EQ(kinds().back(), "editor");
    const auto editor = moduleOfScreen<EditUserFilterModuleProtocol, EditUserFilterViewController>(top());
    std::vector<bool> updates;
    // The relay replays its current value to a new subscriber. Skipping that first one leaves just
    // the updates caused by the editor.
    sets->moduleInput().update.asObservable()
        .skip(1)
        .subscribe([&updates](const std::optional<rx::Unit>& update) { updates.push_back(update.has_value()); })
        .disposed(flowBag);
    // Two changes must arrive as two updates, sent while the editor is still open and not when it
    // closes.
    editor->moduleOutput().updateFilter.accept({});
    editor->moduleOutput().updateFilter.accept({});
    EXPECT_EQ(updates, (std::vector<bool>{true, true}));
    // Closes the editor alone, which brings the saved sets back.
    editor->moduleOutput().finish.accept({});
    settle();
    EXPECT_EQ(kinds().back(), "sets");

    // Choosing a set closes its screen and hands the set to the filter that was already open.
    sets->moduleOutput().selectedFilter.accept(edited);
    settle();
    EXPECT_EQ(kinds(), (std::vector<std::string>{"root", "sub", "filter"}));
    // Read from the module kept at the start, so the set reached the original filter screen and
    // not a new one.
    EXPECT_EQ(filterModule->moduleInput().userFilter.value()->name, "Мой набор");
}

}  // namespace
