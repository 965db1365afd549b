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
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractViewController.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractViewModel.h"
#include "App/Shell/Coordinator/ChildCoordinators.h"
#include "App/TestSupport/AppContainerTest.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/views/UIWindow.h"

namespace {

using corvel::ProductCategory;
using corvel::ProductShort;
using namespace std::chrono_literals;

ProductCategory category(std::string id, std::string title, bool hasChilds) {
    return {.id = std::move(id), .title = std::move(title), .image = std::nullopt, .hasChilds = hasChilds};
}

ProductShort product(std::string id, std::string title) {
    ProductShort product;
    product.id = std::move(id);
    product.title = std::move(title);
    return product;
}

// The module of the screen a controller shows, as its flow sees it.
template <class Module, class Controller>
std::shared_ptr<Module> moduleOf(const std::shared_ptr<uikit::UIViewController>& controller) {
    const auto typed = std::dynamic_pointer_cast<Controller>(controller);
    return typed ? std::dynamic_pointer_cast<Module>(typed->viewModel()) : nullptr;
}

// The catalogue tab's flow on its own navigation stack, as the main flow starts it. The server never answers in
// time here: only the routes are under test.
class CatalogCoordinatorTest : public AppContainerTest {
protected:
    CatalogCoordinatorTest() {
        LocalizationService::shared()->replaceStrings({{"mainMenu_catalog", "Каталог"}});
        network->delay = std::chrono::hours(1);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        auto coordinator = CatalogCoordinator::create(navigation, {});
        weakCoordinator = coordinator;
        coordinator->output.menu.asObservable().subscribe([this](rx::Unit) { ++menus; }).disposed(flowBag);
        addChildCoordinator(*navigation, coordinator);
        coordinator->start();
        settle();
    }
    ~CatalogCoordinatorTest() override {
        LocalizationService::shared()->replaceStrings({});
        platform::RunLoop::main().discardPending();
    }

    void settle() { driver.advance(600ms); }
    const std::vector<std::shared_ptr<uikit::UIViewController>>& stack() const { return navigation->viewControllers(); }
    std::shared_ptr<uikit::UIViewController> top() const { return navigation->topViewController(); }
    // The kind of each controller on the stack, bottom first.
    std::vector<std::string> kinds() const {
        std::vector<std::string> names;
        for (const auto& controller : stack()) {
            if (std::dynamic_pointer_cast<CatalogViewController>(controller)) names.push_back("root");
            else if (std::dynamic_pointer_cast<SubCategoriesViewController>(controller)) names.push_back("sub");
            else if (std::dynamic_pointer_cast<ProductsListViewController>(controller)) names.push_back("list");
            else if (std::dynamic_pointer_cast<ProductViewController>(controller)) names.push_back("card");
            else if (std::dynamic_pointer_cast<ProfileContractViewController>(controller)) names.push_back("contract");
            else names.push_back("?");
        }
        return names;
    }
    std::shared_ptr<CatalogModuleProtocol> root() const {
        return moduleOf<CatalogModuleProtocol, CatalogViewController>(stack().front());
    }
    std::shared_ptr<SubCategoriesModuleProtocol> sub() const {
        return moduleOf<SubCategoriesModuleProtocol, SubCategoriesViewController>(top());
    }
    std::shared_ptr<ProductsListModuleProtocol> list() const {
        return moduleOf<ProductsListModuleProtocol, ProductsListViewController>(top());
    }
    std::shared_ptr<ProductViewController> card() const { return std::dynamic_pointer_cast<ProductViewController>(top()); }
    std::shared_ptr<ProductModuleProtocol> cardModule() const {
        return moduleOf<ProductModuleProtocol, ProductViewController>(top());
    }

    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, 390, 844});
    std::shared_ptr<uikit::UINavigationController> navigation = uikit::UINavigationController::create();
    std::weak_ptr<CatalogCoordinator> weakCoordinator;
    int menus = 0;
    rx::DisposeBag flowBag;
};

TEST_F(CatalogCoordinatorTest, StartingLeavesTheRootAloneUnderAHiddenBar) {
    EXPECT_EQ(kinds(), std::vector<std::string>{"root"});
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_EQ(navigation->tabBarItem().title, "Каталог");
    EXPECT_TRUE(navigation->tabBarItem().image);
    root()->moduleOutput().showMenu.accept({});
    EXPECT_EQ(menus, 1);
}

