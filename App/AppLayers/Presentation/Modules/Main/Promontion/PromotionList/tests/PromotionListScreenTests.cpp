/*
 * Drives the promotion list through its own controller, view and view model, with queued network
 * answers in place of a server. Each test queues its answers first, because open() already
 * triggers the first request, then moves simulated time on and checks the views. Taps and scrolls
 * go through the driver, and the fixture records what the module sends to its owner in opened and
 * contractRequests. Two of the tests also compare a screenshot.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/PromotionList/PromotionListConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/PromotionList/PromotionListView.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/tests/PromotionScreenTestCase.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/tests/PromotionTestSupport.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "platform/rx/DisposeBag.h"

namespace {

using corvel::Promotion;
using halden::Operation;
using namespace std::chrono_literals;

// Ids count up from first and titles are taken in turn from the four, so ids stay distinct across
// pages: (4, 2) gives promo-4 and promo-5 with the first two titles again.
std::vector<Promotion> demoPromotions(int first, int count) {
    const std::vector<std::string> titles = {"Весенние скидки на кровлю", "Тёплый дом: утеплители -15%",
                                             "Сухие смеси по старой цене", "Крепёж в подарок к доставке"};
    std::vector<Promotion> promotions;
    for (int i = first; i < first + count; ++i)
        promotions.push_back(samplePromotion("promo-" + std::to_string(i), titles[std::size_t(i) % titles.size()]));
    return promotions;
}

class PromotionListScreenTest : public PromotionScreenTestCase {
protected:
    // The outputs are subscribed before the screen is pushed, so nothing sent on them from then on
    // is missed. settle() moves the clock by only 1 ms, which leaves the first page still loading;
    // tests call finishLoading() to get past that.
    void open() {
        auto module = PromotionListConfigurator::configure();
        controller = module.controller;
        module.module->moduleOutput().promotion.asObservable().subscribe([this](const Promotion& p) { opened.push_back(p.id); }).disposed(bag);
        module.module->moduleOutput().changeContract.asObservable().subscribe([this](rx::Unit) { ++contractRequests; }).disposed(bag);
        navigation->pushViewController(controller, false);
        view = controller->customView();
        settle();
    }
    // Reads just the cells now on screen, so the result can be shorter than the list. The
    // reference cast throws if a cell has another type, and a label without text counts as an
    // empty string.
    std::vector<std::string> shownTitles() {
        std::vector<std::string> titles;
        for (const auto& cell : view->tvPromotionList()->visibleCells())
            titles.push_back(dynamic_cast<PromotionCellModel::Cell&>(*cell).cargoView()->lblTitle()->text().value_or(""));
        return titles;
    }
    std::size_t pageRequests() const { return network->callsOf(Operation::promotions).size(); }

    std::shared_ptr<PromotionListViewController> controller;
    std::shared_ptr<PromotionListView> view;
    std::vector<std::string> opened;
    int contractRequests = 0;
    rx::DisposeBag bag;
};

TEST_F(PromotionListScreenTest, TheFirstPageShowsTheCardsUnderTheBanner) {
    network->answers = {promotionPage(demoPromotions(0, 4), true)};
    open();
    EXPECT_FALSE(view->aivLoading()->isHidden());
    finishLoading();
    EXPECT_TRUE(view->aivLoading()->isHidden());
    EXPECT_DOUBLE_EQ(view->tvPromotionList()->alpha(), 1);
    EXPECT_EQ(controller->title(), "Акции");
    EXPECT_EQ(std::get<std::string>(*view->headerView()->title()), "Акции");
    EXPECT_EQ(view->headerView()->btnBack()->title(), "Каталог");
    EXPECT_EQ(view->headerView()->topContent(), view->contractView());
    // Stops the test if it fails, since element 0 is read next. How many of the four cards fit on
    // the screen is left open.
    ASSERT_GE(shownTitles().size(), 2u);
    EXPECT_EQ(shownTitles()[0], "Весенние скидки на кровлю");
    EXPECT_SCREENSHOT(*window, "promotions-loaded");
}

TEST_F(PromotionListScreenTest, AnEmptyListShowsOnlyTheHeaderAndTheBanner) {
    // Chosen before opening, so the banner has a contract to show in the screenshot.
    resolve<AccountService>()->selectContract(corvel::Contract{.id = "c1", .title = "Поставка стройматериалов", .number = "12-34"});
    network->answer(Operation::promotions, promotionPage({}, true));
    open();
    finishLoading();
    EXPECT_EQ(view->tvPromotionList()->numberOfRows(0), 0);
    EXPECT_SCREENSHOT(*window, "promotions-empty");
}

TEST_F(PromotionListScreenTest, TappingACardOrTheBannerAsksTheFlow) {
    network->answer(Operation::promotions, promotionPage(demoPromotions(0, 3), true));
    open();
    driver.tap(view->contractView()->btnAction());  // also while the page loads
    finishLoading();
    // Rows and ids both count from 0 here, so row 1 is promo-1.
    driver.select(view->tvPromotionList(), {0, 1});
    EXPECT_EQ(opened, std::vector<std::string>{"promo-1"});
    EXPECT_EQ(contractRequests, 1);
}

// Rows are matched and compared by the promotion's id, so a reload keeps every cell, and a kept cell still
// opens its promotion.
TEST_F(PromotionListScreenTest, ARowKeptThroughAReloadStillOpensItsPromotion) {
    // The second answer has the same ids and one new title, so row 1 keeps its identity while its
    // content changes.
    auto renamed = demoPromotions(0, 3);
    renamed[1].title = "Тёплый дом: утеплители -20%";
    network->answers = {promotionPage(demoPromotions(0, 3), true), promotionPage(renamed, true)};
    open();
    finishLoading();
    const auto kept = view->tvPromotionList()->cellForRow({0, 1});
    driver.pullToRefresh(view->tvPromotionList());
    finishLoading();
    // The same cell object must still be there, or the tap below would say nothing about kept
    // cells.
    ASSERT_EQ(view->tvPromotionList()->cellForRow({0, 1}), kept);

    driver.select(view->tvPromotionList(), {0, 1});
    EXPECT_EQ(opened, std::vector<std::string>{"promo-1"});
}

TEST_F(PromotionListScreenTest, ScrollingToTheEndLoadsTheNextPageAndPullingDownReloads) {
    // Used in this order: promo-0 to promo-3, then promo-4 and promo-5, then promo-0 alone for the
    // reload. The row counts follow from that: 4 + 2 = 6 after the second page, and 1 after the
    // refresh, because a first page replaces the list.
    network->answers = {promotionPage(demoPromotions(0, 4), false), promotionPage(demoPromotions(4, 2), true),
                        promotionPage(demoPromotions(0, 1), true)};
    open();
    finishLoading();
    // An offset by the top is not the end of the list, so no second request may follow.
    driver.scroll(view->tvPromotionList(), {0, -40});
    settle();
    EXPECT_EQ(pageRequests(), 1u);
    const auto& table = view->tvPromotionList();
    // Long enough for the page to be still loading after the 400 ms given below to the footer's
    // fade.
    network->delay = 1s;
    // The furthest resting offset: content height less visible height plus the bottom inset.
    // Content 1000 high in a table 800 high with an inset of 34 gives 234.
    driver.scroll(table, {0, table->contentSize().height - table->frame().size.height + table->contentInset().bottom});
    settle();
    EXPECT_EQ(pageRequests(), 2u);
    driver.advance(400ms);
    EXPECT_DOUBLE_EQ(view->footerActivityView()->alpha(), 1);
    finishLoading();
    EXPECT_DOUBLE_EQ(view->footerActivityView()->alpha(), 0);
    EXPECT_EQ(table->numberOfRows(0), 6);
    EXPECT_GT(controller->heightDictionary().size(), 0u);

    driver.scroll(table, {0, 0});
    driver.pullToRefresh(table);
    EXPECT_EQ(pageRequests(), 3u);
    finishLoading();
    EXPECT_FALSE(view->refreshControl()->isRefreshing());
    EXPECT_EQ(table->numberOfRows(0), 1);
}

TEST_F(PromotionListScreenTest, AFailedPageShowsTheCommonAlert) {
    network->answer(Operation::promotions, halden::NetworkServiceError::message("Сервер недоступен", 503));
    open();
    finishLoading();
    // The cast gives null both when nothing is presented and when another kind of controller is,
    // so the assertion has to come before the alert is read.
    const auto alert = std::dynamic_pointer_cast<VedraAlertController>(navigation->presentedViewController());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alert()->lblSubTitle()->text(), "Сервер недоступен");
    EXPECT_TRUE(view->aivLoading()->isHidden());
}

TEST_F(PromotionListScreenTest, TheBackButtonPopsAndReleasesTheScreen) {
    network->answer(Operation::promotions, promotionPage(demoPromotions(0, 2), true));
    open();
    finishLoading();
    // Weak pointers watch the screen without keeping it alive. The 500 ms let the pop finish, and
    // the fixture's own controller and view must be dropped before the check, since a remaining
    // owner would keep the pointers from expiring.
    std::weak_ptr<PromotionListViewController> weakController = controller;
    std::weak_ptr<PromotionListViewModelProtocol> weakViewModel = controller->viewModel();
    driver.tap(view->headerView()->btnBack()->btnAction());
    driver.advance(500ms);
    EXPECT_EQ(navigation->topViewController(), previous);
    controller.reset();
    view.reset();
    EXPECT_TRUE(weakController.expired());
    EXPECT_TRUE(weakViewModel.expired());
}

}  // namespace
