/*
 * Drives the set editor's view model through its command relays, on a fake network and a clock the
 * tests move by hand, and checks what it shows, sends and reports. Each test opens a set, lets the
 * filters arrive with answerAll() and then sends commands. Results are read from the bindings,
 * from the bodies of the recorded requests and from `events`, which keeps outputs in the order
 * they came. A network answer has to be set before the command that causes its request.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/EditUserFilter/EditUserFilterConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/tests/FilterAnswers.h"
#include "App/TestSupport/AppContainerTest.h"
#include "Corvel/API/APIParams/Product/CreateFilterParams.h"
#include "Corvel/API/APIParams/Product/DeleteSetUserFilterParams.h"
#include "Corvel/API/APIParams/Product/UpdateFilterParams.h"
#include "platform/rx/DisposeBag.h"

namespace {

using namespace std::chrono_literals;
using namespace filter_answers;
namespace samples = product_filter_samples;
using halden::Operation;

class EditUserFilterViewModelTest : public AppContainerTest {
protected:
    // Answers each filter load with the full sample list until a test sets another answer, and
    // does so before open() can build a view model that loads.
    EditUserFilterViewModelTest() { network->answer(Operation::getFilters, filtersAnswer(samples::allFilters())); }

    // Casts the configured module to the concrete class, which gives the tests both its outputs
    // and its bindings. Whatever fires later is appended to the one `events` list, also when a
    // test opens several view models. Name and error events carry their payload, so a wrong name
    // or message fails the comparison too.
    std::shared_ptr<EditUserFilterViewModel> open(const corvel::UserProductFilter& userFilter) {
        auto viewModel = std::dynamic_pointer_cast<EditUserFilterViewModel>(EditUserFilterConfigurator::configure(userFilter).module);
        // Makes a handler that ignores the payload and logs a fixed word. The word is captured by
        // copy because the handler outlives this call.
        const auto record = [this](std::string event) {
            return [this, event](const auto&) { events.push_back(event); };
        };
        viewModel->moduleOutput().updateFilter.asObservable().subscribe(record("updateFilter")).disposed(bag);
        viewModel->moduleOutput().finish.asObservable().subscribe(record("finish")).disposed(bag);
        viewModel->bindings().didEditFilterName.asObservable().subscribe(record("didEditFilterName")).disposed(bag);
        viewModel->bindings().dismissEditName.asObservable().subscribe(record("dismissEditName")).disposed(bag);
        viewModel->bindings().editFilterName.asObservable()
            .subscribe([this](const std::string& name) { events.push_back("editFilterName " + name); })
            .disposed(bag);
        viewModel->bindings().saveFilter.asObservable()
            .subscribe([this](const std::string& name) { events.push_back("saveFilter " + name); })
            .disposed(bag);
        viewModel->bindings().error.asObservable()
            .subscribe([this](const rx::Error& error) { events.push_back("error " + error.description()); })
            .disposed(bag);
        return viewModel;
    }
    // The longest delay a test sets here is 300 ms, so one second is enough for late answers as
    // well.
    void answerAll() { driver.advance(1s); }
    // Titles of the chips in their shown order. A list that was never built reads the same as one
    // without chips.
    static std::vector<std::string> chips(const EditUserFilterViewModel& viewModel) {
        std::vector<std::string> titles;
        for (const auto& cell : viewModel.bindings().filterTagCells.value().value_or(std::vector<FilterTagCellModel>{}))
            titles.push_back(cell.model.title);
        return titles;
    }
    // Ids of the brands that are on, in the order offered. The items are dereferenced, so the
    // filters must have arrived first.
    static std::vector<std::string> checkedBrands(const EditUserFilterViewModel& viewModel) {
        std::vector<std::string> on;
        const auto* brand = FilterContainerModel::currentItem(*viewModel.bindings().filterItems.value(), "brand");
        for (const auto& entry : FilterContainerModel::checkBoxItems(*brand))
            if (entry.isOn) on.push_back(entry.id);
        return on;
    }
    // Reports the whole new choice of the brand filter, as its control would, not a single toggle:
    // to add "volma" to "knauf" both ids must be given. Values are copied from the shown item in
    // the offered order, and an id it does not offer is left out without an error.
    void chooseBrands(const EditUserFilterViewModel& viewModel, std::vector<std::string> ids) {
        const auto* brand = FilterContainerModel::currentItem(*viewModel.bindings().filterItems.value(), "brand");
        FilterContainerModel::Action action{.modelId = "brand", .type = brand->type};
        for (const auto& v : brand->values)
            if (std::find(ids.begin(), ids.end(), v.id) != ids.end()) action.values.push_back(v);
        viewModel.commands().selectFilter.accept(action);
    }
    // One line for each filter load, oldest first, every entry closed by ";". A brand choice of
    // knauf reads "brand=knauf,;", and a request that carried no filters at all reads "-;".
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

    // As the filter screen saves a set: a range's bounds without title or value, and a filter gone since.
    const corvel::UserProductFilter stored =
        set("Дача", {samples::entry("brand", {{.value = "knauf"}}), samples::entry("price", {{.min = 200, .max = 900}}),
                     samples::entry("gone", {{.value = "x"}})});
    // Shared by the whole test; a test that cares only about later steps clears it first.
    std::vector<std::string> events;
    // Declared after `events` so that it is destroyed before it: the handlers it holds write into
    // that list.
    rx::DisposeBag bag;
};

TEST_F(EditUserFilterViewModelTest, ASetWithValuesShowsItsChoiceKeyedAsTheControlsKeyIt) {
    const auto viewModel = open(stored);
    answerAll();
    // The set stores brand, price, gone, yet they are sent as brand, gone, price, because entries
    // leave in the order of their keys. The first load already carries the choice, including the
    // filter the server no longer offers.
    EXPECT_EQ(filterQueries(), std::vector<std::string>{"brand=knauf,;gone=x,;price=200..900,;"});
    EXPECT_EQ(checkedBrands(*viewModel), std::vector<std::string>{"knauf"});
    // The stored entries have no titles, so both chips take theirs from the loaded filters. The
    // bounds show no decimals because the price filter asks for zero fraction digits.
    EXPECT_EQ(chips(*viewModel), (std::vector<std::string>{"Knauf", "Цена, ₽ от 200 до 900"}))
        << "the filter no longer offered gives no chip";
    EXPECT_EQ(viewModel->bindings().nameFilter.value(), "Дача");
    EXPECT_FALSE(viewModel->bindings().isEnabledApply.value()) << "unchanged";

    chooseBrands(*viewModel, {"knauf", "volma"});
    answerAll();
    EXPECT_TRUE(viewModel->bindings().isEnabledApply.value());
    EXPECT_EQ(filterQueries().back(), "brand=knauf,volma,;gone=x,;price=200..900,;")
        << "the filter no longer offered is still sent";

    // Going back to the stored choice disables saving again, so the view model compares with the
    // stored set and does not just remember that something was touched.
    chooseBrands(*viewModel, {"knauf"});
    answerAll();
    EXPECT_FALSE(viewModel->bindings().isEnabledApply.value()) << "the stored choice again";

    // Closing a chip rebuilt from the set removes it: it is keyed as the check box keys it.
    const auto cells = *viewModel->bindings().filterTagCells.value();
    // The first cell is the Knauf chip, as the titles checked above show. The chip has to go at
    // once, before any answer arrives.
    cells[0].tapClose.accept(rx::Unit{});
    EXPECT_EQ(chips(*viewModel), std::vector<std::string>{"Цена, ₽ от 200 до 900"});
}

TEST_F(EditUserFilterViewModelTest, ASetWithoutValuesIsLoadedOnceAndSaveWaitsForAChoice) {
    const auto viewModel = open(set("Пустой"));
    answerAll();
    // A set without values has no choice to send, so a single load without filters is all that is
    // expected.
    EXPECT_EQ(filterQueries(), std::vector<std::string>{"-;"});
    EXPECT_TRUE(chips(*viewModel).empty());
    EXPECT_FALSE(viewModel->bindings().isEnabledApply.value());
    // Asks for the name editor and then confirms a name, the same pair of commands that renames a
    // set with values in the next test. With nothing chosen the pair must have no effect.
    viewModel->commands().didChangeName.accept(rx::Unit{});
    viewModel->commands().changeName.accept("Новое");
    EXPECT_EQ(viewModel->bindings().nameFilter.value(), "Пустой") << "no choice, no rename";
    chooseBrands(*viewModel, {"volma"});
    // Checked without moving the clock: saving is offered as soon as something is chosen, not when
    // the reloaded filters arrive.
    EXPECT_TRUE(viewModel->bindings().isEnabledApply.value());
}

TEST_F(EditUserFilterViewModelTest, ARenameIsSentWithTheNextSaveUnderTheStoredName) {
    const auto viewModel = open(stored);
    answerAll();
    viewModel->commands().didChangeName.accept(rx::Unit{});
    viewModel->commands().changeName.accept("Дача у реки");
    // A name confirmed outside a save stays in the view model: it is shown and makes the set count
    // as changed, but no request leaves.
    EXPECT_TRUE(network->callsOf(Operation::updateUserFilter).empty());
    EXPECT_EQ(viewModel->bindings().nameFilter.value(), "Дача у реки");
    EXPECT_TRUE(viewModel->bindings().isEnabledApply.value());

    // The answer repeats the stored values under the new name, so after the save the current
    // choice equals the saved set and the button can go off.
    network->answer(Operation::updateUserFilter, set("Дача у реки", stored.values).toJson());
    // This command only asks for a name. The update is sent by the name confirmed after it, which
    // is why both are needed and in this order.
    viewModel->commands().saveFilter.accept(rx::Unit{});
    viewModel->commands().changeName.accept("Дача у реки");
    answerAll();
    const auto update = corvel::UpdateFilterParams::fromJson(*network->callsOf(Operation::updateUserFilter).at(0).body);
    ASSERT_TRUE(update);
    // The server still knows the set by its stored name, so that one addresses it and the new one
    // travels separately in newName.
    EXPECT_EQ(update->name, "Дача");
    EXPECT_EQ(update->newName, "Дача у реки");
    EXPECT_EQ(update->categoryId, "cat-1");
    // The first editor opens with the stored name and is dismissed on confirming, as no save is
    // under way. The save's editor opens with the name already changed, and the last two events
    // follow once the server has accepted it.
    EXPECT_EQ(events, (std::vector<std::string>{"editFilterName Дача", "dismissEditName", "saveFilter Дача у реки",
                                                "didEditFilterName", "updateFilter"}));
    EXPECT_FALSE(viewModel->bindings().isEnabledApply.value()) << "saved: nothing changed since";

    // The save flag ended with the save: the next confirmed name only renames.
    viewModel->commands().changeName.accept("Ещё имя");
    EXPECT_EQ(network->callsOf(Operation::updateUserFilter).size(), 1u);
}

TEST_F(EditUserFilterViewModelTest, ANamePopUpClosedWithoutANameEndsTheSave) {
    const auto viewModel = open(stored);
    answerAll();
    viewModel->commands().saveFilter.accept(rx::Unit{});
    // Closing the editor cancels the save begun one line above, so the next name is a plain
    // rename. Without this step the same name would send an update, as the rename test shows.
    viewModel->commands().nameEditorClosed.accept(rx::Unit{});
    viewModel->commands().changeName.accept("Только имя");
    EXPECT_TRUE(network->callsOf(Operation::updateUserFilter).empty());
    EXPECT_EQ(viewModel->bindings().nameFilter.value(), "Только имя");
}

TEST_F(EditUserFilterViewModelTest, ARenameTheServerRefusesChangesNothing) {
    struct Case {
        const char* name;
        std::string newName;
        halden::NetworkServiceError refusal;
    };
    const Case cases[] = {
        {"a name another set has", "Мой бренд", halden::NetworkServiceError::message("Набор с таким названием уже есть", 409)},
        {"an empty name", "", halden::NetworkServiceError::message("Укажите название набора", 400)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run in one fixture, so events left by the case before would otherwise show up
        // in this comparison.
        events.clear();
        network->answer(Operation::updateUserFilter, c.refusal);
        const auto viewModel = open(stored);
        answerAll();
        viewModel->commands().saveFilter.accept(rx::Unit{});
        viewModel->commands().changeName.accept(c.newName);
        answerAll();
        // Neither "didEditFilterName" nor "updateFilter" may appear: a refused save reports its
        // error, keeps the old name and ends the activity state.
        EXPECT_EQ(events, (std::vector<std::string>{"saveFilter Дача", "error " + c.refusal.description()}));
        EXPECT_EQ(viewModel->bindings().nameFilter.value(), "Дача");
        EXPECT_FALSE(viewModel->bindings().networkActivity.value());
        // The pop-up stays: a second try saves again.
        viewModel->commands().changeName.accept("Дача 2");
        // Checked before the clock moves, so it shows a new request under way. The save flag
        // therefore outlived the refusal, and another tap on save is not needed.
        EXPECT_TRUE(viewModel->bindings().networkActivity.value());
    }
}

TEST_F(EditUserFilterViewModelTest, ASetSavedAsNewIsEditedFromThenOnAndDeletedByItsName) {
    const auto viewModel = open(stored);
    answerAll();
    chooseBrands(*viewModel, {"volma"});
    answerAll();
    // This answer becomes the set being edited, so its name is what the later delete has to send.
    const auto copy = set("Копия", {samples::entry("brand", {{.title = "Волма", .value = "volma"}})});
    network->answer(Operation::createUserFilter, copy.toJson());
    viewModel->commands().saveFilter.accept(rx::Unit{});
    // Confirming through newName creates a second set, where changeName during a save would update
    // the opened one.
    viewModel->commands().newName.accept("Копия");
    answerAll();
    const auto created = corvel::CreateFilterParams::fromJson(*network->callsOf(Operation::createUserFilter).at(0).body);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->categoryId, "cat-1");
    EXPECT_EQ(viewModel->bindings().nameFilter.value(), "Копия");

    network->answer(Operation::deleteUserFilter, corvel::Json(nullptr));
    // Drops what the creation reported, leaving only the events of the delete to compare.
    events.clear();
    viewModel->commands().deleteFilterSet.accept(rx::Unit{});
    answerAll();
    const auto deleted = corvel::DeleteSetUserFilterParams::fromJson(*network->callsOf(Operation::deleteUserFilter).at(0).body);
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->name, "Копия") << "the new set, not the one opened";
    EXPECT_EQ(events, (std::vector<std::string>{"updateFilter", "finish"}));
}

TEST_F(EditUserFilterViewModelTest, UpdateAndDeleteAddressTheSetByTheSameName) {
    auto renamedOnTheWay = stored;
    // A set can arrive with a rename already in it: newName is then the name shown, while name
    // stays the one the server finds it by.
    renamedOnTheWay.newName = "Новое имя";
    // The answer keeps "Дача" and has no newName, so the delete sent after the save must still use
    // "Дача".
    network->answer(Operation::updateUserFilter, set("Дача", stored.values).toJson());
    network->answer(Operation::deleteUserFilter, corvel::Json(nullptr));
    const auto viewModel = open(renamedOnTheWay);
    answerAll();
    EXPECT_EQ(viewModel->bindings().nameFilter.value(), "Новое имя");
    chooseBrands(*viewModel, {"volma"});
    viewModel->commands().saveFilter.accept(rx::Unit{});
    viewModel->commands().changeName.accept("Новое имя");
    answerAll();
    viewModel->commands().deleteFilterSet.accept(rx::Unit{});
    answerAll();
    const auto update = corvel::UpdateFilterParams::fromJson(*network->callsOf(Operation::updateUserFilter).at(0).body);
    const auto deleted = corvel::DeleteSetUserFilterParams::fromJson(*network->callsOf(Operation::deleteUserFilter).at(0).body);
    ASSERT_TRUE(update && deleted);
    // The shown name "Новое имя" must address neither request, although the user sees and confirms
    // it.
    EXPECT_EQ(update->name, "Дача");
    EXPECT_EQ(deleted->name, "Дача");
}

TEST_F(EditUserFilterViewModelTest, AResetEmptiesTheChoiceAndStoresNothing) {
    const auto viewModel = open(stored);
    answerAll();
    ASSERT_FALSE(chips(*viewModel).empty());
    viewModel->commands().resetAll.accept(rx::Unit{});
    EXPECT_TRUE(chips(*viewModel).empty()) << "at once";
    answerAll();
    // After a reset the load carries no filters at all; even the entry for the filter no longer
    // offered is gone.
    EXPECT_EQ(filterQueries().back(), "-;");
    EXPECT_TRUE(checkedBrands(*viewModel).empty());
    // The empty choice differs from the stored set, but a set without a choice cannot be saved, so
    // the button stays off and the name given next creates nothing.
    EXPECT_FALSE(viewModel->bindings().isEnabledApply.value());
    viewModel->commands().newName.accept("Пусто");
    EXPECT_TRUE(network->callsOf(Operation::createUserFilter).empty());
    EXPECT_TRUE(events.empty());

    // Counts relative to now, so the check does not depend on how many loads came before: a reset
    // with nothing left to clear still loads exactly once more.
    const auto loads = network->callsOf(Operation::getFilters).size();
    viewModel->commands().resetAll.accept(rx::Unit{});
    answerAll();
    EXPECT_EQ(network->callsOf(Operation::getFilters).size(), loads + 1);
}

TEST_F(EditUserFilterViewModelTest, AnOlderAnswerArrivingLateIsDropped) {
    const auto viewModel = open(set("Пустой"));
    answerAll();
    // The first request gets an answer that lists the colours as unavailable and takes 300 ms, the
    // second a plain one that takes 100 ms. Sent at the same moment, they arrive in reverse order:
    // the newer at 100 ms, the older at 300 ms.
    network->answer(Operation::getFilters, filtersAnswer(samples::allFilters(), {samples::color()}));
    network->delay = 300ms;
    chooseBrands(*viewModel, {"knauf"});
    network->answer(Operation::getFilters, filtersAnswer(samples::allFilters()));
    network->delay = 100ms;
    chooseBrands(*viewModel, {"volma"});
    driver.advance(1s);
    const auto* color = FilterContainerModel::currentItem(*viewModel->bindings().filterItems.value(), "color");
    // Had the older answer been applied at 300 ms, white and grey would be listed here.
    EXPECT_TRUE(color->unavailableValues.empty());
    EXPECT_EQ(checkedBrands(*viewModel), std::vector<std::string>{"volma"});
}

}  // namespace
