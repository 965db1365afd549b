/*
 * Tests the filter view model without its view: commands and module inputs go in, and bindings,
 * module outputs and recorded requests are checked. open() creates the view model and subscribes
 * the fixture's recorders before time moves on, so what the answers trigger is caught. Answers
 * arrive only as the driver's time advances, mostly through answerAll(), which lets a test also
 * look at the state before a reply. Network answers must be set before the step that sends the
 * request.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/ProductFilter/ProductFilterConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/tests/FilterAnswers.h"
#include "App/TestSupport/AppContainerTest.h"
#include "Corvel/API/APIParams/Product/CreateFilterParams.h"
#include "Corvel/API/APIParams/Product/UpdateFilterParams.h"
#include "platform/rx/DisposeBag.h"

namespace {

using namespace std::chrono_literals;
using namespace filter_answers;
namespace samples = product_filter_samples;
using halden::Operation;
using Action = FilterContainerModel::Action;

// The id "cat-1" is repeated as a literal in the expected routes, in the create request and in the
// set changes, so these have to change together.
const corvel::ProductCategory plaster = category("cat-1", "Штукатурки");

class ProductFilterViewModelTest : public AppContainerTest {
protected:
    // The localization service is shared by the whole process, so the string set here is cleared
    // again in the destructor. Only this one text is given; others show up as their keys, as the
    // hint checks expect. The empty answer for saved sets is a default that a test can replace
    // before open().
    ProductFilterViewModelTest() {
        LocalizationService::shared()->replaceStrings({{"category_by_filters_not_found", "Товары не найдены"}});
        network->answer(Operation::userFilters, pageAnswer<corvel::UserProductFilter>({}));
    }
    ~ProductFilterViewModelTest() override { LocalizationService::shared()->replaceStrings({}); }

    // The result is cast to the concrete view model because the tests need its commands and
    // bindings, not just the module interface. Only the view model is returned; the configured
    // controller is not kept here. Passing std::nullopt as the category opens the screen without
    // one. Calling this several times in one test adds to the same recorders.
    std::shared_ptr<ProductFilterViewModel> open(std::optional<corvel::ProductCategory> category = plaster,
                                                 std::optional<std::vector<corvel::ProductFilterShort>> filter = std::nullopt) {
        const auto module = ProductFilterConfigurator::configure(std::move(category), std::move(filter)).module;
        auto viewModel = std::dynamic_pointer_cast<ProductFilterViewModel>(module);
        const auto& output = viewModel->moduleOutput();
        output.showFilteredCategories.asObservable()
            .subscribe([this](const ProductFilterModuleProtocol::FilteredCategories& found) { categoriesShown.push_back(found); })
            .disposed(bag);
        output.showProductList.asObservable()
            .subscribe([this](const ProductFilterModuleProtocol::FilteredProductList& list) { listsShown.push_back(list); })
            .disposed(bag);
        viewModel->bindings().showAlert.asObservable().subscribe([this](const std::string& text) { alerts.push_back(text); }).disposed(bag);
        viewModel->bindings().error.asObservable()
            .subscribe([this](const rx::Error& error) { errors.push_back(error.description()); })
            .disposed(bag);
        viewModel->bindings().saveFilter.asObservable()
            .subscribe([this](const std::optional<std::string>& name) { offeredNames.push_back(name); })
            .disposed(bag);
        return viewModel;
    }
    // One second is longer than the delays set in these tests. Where the order of answers matters,
    // a test advances in smaller steps instead.
    void answerAll() { driver.advance(1s); }
    // Sends the full new selection of one filter, not a toggle: after {"knauf"}, the list
    // {"knauf", "volma"} leaves both chosen, and an empty list clears the filter. The filters must
    // have arrived already, since the items are dereferenced at once.
    void choose(const ProductFilterViewModel& viewModel, const std::string& filterId, std::vector<std::string> valueIds) {
        const auto& items = *viewModel.bindings().filterItems.value();
        const auto* item = FilterContainerModel::currentItem(items, filterId);
        ASSERT_TRUE(item);
        Action action{.modelId = filterId, .type = item->type};
        // Values are taken in the order the filter offers them, whatever the order of valueIds. An
        // id that is not offered is skipped without a failure, so a typing mistake in a test shows
        // up only as a missing choice.
        for (const auto& v : item->values)
            if (std::find(valueIds.begin(), valueIds.end(), v.id) != valueIds.end()) action.values.push_back(v);
        viewModel.commands().selectFilter.accept(action);
    }
    // No cells yet and an empty list of cells both come back as an empty vector, so a test cannot
    // tell the two apart.
    static std::vector<std::string> chips(const ProductFilterViewModel& viewModel) {
        std::vector<std::string> titles;
        for (const auto& cell : viewModel.bindings().filterTagCells.value().value_or(std::vector<FilterTagCellModel>{}))
            titles.push_back(cell.model.title);
        return titles;
    }
    // Gives one line for each filter request, in the order sent. A request without filters becomes
    // "-;", and one with two brands becomes "brand=knauf,volma,;": describe() ends each value with
    // a comma and this loop ends each part with a semicolon.
    std::vector<std::string> filterQueries() const {
        std::vector<std::string> sent;
        for (const auto& call : network->callsOf(Operation::getFilters)) {
            const auto filters = sentFilters(call);
            std::string line;
            for (const auto& part : filters ? describe(*filters) : std::vector<std::string>{"-"}) line += part + ";";
            sent.push_back(line);
        }
        return sent;
    }

    std::vector<ProductFilterModuleProtocol::FilteredCategories> categoriesShown;
    std::vector<ProductFilterModuleProtocol::FilteredProductList> listsShown;
    std::vector<std::string> alerts;
    std::vector<std::string> errors;
    std::vector<std::optional<std::string>> offeredNames;
    rx::DisposeBag bag;
};

TEST_F(ProductFilterViewModelTest, OpenedWithAFilterItShowsItChosenAndApplyStaysOn) {
    network->answer(Operation::getFilters, filtersAnswer(samples::allFilters()));
    // The entries hold ids without titles, so the chip titles checked below can only come from the
    // offered filters.
    const auto viewModel = open(plaster, std::vector{samples::entry("brand", {{.value = "knauf"}, {.value = "volma"}})});
    answerAll();
    // Two requests are expected in this order: one without any filter, then one with the filter
    // the screen was opened with.
    EXPECT_EQ(filterQueries(), (std::vector<std::string>{"-;", "brand=knauf,volma,;"}));
    EXPECT_EQ(chips(*viewModel), (std::vector<std::string>{"Knauf", "Волма"}))
        << "the values are keyed as the check boxes key them, so the chips take the offered titles";
    EXPECT_TRUE(viewModel->bindings().isEnabledApply.value());

    // Clearing the choice separates the two buttons: applying remains possible because there was a
    // filter to replace, while saving needs at least one chosen value.
    choose(*viewModel, "brand", {});
    answerAll();
    EXPECT_TRUE(chips(*viewModel).empty());
    EXPECT_TRUE(viewModel->bindings().isEnabledApply.value()) << "an empty filter may be applied over the one opened with";
    EXPECT_FALSE(viewModel->bindings().isEnabledSavedSet.value());
}

TEST_F(ProductFilterViewModelTest, WithoutAFilterApplyWaitsForAChoice) {
    network->answer(Operation::getFilters, filtersAnswer(samples::allFilters()));
    const auto viewModel = open();
    answerAll();
    EXPECT_FALSE(viewModel->bindings().isEnabledApply.value());
    // Time is not advanced after this choice, so both buttons must react at once and not wait for
    // the server's reply.
    choose(*viewModel, "color", {"grey"});
    EXPECT_TRUE(viewModel->bindings().isEnabledApply.value());
    EXPECT_TRUE(viewModel->bindings().isEnabledSavedSet.value());
}

TEST_F(ProductFilterViewModelTest, ApplyingRoutesByWhatMatches) {
    // A row gives the server's answer and the events it must cause: categories is how often the
    // category list was asked for, lists holds the category ids of the product lists opened, and
    // the last two hold the texts reported.
    struct Case {
        const char* name;
        FakeNetwork::Answer answer;
        std::size_t categories;
        std::vector<std::string> lists;
        std::vector<std::string> alerts;
        std::vector<std::string> errors;
    };
    const auto three = std::vector{category("a", "A"), category("b", "B"), category("c", "C")};
    // The second argument of pageAnswer is the product count. Several categories lead to the
    // category list, and a single one with 4 products leads straight to its list. With no category
    // but 5 products, the screen's own "cat-1" is opened. A single category with 0 products ends
    // in the alert, and a failure is reported through the error binding.
    const Case cases[] = {
        {"three categories", pageAnswer(three, 12), 1, {}, {}, {}},
        {"one category without products", pageAnswer(std::vector{category("a", "A")}, 0), 0, {}, {"Товары не найдены"}, {}},
        {"one category with products", pageAnswer(std::vector{category("a", "A")}, 4), 0, {"a"}, {}, {}},
        {"none, products in the screen's own", pageAnswer<corvel::ProductCategory>({}, 5), 0, {"cat-1"}, {}, {}},
        {"a failure", halden::NetworkServiceError::message("Сервер недоступен", 503), 0, {}, {}, {"Сервер недоступен"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorders belong to the fixture and outlive one round, so events of the previous row
        // would otherwise be counted again.
        categoriesShown.clear();
        listsShown.clear();
        alerts.clear();
        errors.clear();
        network->answer(Operation::getFilters, filtersAnswer(samples::allFilters()));
        network->answer(Operation::categoriesWithParams, c.answer);
        const auto viewModel = open();
        answerAll();
        choose(*viewModel, "brand", {"knauf"});
        answerAll();
        viewModel->commands().applyFilter.accept(rx::Unit{});
        answerAll();
        ASSERT_EQ(categoriesShown.size(), c.categories);
        if (!categoriesShown.empty()) {
            EXPECT_EQ(categoriesShown[0].categories.size(), 3u);
            EXPECT_EQ(categoriesShown[0].productsCount, 12);
            EXPECT_EQ(describe(categoriesShown[0].filter), std::vector<std::string>{"brand=knauf,"});
        }
        std::vector<std::string> lists;
        for (const auto& list : listsShown) lists.push_back(list.category.id);
        EXPECT_EQ(lists, c.lists);
        EXPECT_EQ(alerts, c.alerts);
        EXPECT_EQ(errors, c.errors);
        EXPECT_FALSE(viewModel->bindings().networkActivity.value());
        // Recorded calls pile up over the rounds, so the last one is the request of the current
        // row.
        const auto sent = sentFilters(network->callsOf(Operation::categoriesWithParams).back());
        ASSERT_TRUE(sent);
        EXPECT_EQ(describe(*sent), std::vector<std::string>{"brand=knauf,"});
    }
    // After a failure, applying again asks again.
    const auto before = network->callsOf(Operation::categoriesWithParams).size();
    const auto viewModel = open();
    answerAll();
    viewModel->commands().applyFilter.accept(rx::Unit{});
    answerAll();
    EXPECT_EQ(network->callsOf(Operation::categoriesWithParams).size(), before + 1);
}

TEST_F(ProductFilterViewModelTest, AnOlderAnswerArrivingLateIsDropped) {
    network->answer(Operation::getFilters, filtersAnswer(samples::allFilters()));
    const auto viewModel = open();
    answerAll();
    // The two answers differ on purpose. The older one carries the extra color filter, which would
    // leave unavailable values if it were taken, and it needs 300 ms. The newer one lacks it and
    // needs 100 ms, so it overtakes.
    network->answer(Operation::getFilters, filtersAnswer(samples::allFilters(), {samples::color()}));
    network->delay = 300ms;
    choose(*viewModel, "brand", {"knauf"});
    network->answer(Operation::getFilters, filtersAnswer(samples::allFilters()));
    network->delay = 100ms;
    choose(*viewModel, "brand", {"knauf", "volma"});
    // At 150 ms only the newer answer has arrived. By 650 ms the older one has come as well, and
    // the color filter must look the same as before.
    driver.advance(150ms);
    const auto* color = FilterContainerModel::currentItem(*viewModel->bindings().filterItems.value(), "color");
    EXPECT_TRUE(color->unavailableValues.empty());
    driver.advance(500ms);
    // The item is looked up again because the pointer leads into the current list of items, which
    // a new answer may have replaced.
    color = FilterContainerModel::currentItem(*viewModel->bindings().filterItems.value(), "color");
    EXPECT_TRUE(color->unavailableValues.empty()) << "the answer to the older choice came last and was dropped";
    EXPECT_EQ(chips(*viewModel), (std::vector<std::string>{"Knauf", "Волма"}));
    EXPECT_FALSE(viewModel->bindings().networkActivity.value());
}

TEST_F(ProductFilterViewModelTest, ASetCreatedBecomesTheSetThatTheNextUpdateChanges) {
    network->answer(Operation::getFilters, filtersAnswer(samples::allFilters()));
    const auto viewModel = open();
    answerAll();
    // The save command still offers a name while nothing is chosen, here a missing one, which is
    // the first entry in offeredNames at the end. Only the create request is held back.
    viewModel->commands().saveFilter.accept(rx::Unit{});
    viewModel->commands().newName.accept("Ничего не выбрано");
    EXPECT_TRUE(network->callsOf(Operation::createUserFilter).empty()) << "nothing chosen, nothing to save";

    // The counters start after the attempt with nothing chosen, so they count only what the real
    // create and update cause.
    int dismissed = 0;
    int edited = 0;
    viewModel->bindings().dismissCreateFilter.asObservable().subscribe([&](const rx::Unit&) { ++dismissed; }).disposed(bag);
    viewModel->bindings().didEditFilterName.asObservable().subscribe([&](const rx::Unit&) { ++edited; }).disposed(bag);
    choose(*viewModel, "color", {"grey"});
    answerAll();
    const auto created = set("Дача", {samples::entry("color", {{.title = "Серый", .value = "grey"}})});
    network->answer(Operation::createUserFilter, created.toJson());
    viewModel->commands().newName.accept("Дача");
    answerAll();
    const auto createParams = corvel::CreateFilterParams::fromJson(*network->callsOf(Operation::createUserFilter).back().body);
    ASSERT_TRUE(createParams);
    EXPECT_EQ(createParams->name, "Дача");
    EXPECT_EQ(createParams->categoryId, "cat-1");
    EXPECT_EQ(describe(createParams->values), std::vector<std::string>{"color=grey,"});
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(viewModel->bindings().userSet.value(), "Дача");
    EXPECT_TRUE(viewModel->bindings().isVisibleSelectSet.value());
    EXPECT_EQ(chips(*viewModel), std::vector<std::string>{"Серый"}) << "the created set is applied";

    // The created set is now the applied one, so this second save offers "Дача" instead of a
    // missing name.
    viewModel->commands().saveFilter.accept(rx::Unit{});
    // The reply still holds the grey value while white is chosen next. The check for
    // "color=white," therefore proves that the request is built from the current choice.
    network->answer(Operation::updateUserFilter, set("Дача у озера", created.values).toJson());
    choose(*viewModel, "color", {"white"});
    answerAll();
    viewModel->commands().changeName.accept("Дача у озера");
    answerAll();
    ASSERT_EQ(network->callsOf(Operation::updateUserFilter).size(), 1u);
    const auto update = corvel::UpdateFilterParams::fromJson(*network->callsOf(Operation::updateUserFilter)[0].body);
    ASSERT_TRUE(update);
    // The request names the set twice: name is the stored one to be changed, newName is what it
    // shall be called. Without taking over the created set, there would be no stored name to send.
    EXPECT_EQ(update->name, "Дача") << "the set just created";
    EXPECT_EQ(update->newName, "Дача у озера");
    EXPECT_EQ(describe(update->values), std::vector<std::string>{"color=white,"});
    EXPECT_EQ(edited, 1);
    EXPECT_EQ(viewModel->bindings().userSet.value(), "Дача у озера");
    EXPECT_EQ(offeredNames, (std::vector<std::optional<std::string>>{std::nullopt, "Дача"}));
}

TEST_F(ProductFilterViewModelTest, ASetFromTheListIsAppliedAndAResetClearsIt) {
    network->answer(Operation::getFilters, filtersAnswer(samples::allFilters()));
    // Replaces the constructor's empty answer; with one saved set the set field becomes visible.
    network->answer(Operation::userFilters, pageAnswer(std::vector{set("Дача")}));
    const auto viewModel = open();
    answerAll();
    EXPECT_TRUE(viewModel->bindings().isVisibleSelectSet.value());
    std::vector<std::string> hints;
    viewModel->bindings().userSetHint.asObservable().subscribe([&](const std::string& hint) { hints.push_back(hint); }).disposed(bag);

    // Covers two kinds of value without a ready title: the range 200 to 900 is written out in its
    // chip, and the value "true" is shown by the text "В наличии".
    viewModel->moduleInput().userFilter.accept(
        set("Дача", {samples::entry("price", {{.min = 200, .max = 900}}), samples::entry("inStock", {{.value = "true"}})}));
    answerAll();
    EXPECT_EQ(chips(*viewModel), (std::vector<std::string>{"Цена, ₽ от 200 до 900", "В наличии"}));
    EXPECT_EQ(viewModel->bindings().userSet.value(), "Дача");
    viewModel->commands().saveFilter.accept(rx::Unit{});

    viewModel->commands().resetAll.accept(rx::Unit{});
    // Checked before time is advanced, so the chips must go with the command itself and not with
    // the next answer.
    EXPECT_TRUE(chips(*viewModel).empty());
    answerAll();
    EXPECT_EQ(viewModel->bindings().userSet.value(), "");
    viewModel->commands().saveFilter.accept(rx::Unit{});
    // A rename needs an applied set to refer to. After the reset there is none, so the command
    // must send nothing.
    viewModel->commands().changeName.accept("Дача 2");
    EXPECT_TRUE(network->callsOf(Operation::updateUserFilter).empty()) << "no set is applied after a reset";
    // After a reset the offered name is empty, whereas a screen that has had no set offers a
    // missing one, as the create test shows.
    EXPECT_EQ(offeredNames, (std::vector<std::optional<std::string>>{"Дача", ""}));
    EXPECT_EQ(hints, (std::vector<std::string>{"filter_filterView_set_selected_hint", "filter_filterView_set_unselected_hint"}));
}

TEST_F(ProductFilterViewModelTest, UpdatingAnAppliedSetDeletedMeanwhileReportsTheServersRefusal) {
    network->answer(Operation::getFilters, filtersAnswer(samples::allFilters()));
    network->answer(Operation::updateUserFilter, halden::NetworkServiceError::message("Нет такого набора фильтров", 404));
    const auto viewModel = open();
    // The set is applied before any time has passed, so the first answers are still outstanding.
    // The view model has to keep it and show "Серый" once the offered titles are there.
    viewModel->moduleInput().userFilter.accept(set("Дача", {samples::entry("color", {{.value = "grey"}})}));
    answerAll();
    viewModel->commands().changeName.accept("Дача");
    answerAll();
    // A refused update reports the server's text but takes nothing back: the set's name, the
    // chosen value and its chip stay, and the activity flag is cleared as after a success.
    EXPECT_EQ(errors, std::vector<std::string>{"Нет такого набора фильтров"});
    EXPECT_EQ(viewModel->bindings().userSet.value(), "Дача");
    EXPECT_EQ(chips(*viewModel), std::vector<std::string>{"Серый"}) << "the choice stays";
    EXPECT_FALSE(viewModel->bindings().networkActivity.value());
}

TEST_F(ProductFilterViewModelTest, TheAppliedSetFollowsWhatTheEditorStored) {
    // change is what the editor reports: name and categoryId say which stored set was meant, and
    // set is its new content, or empty when it was deleted.
    struct Case {
        const char* name;
        SavedSetChange change;
        std::string field;
        std::vector<std::string> chips;
        std::optional<std::string> updated;  // the stored name an update on this screen then names, none: no update
    };
    // The screen has "Дача" of "cat-1" applied with grey chosen. A report matching both name and
    // category replaces name and values, or on deletion empties the field while the grey chip
    // stays. If only one of the two matches, as with "Склад" or "cat-2", nothing on the screen
    // changes.
    const Case cases[] = {
        {"renamed and changed", {.name = "Дача", .categoryId = "cat-1", .set = set("Дача у реки", {samples::entry("color", {{.value = "white"}})})},
         "Дача у реки", {"Белый"}, "Дача у реки"},
        {"deleted", {.name = "Дача", .categoryId = "cat-1", .set = std::nullopt}, "", {"Серый"}, std::nullopt},
        {"another set deleted", {.name = "Склад", .categoryId = "cat-1", .set = std::nullopt}, "Дача", {"Серый"}, "Дача"},
        {"a set of that name in another category", {.name = "Дача", .categoryId = "cat-2", .set = std::nullopt}, "Дача",
         {"Серый"}, "Дача"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        network->answer(Operation::getFilters, filtersAnswer(samples::allFilters()));
        network->answer(Operation::userFilters, pageAnswer(std::vector{set("Дача")}));
        // The earlier rounds' requests are dropped here, so the number of updates checked below
        // belongs to this row alone.
        network->calls.clear();
        const auto viewModel = open();
        viewModel->moduleInput().userFilter.accept(set("Дача", {samples::entry("color", {{.value = "grey"}})}));
        answerAll();
        viewModel->moduleInput().setChanged.accept(c.change);
        answerAll();
        EXPECT_EQ(viewModel->bindings().userSet.value(), c.field);
        EXPECT_EQ(chips(*viewModel), c.chips);
        network->answer(Operation::updateUserFilter, set("Дача").toJson());
        // The rename shows which set the screen still considers applied: its request carries that
        // stored name, and after a deletion no request is sent. The size is asserted before the
        // first element is read.
        viewModel->commands().changeName.accept("Новое имя");
        answerAll();
        const auto updates = network->callsOf(Operation::updateUserFilter);
        ASSERT_EQ(updates.size(), c.updated ? 1u : 0u);
        if (c.updated) {
            EXPECT_EQ(corvel::UpdateFilterParams::fromJson(*updates[0].body)->name, *c.updated);
        }
    }
}

TEST_F(ProductFilterViewModelTest, TheSavedSetListIsAskedForWithTheShownName) {
    network->answer(Operation::getFilters, filtersAnswer(samples::allFilters()));
    const auto viewModel = open();
    std::vector<std::optional<std::string>> asked;
    viewModel->moduleOutput().changeCustomSet.asObservable()
        .subscribe([&](const std::optional<std::string>& name) { asked.push_back(name); })
        .disposed(bag);
    // The output is checked without advancing time, so the name must be passed on directly and
    // without a request.
    viewModel->commands().selectSet.accept(std::string("Дача"));
    EXPECT_EQ(asked, (std::vector<std::optional<std::string>>{"Дача"}));
}

TEST_F(ProductFilterViewModelTest, WithoutACategoryNoSetsAreAskedForAndApplyingEndsInTheAlert) {
    network->answer(Operation::getFilters, filtersAnswer(samples::allFilters()));
    // With a category, an answer of no categories but some products opens the screen's own list.
    // Here there is no own category to open, so the same kind of answer ends in the alert although
    // 3 products match.
    network->answer(Operation::categoriesWithParams, pageAnswer<corvel::ProductCategory>({}, 3));
    const auto viewModel = open(std::nullopt);
    answerAll();
    EXPECT_TRUE(network->callsOf(Operation::userFilters).empty());
    viewModel->commands().applyFilter.accept(rx::Unit{});
    answerAll();
    EXPECT_EQ(alerts, std::vector<std::string>{"Товары не найдены"});
}

TEST_F(ProductFilterViewModelTest, AnAnswerAfterTheScreenWentIsDropped) {
    network->answer(Operation::getFilters, filtersAnswer(samples::allFilters()));
    auto viewModel = open();
    std::weak_ptr<ProductFilterViewModel> weak = viewModel;
    // Released while its first requests are still unanswered. That it expires at once shows that
    // neither those requests nor the subscriptions in the bag own it.
    viewModel.reset();
    EXPECT_TRUE(weak.expired());
    // Lets the outstanding answers arrive with the view model gone; the test passes if their
    // handlers cope with that.
    answerAll();
}

}  // namespace
