/*
 * Checks the list's view model without a view: commands are sent as the screen would send them,
 * and bindings and module outputs are read back. open() builds the model from the container's
 * services, and creation already requests the first page, so answers are queued before it.
 * Advancing the driver by the network's delay lets an answer arrive, so the state can be read both
 * while a page loads and afterwards. Two tests leave the model out and check the cell models made
 * from a promotion.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Paging/PromotionPaginationDataSource.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/PromotionList/PromotionListViewModel.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/tests/PromotionTestSupport.h"
#include "App/Common/Extensions/ServerAddress.h"
#include "App/TestSupport/AppContainerTest.h"
#include "platform/rx/DisposeBag.h"
#include "server/store/ListQuery.h"

namespace {

using corvel::Promotion;
using halden::Operation;

class PromotionListViewModelTest : public AppContainerTest {
protected:
    // Subscribing after create() is early enough for errors too, because the first answer arrives
    // only once a test advances the clock.
    void open() {
        viewModel = PromotionListViewModel::create(
            {.promotionDS = resolve<PromotionPaginationDataSource>(), .accountService = resolve<AccountService>()});
        viewModel->moduleOutput().promotion.asObservable().subscribe([this](const Promotion& p) { opened.push_back(p.id); }).disposed(bag);
        viewModel->moduleOutput().changeContract.asObservable().subscribe([this](rx::Unit) { ++contractRequests; }).disposed(bag);
        viewModel->bindings().error.asObservable().subscribe([this](const rx::Error& e) { errors.push_back(e.description()); }).disposed(bag);
    }
    // Keeps two states apart: nullopt while no first page has arrived, and an empty vector when
    // one arrived without promotions.
    std::optional<std::vector<std::string>> rowIds() const {
        const auto& rows = viewModel->bindings().promotionItems.value();
        if (!rows) return std::nullopt;
        std::vector<std::string> ids;
        for (const auto& row : *rows) ids.push_back(row.model.id);
        return ids;
    }
    // The offset id of each recorded request, in the order of the calls: nullopt for a first page,
    // otherwise the id of the last promotion loaded so far. A request without a body is read as an
    // empty object. Loading p1 and p2 and then a further page gives {nullopt, "p2"}.
    std::vector<std::optional<std::string>> lastFetchedIds() const {
        std::vector<std::optional<std::string>> ids;
        for (const auto& call : network->callsOf(Operation::promotions))
            ids.push_back(loopback::ListQuery::read(call.body.value_or(corvel::Json::object()), {}).offsetId);
        return ids;
    }
    // The full address expected for a picture. No slash is added in between, so path has to begin
    // with one.
    static std::string files(const std::string& path) {
        return "https://" + serverHost() + "/api/files/web" + path;
    }

    std::shared_ptr<PromotionListViewModel> viewModel;
    std::vector<std::string> opened;
    std::vector<std::string> errors;
    int contractRequests = 0;
    rx::DisposeBag bag;
};

TEST_F(PromotionListViewModelTest, CreatingItAsksForTheFirstPageAndMakesOneCardPerPromotion) {
    network->answer(Operation::promotions, promotionPage({samplePromotion("p1"), samplePromotion("p2")}, true));
    open();
    // Read before any time passes: the request is under way and the rows are absent, not empty.
    EXPECT_TRUE(viewModel->bindings().startPageActivity.value());
    EXPECT_EQ(rowIds(), std::nullopt);
    driver.advance(network->delay);
    EXPECT_EQ(lastFetchedIds(), std::vector<std::optional<std::string>>{std::nullopt});
    EXPECT_EQ(rowIds(), (std::vector<std::string>{"p1", "p2"}));
    EXPECT_FALSE(viewModel->bindings().startPageActivity.value());
    EXPECT_FALSE(viewModel->bindings().networkActivity.value());
}

TEST_F(PromotionListViewModelTest, ACardShowsTheShortDescriptionAndTheListPicture) {
    struct Case {
        const char* name;
        std::optional<std::string> shortDescription;
        std::optional<std::string> image;
        std::string description;
        std::optional<std::string> imageUrl;
    };
    // A missing short description gives an empty text, not the long description, and a missing
    // picture gives no address. Doubled slashes in the path are merged pair by pair: of the three
    // in "/images///a.png" the first two become one and the third stays, which leaves two. The
    // double slash after the scheme is kept.
    const std::vector<Case> cases = {
        {"both", "Только до конца месяца", "/images/a.png", "Только до конца месяца", files("/images/a.png")},
        {"no short description, no picture", std::nullopt, std::nullopt, "", std::nullopt},
        {"a doubled slash", "", "/images//a.png", "", files("/images/a.png")},
        {"three slashes keep two", "", "/images///a.png", "", files("/images//a.png")},
        {"a leading doubled slash", "", "//a.png", "", files("/a.png")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Promotion promotion = samplePromotion("p");
        promotion.shortDescription = c.shortDescription;
        promotion.image = c.image;
        const auto row = PromotionCellModel::make(promotion);
        EXPECT_EQ(row.model.id, "p");
        EXPECT_EQ(row.model.model.title, promotion.title);
        EXPECT_EQ(row.model.model.description, c.description);
        EXPECT_EQ(row.model.model.imageUrl, c.imageUrl);
    }
}

// A refreshed promotion keeps its row but is redrawn when what the card shows has changed.
TEST_F(PromotionListViewModelTest, RowsKeepTheirIdentityAndChangeTheirContentWithWhatTheCardShows) {
    const auto before = PromotionCellModel::make(samplePromotion("p"));
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table can't capture anything.
        void (*change)(Promotion&);
        bool sameContent;
    };
    // Title, short description and picture count as content. The long description isn't on the
    // card, so a change to it leaves the content identity equal.
    const std::vector<Case> cases = {
        {"nothing shown changed", [](Promotion& p) { p.description = "Другой длинный текст"; }, true},
        {"another title", [](Promotion& p) { p.title = "Летние скидки"; }, false},
        {"another short description", [](Promotion& p) { p.shortDescription = "До пятницы"; }, false},
        {"another picture", [](Promotion& p) { p.image = "/images/promotions/new.png"; }, false},
        {"no picture", [](Promotion& p) { p.image.reset(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh promotion for each case, so one change doesn't carry over into the next.
        Promotion promotion = samplePromotion("p");
        c.change(promotion);
        const auto after = PromotionCellModel::make(promotion);
        EXPECT_EQ(after.identity(), before.identity());
        EXPECT_EQ(after.contentIdentity() == before.contentIdentity(), c.sameContent);
    }
}

TEST_F(PromotionListViewModelTest, ARowTapOpensThatPromotionAndOtherIndexesDoNothing) {
    network->answer(Operation::promotions, promotionPage({samplePromotion("p1"), samplePromotion("p2")}, true));
    open();
    viewModel->commands().showPromotion.accept(0);  // before the first page
    driver.advance(network->delay);
    // With two rows, -1 lies below the range and 2 just past it. The valid index comes last, which
    // also shows that the ignored ones didn't end the subscription.
    for (int index : {-1, 2, 1}) viewModel->commands().showPromotion.accept(index);
    EXPECT_EQ(opened, std::vector<std::string>{"p2"});
    viewModel->commands().changeContract.accept(rx::Unit{});
    EXPECT_EQ(contractRequests, 1);
}

TEST_F(PromotionListViewModelTest, FurtherPagesAreAskedOneAtATimeUntilTheLast) {
    network->answers = {promotionPage({samplePromotion("p1"), samplePromotion("p2")}, false),
                        promotionPage({samplePromotion("p3")}, true)};
    open();
    viewModel->commands().fetchNextPage.accept(rx::Unit{});  // the first page still loads
    driver.advance(network->delay);
    // The first of these two starts the second page; the other is dropped because that page is
    // already loading.
    viewModel->commands().fetchNextPage.accept(rx::Unit{});
    viewModel->commands().fetchNextPage.accept(rx::Unit{});
    EXPECT_TRUE(viewModel->bindings().morePageActivity.value());
    driver.advance(network->delay);
    // Three commands have led to one further request, which asks for what follows p2, the last id
    // loaded.
    EXPECT_EQ(lastFetchedIds(), (std::vector<std::optional<std::string>>{std::nullopt, "p2"}));
    EXPECT_EQ(rowIds(), (std::vector<std::string>{"p1", "p2", "p3"}));
    // The second page was marked as the last, so this command sends no request.
    viewModel->commands().fetchNextPage.accept(rx::Unit{});
    driver.advance(network->delay);
    EXPECT_EQ(lastFetchedIds().size(), 2u);
}

TEST_F(PromotionListViewModelTest, PullToRefreshWhileAFurtherPageLoadsReplacesTheWholeList) {
    // Answers are matched to requests in order, so the overtaken further page has the p2 answer
    // and the refresh gets p9 and p1.
    network->answers = {promotionPage({samplePromotion("p1")}, false), promotionPage({samplePromotion("p2")}, true),
                        promotionPage({samplePromotion("p9"), samplePromotion("p1")}, false)};
    open();
    driver.advance(network->delay);
    viewModel->commands().fetchNextPage.accept(rx::Unit{});
    viewModel->commands().fetchFirstPage.accept(rx::Unit{});
    // Both flags change at once, before an answer arrives: the refresh takes over from the page
    // that was loading.
    EXPECT_FALSE(viewModel->bindings().morePageActivity.value());
    EXPECT_TRUE(viewModel->bindings().startPageActivity.value());
    driver.advance(network->delay);
    EXPECT_EQ(lastFetchedIds(), (std::vector<std::optional<std::string>>{std::nullopt, "p1", std::nullopt}));
    // p2 is missing, so the overtaken page was not added, and p1 appears once, so the list was
    // replaced and not extended.
    EXPECT_EQ(rowIds(), (std::vector<std::string>{"p9", "p1"}));
}

TEST_F(PromotionListViewModelTest, TheBannerFollowsTheSelectedContractWithoutAReload) {
    network->answer(Operation::promotions, promotionPage({samplePromotion("p1")}, true));
    open();
    driver.advance(network->delay);
    EXPECT_EQ(viewModel->bindings().contract.value(), std::nullopt);
    const corvel::Contract contract{.id = "c1", .title = "Поставка", .number = "12-34"};
    resolve<AccountService>()->selectContract(contract);
    // No time has passed since the selection, so the banner's value must change within the call
    // itself.
    EXPECT_EQ(viewModel->bindings().contract.value(), contract);
    // Leaves time for a reload to show up, if the selection caused one. The one request counted
    // below is the first page.
    driver.advance(network->delay);
    EXPECT_EQ(network->callsOf(Operation::promotions).size(), 1u);
}

TEST_F(PromotionListViewModelTest, AFailedPageIsReportedAndTheListKeepsWhatItHad) {
    // The failure comes on the second page, so there is already a row that has to survive it.
    network->answers = {promotionPage({samplePromotion("p1")}, false),
                        halden::NetworkServiceError::message("Сервер недоступен", 503)};
    open();
    driver.advance(network->delay);
    viewModel->commands().fetchNextPage.accept(rx::Unit{});
    driver.advance(network->delay);
    EXPECT_EQ(errors, std::vector<std::string>{"Сервер недоступен"});
    EXPECT_EQ(rowIds(), std::vector<std::string>{"p1"});
    // A failure must end the loading state as well, or the list would go on looking busy.
    EXPECT_FALSE(viewModel->bindings().morePageActivity.value());
}

TEST_F(PromotionListViewModelTest, AnEmptyFirstPagePublishesNoRows) {
    network->answer(Operation::promotions, promotionPage({}, true));
    open();
    driver.advance(network->delay);
    // Present but empty, which tells the screen that loading is over and there is nothing to list.
    EXPECT_EQ(rowIds(), std::vector<std::string>{});
}

}  // namespace
