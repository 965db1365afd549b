/*
 * Drives the whole catalogue screen, from the configured module to the pixels, against canned
 * network answers. open() puts the controller on a navigation stack, and the tests then move time
 * forward by hand, since the tiles appear after two requests in a row. They cover the filled grid
 * with its taps, the failure alert with the retry, and the release of the screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/CatalogConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/CatalogView.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/UIKit/CatalogItemView.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/tests/CatalogAnswers.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/tests/CatalogScreenTestCase.h"
#include "Halden/NetworkServiceError.h"
#include "platform/rx/DisposeBag.h"

namespace {

using catalog_answers::category;
using halden::Operation;
using namespace std::chrono_literals;

class CatalogScreenTest : public CatalogScreenTestCase {
protected:
    // Answers have to be registered before this call, because the view model starts loading as
    // soon as it is created. Outputs are subscribed to before the controller is shown, and the
    // view is read after settle(), once the screen is in place.
    void open() {
        module = CatalogConfigurator::configure();
        module.module->moduleOutput().search.asObservable().subscribe([this](rx::Unit) { ++searches; }).disposed(bag);
        module.module->moduleOutput().showMenu.asObservable().subscribe([this](rx::Unit) { ++menus; }).disposed(bag);
        module.module->moduleOutput().products.asObservable()
            .subscribe([this](const corvel::ProductCategory& c) { chosen.push_back(c.id); })
            .disposed(bag);
        navigation->setViewControllers({module.controller}, false);
        settle();
        view = module.controller->customView();
    }
    std::vector<std::string> tileTitles() const {
        std::vector<std::string> titles;
        const auto& grid = view->cvItems();
        for (int i = 0; i < grid->numberOfItems(0); ++i) {
            const auto cell = grid->cellForItem({0, i});
            // The tile is the first subview of the cell's content view; a position without a cell
            // is skipped, so the list can be shorter than the grid's item count.
            if (const auto tile = cell ? cell->contentView()->subviews().front() : nullptr)
                titles.push_back(std::dynamic_pointer_cast<CatalogItemView>(tile)->lblTitle()->text().value_or(""));
        }
        return titles;
    }

    ConfiguredModule<CatalogViewController, CatalogModuleProtocol> module;
    std::shared_ptr<CatalogView> view;
    int searches = 0;
    int menus = 0;
    std::vector<std::string> chosen;
    rx::DisposeBag bag;
};

TEST_F(CatalogScreenTest, TheGridOfCategoriesInTwoColumns) {
    network->answer(Operation::categoriesOfParent,
                    catalog_answers::categories({category("c1", "Сухие строительные смеси", true),
                                                 category("c2", "Лакокрасочные материалы", true),
                                                 category("c3", "Кровля", false), category("c4", "Утеплители", true),
                                                 category("c5", "Инструмент", true)}));
    network->answer(Operation::promotions, catalog_answers::page(std::vector<corvel::Promotion>{}, true));
    open();
    // Checked before time moves on: networkActivity became true when the load began and drops to
    // false once the promotion count has come.
    EXPECT_FALSE(view->aivLoading()->isHidden()) << "the spinner while the categories load";
    run(300ms);
    run(400ms);
    EXPECT_TRUE(view->aivLoading()->isHidden());
    EXPECT_DOUBLE_EQ(view->cvItems()->alpha(), 1.0);
    EXPECT_TRUE(view->catalogRetryView()->isHidden());
    EXPECT_EQ(tileTitles(), (std::vector<std::string>{"Сухие строительные смеси", "Лакокрасочные материалы", "Кровля",
                                                      "Утеплители", "Инструмент"}));
    const auto first = view->cvItems()->cellForItem({0, 0})->frame();
    const auto second = view->cvItems()->cellForItem({0, 1})->frame();
    // 50 is the two side insets of 20 plus the gap of 10, as in tileWidth().
    EXPECT_EQ(first.width(), std::floor((screenWidth - 50) / 2));
    EXPECT_EQ(second.minX() - first.maxX(), 10) << "one spacing between the two columns";
    EXPECT_EQ(view->cvItems()->convert(first, view.get()).minX(), 20) << "inside the grid's side insets";
    EXPECT_EQ(module.controller->title(), "Каталог");
    EXPECT_SCREENSHOT(*window, "catalog-grid");

    // The third tile, c3, has no children and therefore leads to products. With an empty
    // promotions page there is no promotion tile to shift the positions.
    driver.select(view->cvItems(), {0, 2});
    driver.tap(view->btnMenu());
    driver.tap(view->tvSearch());
    EXPECT_EQ(chosen, std::vector<std::string>{"c3"});
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(view->tvSearch()->tfInput()->text(), "") << "the field takes no typing";
}

TEST_F(CatalogScreenTest, AFailedLoadShowsTheAlertAndTheRetryBlock) {
    // No promotions answer is needed: the count is not requested when the categories fail.
    network->answer(Operation::categoriesOfParent, halden::NetworkServiceError::message("Сервер недоступен", 503));
    open();
    run(300ms);
    run(400ms);
    const auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alert()->lblSubTitle()->text(), "Сервер недоступен");
    alert->dismiss(false);
    run(400ms);
    EXPECT_FALSE(view->catalogRetryView()->isHidden());
    EXPECT_SCREENSHOT(*window, "catalog-failed");

    network->answer(Operation::categoriesOfParent, catalog_answers::categories({category("c1", "Кровля", false)}));
    network->answer(Operation::promotions, catalog_answers::page(std::vector<corvel::Promotion>{}, true));
    driver.tap(view->catalogRetryView()->btnRetry());
    // The block goes at the tap, before time moves: a new load sends displayRetry false before it
    // makes its request.
    EXPECT_TRUE(view->catalogRetryView()->isHidden());
    run(300ms);
    run(400ms);
    EXPECT_EQ(tileTitles(), std::vector<std::string>{"Кровля"});
}

TEST_F(CatalogScreenTest, ReleasedWithItsStack) {
    network->answer(Operation::categoriesOfParent, catalog_answers::categories({}));
    open();
    // Weak pointers are taken first, then the strong ones go one by one: the fixture's module, its
    // view and the navigation stack. A capture cycle in the screen or its view model would keep
    // one of them alive and fail the checks.
    std::weak_ptr<CatalogViewController> weakController = module.controller;
    std::weak_ptr<CatalogModuleProtocol> weakModule = module.module;
    module = {};
    view.reset();
    navigation->setViewControllers({previous}, false);
    run(500ms);
    EXPECT_TRUE(weakController.expired());
    EXPECT_TRUE(weakModule.expired());
}

}  // namespace
