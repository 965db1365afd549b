/*
 * Drives the whole sub-categories screen, from a pushed controller through loading and taps to
 * leaving it. Each test sets the network answer first, because feeding the parent category is what
 * starts the request. Time is then run past the network delay, and a little further, before the
 * rows are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategories/SubCategoriesConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategories/SubCategoriesView.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/tests/CatalogAnswers.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/tests/CatalogScreenTestCase.h"
#include "platform/rx/DisposeBag.h"

namespace {

using catalog_answers::category;
using halden::Operation;
using namespace std::chrono_literals;

class SubCategoriesScreenTest : public CatalogScreenTestCase {};

// Of the two children k1 has children and k2 has none, so choosing the second row must report
// products k2. The filter must report the parent p, not the row chosen just before.
TEST_F(SubCategoriesScreenTest, ALevelShowsItsParentsTitleAndRowsAndReportsTheChosenRowAndTheFilter) {
    network->answer(Operation::categoriesOfParent,
                    catalog_answers::categories({category("k1", "Гипсовые смеси", true), category("k2", "Цементные смеси", false)}));
    auto module = SubCategoriesConfigurator::configure();
    std::vector<std::string> outputs;
    rx::DisposeBag bag;
    module.module->moduleOutput().products.asObservable()
        .subscribe([&](const corvel::ProductCategory& c) { outputs.push_back("products " + c.id); })
        .disposed(bag);
    module.module->moduleOutput().filter.asObservable()
        .subscribe([&](const corvel::ProductCategory& c) { outputs.push_back("filter " + c.id); })
        .disposed(bag);
    // Fed before the push, so the request is already running and the title is already in its relay
    // when the controller binds.
    module.module->moduleInput().category.accept(category("p", "Сухие смеси", true));
    push(module.controller);
    const auto view = module.controller->customView();
    EXPECT_EQ(std::get<std::string>(*view->headerView()->title()), "Сухие смеси");
    EXPECT_EQ(module.controller->title(), "Сухие смеси") << "the next screen's back title";
    // No time has been run since the request, so the indicator must still be showing.
    EXPECT_FALSE(view->aivLoading()->isHidden());
    run(network->delay);
    run(400ms);
    EXPECT_TRUE(view->aivLoading()->isHidden());
    ASSERT_EQ(view->tvItems()->numberOfRows(0), 2);
    EXPECT_EQ(view->headerView()->btnBack()->title(), "Каталог");
    EXPECT_EQ(view->bottomContainer()->frame().height(), 64);
    // Index 1 is k2, whose last argument is false, hence the products output.
    driver.select(view->tvItems(), {0, 1});
    driver.tap(view->btnFilter());
    EXPECT_EQ(outputs, (std::vector<std::string>{"products k2", "filter p"}));

    // Weak pointers show whether the screen is released after going back. The local view pointer
    // stays alive throughout, so the check also fails if the view keeps its controller alive.
    std::weak_ptr<SubCategoriesViewController> weakController = module.controller;
    std::weak_ptr<SubCategoriesModuleProtocol> weakModule = module.module;
    driver.tap(view->headerView()->btnBack()->btnAction());
    // The module holds strong pointers to both objects, so it has to be emptied before the expiry
    // checks.
    module = {};
    // Gives the way back time to finish, as the navigation may hold the controller until then.
    run(500ms);
    EXPECT_EQ(navigation->topViewController(), previous);
    EXPECT_TRUE(weakController.expired());
    EXPECT_TRUE(weakModule.expired());
}

// Loading the level again keeps the rows that look the same; a kept row still opens its own category.
TEST_F(SubCategoriesScreenTest, ARowKeptThroughAReloadOpensItsCategory) {
    // Set once by operation and used by both loads, so the second answer equals the first.
    network->answer(Operation::categoriesOfParent,
                    catalog_answers::categories({category("k1", "Гипсовые смеси", true), category("k2", "Цементные смеси", false)}));
    auto module = SubCategoriesConfigurator::configure();
    std::vector<std::string> outputs;
    rx::DisposeBag bag;
    module.module->moduleOutput().products.asObservable()
        .subscribe([&](const corvel::ProductCategory& c) { outputs.push_back("products " + c.id); })
        .disposed(bag);
    module.module->moduleInput().category.accept(category("p", "Сухие смеси", true));
    push(module.controller);
    run(network->delay);
    run(400ms);
    const auto view = module.controller->customView();
    // Remembers the cell object itself, so the reload can be checked by identity and not just by
    // its text.
    const auto kept = view->tvItems()->cellForRow({0, 1});

    // The same parent fed again starts a second request, and the rows are built anew from its
    // answer.
    module.module->moduleInput().category.accept(category("p", "Сухие смеси", true));
    run(network->delay);
    run(400ms);
    // Being the same cell is the point of the test: the tap below then goes through a row made by
    // the first load.
    ASSERT_EQ(view->tvItems()->cellForRow({0, 1}), kept);
    driver.select(view->tvItems(), {0, 1});
    // Exactly one entry is expected, so a row whose tap was bound twice across the two loads would
    // fail here too.
    EXPECT_EQ(outputs, std::vector<std::string>{"products k2"});
}

}  // namespace
