/*
 * Exercises the catalogue's view model without a screen, with canned network answers and a clock
 * moved by hand. open() creates the view model and records its outputs, errors and retry flag in
 * the fixture; the tests then release answers one round at a time and compare what was recorded
 * with the tiles. They cover the promotion tile, tile taps, the retry rules, a failed promotion
 * count, region changes and the contract.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/CatalogConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/tests/CatalogAnswers.h"
#include "App/TestSupport/AppContainerTest.h"
#include "Halden/NetworkServiceError.h"
#include "platform/kits/Bundle.h"
#include "platform/rx/DisposeBag.h"

namespace {

using catalog_answers::category;
using halden::Operation;
using namespace std::chrono_literals;

// Builds one last page of count promotions, pr0 upwards: 3 gives pr0, pr1 and pr2, and 0 an empty
// page, which leaves the promotion tile out.
corvel::Json promotionsPage(std::int64_t count) {
    corvel::Json items = corvel::Json::array();
    for (std::int64_t i = 0; i < count; ++i)
        items.push_back(catalog_answers::promotion("pr" + std::to_string(i), "Акция").toJson());
    return corvel::Json{{"items", items}, {"isLastPage", true}};
}

class CatalogViewModelTest : public AppContainerTest {
protected:
    // Fixes the server host and the promotion title, so that addresses and texts can be compared
    // literally. Both are process-wide, which is why the destructor puts the bundle back and
    // clears the strings.
    CatalogViewModelTest() {
        kits::Bundle bundle = previousBundle;
        bundle.info.insert_or_assign("VedraServerHost", "shop.test:1");
        kits::Bundle::setMain(std::move(bundle));
        LocalizationService::shared()->replaceStrings({{"promotion_category_title", "Акции"}});
    }
    ~CatalogViewModelTest() override {
        kits::Bundle::setMain(previousBundle);
        LocalizationService::shared()->replaceStrings({});
    }
    // The relays are subscribed to after create() has started the first load, so its displayRetry
    // false goes unheard and retry stays empty until a later value.
    std::shared_ptr<CatalogViewModel> open() {
        auto viewModel = CatalogViewModel::create(CatalogConfigurator::resolveDependencies());
        const auto& output = viewModel->moduleOutput();
        output.category.asObservable()
            .subscribe([this](const corvel::ProductCategory& c) { outputs.push_back("category " + c.id); })
            .disposed(bag);
        output.products.asObservable()
            .subscribe([this](const corvel::ProductCategory& c) { outputs.push_back("products " + c.id); })
            .disposed(bag);
        output.promotion.asObservable().subscribe([this](rx::Unit) { outputs.push_back("promotion"); }).disposed(bag);
        output.popToRoot.asObservable().subscribe([this](rx::Unit) { outputs.push_back("popToRoot"); }).disposed(bag);
        viewModel->bindings().displayRetry.asObservable().subscribe([this](bool shown) { retry = shown; }).disposed(bag);
        viewModel->bindings().error.asObservable()
            .subscribe([this](const rx::Error& error) { errors.push_back(error.description()); })
            .disposed(bag);
        return viewModel;
    }
    // Covers one network delay and so one round of answers. A full load takes two calls, the
    // categories and then the count that is requested once they arrive; a failed categories
    // request is done after one.
    void answerAll() { driver.advance(network->delay); }
    static std::vector<std::string> tileIds(const CatalogViewModel& viewModel) {
        std::vector<std::string> ids;
        for (const auto& item : viewModel.bindings().items.value().value_or(std::vector<CatalogItemView::Model>{}))
            ids.push_back(item.id);
        return ids;
    }

    // Initialised before the constructor body replaces the main bundle, so it holds the original
    // to restore.
    const kits::Bundle previousBundle = kits::Bundle::main();
    std::vector<std::string> outputs;
    std::vector<std::string> errors;
    std::optional<bool> retry;
    rx::DisposeBag bag;
};

TEST_F(CatalogViewModelTest, TilesWithAndWithoutThePromotionTile) {
    corvel::GlobalSetting settings;
    settings.promotionIcon = "/icons//promo.png";
    resolve<GlobalSettingsService>()->settingsRelay.accept(settings);
    // The settings carry the texts; the test's own come after them.
    LocalizationService::shared()->replaceStrings({{"promotion_category_title", "Акции"}});
    struct Case {
        const char* name;
        std::int64_t promotions;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {"no promotions: the server's categories", 0, {"c1", "c2"}},
        {"promotions: their tile first", 3, {"PromotionCategory", "c1", "c2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        network->answer(Operation::categoriesOfParent,
                        catalog_answers::categories({category("c1", "Сухие смеси", true, "/cat//c1.png"),
                                                     category("c2", "Краски", false)}));
        network->answer(Operation::promotions, promotionsPage(c.promotions));
        const auto viewModel = open();
        EXPECT_TRUE(viewModel->bindings().networkActivity.value());
        EXPECT_EQ(viewModel->bindings().items.value(), std::vector<CatalogItemView::Model>{}) << "cleared while loading";
        answerAll();
        answerAll();
        EXPECT_FALSE(viewModel->bindings().networkActivity.value());
        EXPECT_EQ(tileIds(*viewModel), c.ids);
        const auto& items = *viewModel->bindings().items.value();
        // The last but one item is c1 in both cases: index 0 of 2, or index 1 of 3 behind the
        // promotion tile.
        const auto& first = items[items.size() - 2];
        // The doubled slash of /cat//c1.png comes out as one in the full address.
        EXPECT_EQ(first.image, "https://shop.test:1/api/files/web/cat/c1.png");
        EXPECT_FALSE(first.placeholder);
        EXPECT_FALSE(items.back().image);
        if (c.promotions > 0) {
            EXPECT_EQ(items[0].title, "Акции");
            EXPECT_EQ(items[0].image, "https://shop.test:1/api/files/web/icons/promo.png");
            EXPECT_TRUE(items[0].placeholder);
        }
        // Not compared with false: the single false of this load was sent before open()
        // subscribed, so retry is still empty.
        EXPECT_NE(retry, true);
    }
}

TEST_F(CatalogViewModelTest, ChoosingATile) {
    network->answer(Operation::categoriesOfParent, catalog_answers::categories({category("c1", "Смеси", true),
                                                                                category("c2", "Краски", false)}));
    network->answer(Operation::promotions, promotionsPage(1));
    const auto viewModel = open();
    answerAll();
    answerAll();
    // With the promotion tile at 0, c1 has children and c2 has none; 3 is one past the end and -1
    // is before the start, so neither adds an output.
    for (const int index : {0, 1, 2, 3, -1}) viewModel->commands().selectItem.accept(index);
    EXPECT_EQ(outputs, (std::vector<std::string>{"promotion", "category c1", "products c2"}));
}

TEST_F(CatalogViewModelTest, TheRetryBlockShowsWheneverTheGridIsEmptyAfterALoad) {
    network->answer(Operation::categoriesOfParent, halden::NetworkServiceError::message("Сервер недоступен", 503));
    const auto viewModel = open();
    answerAll();
    EXPECT_EQ(retry, true) << "a failed first load";
    EXPECT_EQ(errors, std::vector<std::string>{"Сервер недоступен"});

    network->answer(Operation::categoriesOfParent, catalog_answers::categories({category("c1", "Смеси", true)}));
    network->answer(Operation::promotions, promotionsPage(0));
    viewModel->commands().retry.accept(rx::Unit{});
    EXPECT_EQ(retry, false);
    answerAll();
    answerAll();
    EXPECT_EQ(tileIds(*viewModel), std::vector<std::string>{"c1"});

    // After a load with tiles, a failed reload still leaves an empty grid: the retry block comes back.
    network->answer(Operation::categoriesOfParent, halden::NetworkServiceError::message("Нет связи", 500));
    viewModel->commands().retry.accept(rx::Unit{});
    answerAll();
    EXPECT_TRUE(tileIds(*viewModel).empty());
    EXPECT_EQ(retry, true);

    network->answer(Operation::categoriesOfParent, catalog_answers::categories({}));
    // retry is still true from the failure above, but this load first resets it to false, so the
    // true below comes from the empty answer.
    viewModel->commands().retry.accept(rx::Unit{});
    answerAll();
    answerAll();
    EXPECT_EQ(retry, true) << "nothing to show";
}

// The categories succeed and the count fails: the tile list holds c1 alone, yet the error is
// reported and the activity flag still falls.
TEST_F(CatalogViewModelTest, APromotionCountFailureShowsTheCategoriesWithoutTheTile) {
    network->answer(Operation::categoriesOfParent, catalog_answers::categories({category("c1", "Смеси", true)}));
    network->answer(Operation::promotions, halden::NetworkServiceError::message("Ошибка акций", 500));
    const auto viewModel = open();
    answerAll();
    answerAll();
    EXPECT_EQ(tileIds(*viewModel), std::vector<std::string>{"c1"});
    EXPECT_EQ(errors, std::vector<std::string>{"Ошибка акций"});
    EXPECT_FALSE(viewModel->bindings().networkActivity.value());
}

TEST_F(CatalogViewModelTest, ARegionChangePopsToTheRootAndAnOlderAnswerNeverLandsLast) {
    const auto account = resolve<AccountService>();
    // Selected before the view model exists, so r1 is the value remembered at subscription and the
    // move to r2 is the first real change.
    account->selectedRegionRelay.accept(corvel::Region{.id = "r1", .title = "Москва"});
    network->answer(Operation::promotions, promotionsPage(0));
    // Queued in request order: the first load takes the Moscow list, the reload the Petersburg
    // one.
    network->answers.push_back(catalog_answers::categories({category("moscow", "Москва: смеси", true)}));
    network->answers.push_back(catalog_answers::categories({category("spb", "Петербург: смеси", true)}));
    // The first region's categories are slow: unless they are cancelled, they arrive after the second's.
    network->delay = 500ms;
    const auto viewModel = open();
    driver.advance(50ms);
    // The reload starts at 50 ms and its categories are due at 150 ms, well before the 500 ms of
    // the first load. Advancing by 1 s then passes both, so an uncancelled Moscow answer would
    // show up as the last one.
    network->delay = 100ms;
    account->selectedRegionRelay.accept(corvel::Region{.id = "r2", .title = "Санкт-Петербург"});
    EXPECT_EQ(outputs, std::vector<std::string>{"popToRoot"});
    driver.advance(1s);
    EXPECT_EQ(tileIds(*viewModel), std::vector<std::string>{"spb"});
    EXPECT_EQ(network->callsOf(Operation::categoriesOfParent).size(), 2u);

    // The same region again, or none, changes nothing.
    account->selectedRegionRelay.accept(corvel::Region{.id = "r2", .title = "Санкт-Петербург"});
    account->selectedRegionRelay.accept(std::nullopt);
    // The remembered value is none by now, so this return to r1 is not a move between two regions
    // and does not pop.
    account->selectedRegionRelay.accept(corvel::Region{.id = "r1", .title = "Москва"});
    EXPECT_EQ(outputs, std::vector<std::string>{"popToRoot"});
}

TEST_F(CatalogViewModelTest, TheBannerFollowsTheContract) {
    network->answer(Operation::categoriesOfParent, catalog_answers::categories({}));
    const auto viewModel = open();
    const corvel::Contract contract{.id = "c1", .title = "Поставка", .number = "12"};
    // No time is advanced: the contract reaches the bindings straight from the account service,
    // independently of the load.
    resolve<AccountService>()->selectContract(contract);
    EXPECT_EQ(viewModel->bindings().contract.value(), contract);
    resolve<AccountService>()->selectContract(std::nullopt);
    EXPECT_EQ(viewModel->bindings().contract.value(), std::nullopt);
}

}  // namespace