TEST_F(CatalogCoordinatorTest, TheTreeLeadsThroughAnyDepthToAListAndACard) {
    root()->moduleOutput().category.accept(category("c1", "Кровля", true));
    settle();
    EXPECT_EQ(kinds(), (std::vector<std::string>{"root", "sub"}));
    sub()->moduleOutput().category.accept(category("c2", "Металлочерепица", true));
    settle();
    EXPECT_EQ(kinds(), (std::vector<std::string>{"root", "sub", "sub"}));
    sub()->moduleOutput().products.accept(category("c3", "Профлист", false));
    settle();
    EXPECT_EQ(kinds(), (std::vector<std::string>{"root", "sub", "sub", "list"}));

    list()->moduleOutput().product.accept(product("p1", "Профлист С8"));
    settle();
    EXPECT_EQ(kinds(), (std::vector<std::string>{"root", "sub", "sub", "list", "card"}));
    EXPECT_EQ(card()->viewModel()->bindings().title.value(), "Профлист");

    cardModule()->moduleOutput().product.accept(product("p2", "Саморез"));
    settle();
    EXPECT_EQ(kinds(), (std::vector<std::string>{"root", "sub", "sub", "list", "card", "card"}));
    EXPECT_EQ(card()->viewModel()->bindings().title.value(), "Профлист");
}

TEST_F(CatalogCoordinatorTest, CardsOfASearchedListCarryTheSearchText) {
    const auto coordinator = weakCoordinator.lock();
    coordinator->showProductsList(std::nullopt, std::string("саморез"));
    settle();
    list()->moduleOutput().product.accept(product("p1", "Саморез кровельный"));
    settle();
    EXPECT_EQ(card()->viewModel()->bindings().title.value(), "саморез");

    coordinator->showProductsList(std::nullopt, std::nullopt);
    settle();
    list()->moduleOutput().product.accept(product("p1", "Саморез кровельный"));
    settle();
    EXPECT_EQ(card()->viewModel()->bindings().title.value(), "");
}

TEST_F(CatalogCoordinatorTest, TheContractChoiceReturnsToTheScreenThatOpenedIt) {
    root()->moduleOutput().products.accept(category("c3", "Профлист", false));
    settle();
    list()->moduleOutput().product.accept(product("p1", "Профлист С8"));
    settle();
    for (const auto& [name, ask] : std::vector<std::pair<std::string, std::function<void()>>>{
             {"card", [this] { cardModule()->moduleOutput().contract.accept({}); }},
             {"root", [this] { root()->moduleOutput().contract.accept({}); }}}) {
        SCOPED_TRACE(name);
        const auto before = kinds();
        ask();
        settle();
        EXPECT_EQ(kinds().back(), "contract");
        const auto choice = moduleOf<ProfileContractModuleProtocol, ProfileContractViewController>(top());
        ASSERT_TRUE(choice);
        choice->moduleOutput().done.accept({});
        settle();
        EXPECT_EQ(kinds(), before);
    }
}

TEST_F(CatalogCoordinatorTest, PoppedScreensAreReleased) {
    root()->moduleOutput().category.accept(category("c1", "Кровля", true));
    settle();
    sub()->moduleOutput().products.accept(category("c3", "Профлист", false));
    settle();
    list()->moduleOutput().product.accept(product("p1", "Профлист С8"));
    settle();
    std::vector<std::weak_ptr<uikit::UIViewController>> controllers(stack().begin() + 1, stack().end());
    std::weak_ptr<ProductViewModelProtocol> cardViewModel = card()->viewModel();
    std::weak_ptr<ProductsListViewModelProtocol> listViewModel =
        std::dynamic_pointer_cast<ProductsListViewController>(stack()[2])->viewModel();
    ASSERT_EQ(controllers.size(), 3u);

    root()->moduleOutput().popToRoot.accept({});
    settle();
    EXPECT_EQ(kinds(), std::vector<std::string>{"root"});
    for (const auto& controller : controllers) EXPECT_TRUE(controller.expired());
    EXPECT_TRUE(cardViewModel.expired());
    EXPECT_TRUE(listViewModel.expired());
}

TEST_F(CatalogCoordinatorTest, OutputsAfterTheCoordinatorIsGoneDoNothing) {
    const auto rootModule = root();
    removeChildCoordinator(*navigation, weakCoordinator.lock().get());
    EXPECT_TRUE(weakCoordinator.expired());
    rootModule->moduleOutput().category.accept(category("c1", "Кровля", true));
    rootModule->moduleOutput().showMenu.accept({});
    settle();
    EXPECT_EQ(kinds(), std::vector<std::string>{"root"});
    EXPECT_EQ(menus, 0);
}

}  // namespace
