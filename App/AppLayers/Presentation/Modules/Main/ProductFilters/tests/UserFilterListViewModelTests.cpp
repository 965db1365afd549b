/*
 * Tests the saved-set list's view model without any views: inputs are fed directly, time is
 * advanced through driver, and rows are read from the bindings. A test registers a list with
 * offer, then calls open, whose category starts the load, and then answerAll to let the reply in.
 * The central state is the mark, which is picked by name on the first list, moved by a tap or a
 * rename, and looked up by name after each reload. Apply reports the marked set and stays silent
 * when there is none.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/UserFilterList/UserFilterListConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/tests/FilterAnswers.h"
#include "App/TestSupport/AppContainerTest.h"
#include "platform/rx/DisposeBag.h"

namespace {

using namespace std::chrono_literals;
using namespace filter_answers;
using halden::Operation;
using corvel::UserProductFilter;

class UserFilterListViewModelTest : public AppContainerTest {
protected:
    // The module is cast to the concrete view model because the tests need its bindings and
    // commands besides the module interface. With inUse as nullopt, selectedFilterId receives
    // nothing at all, which is a different case from a name that matches no set.
    std::shared_ptr<UserFilterListViewModel> open(const std::string& categoryId, std::optional<std::string> inUse) {
        auto viewModel = std::dynamic_pointer_cast<UserFilterListViewModel>(UserFilterListConfigurator::configure().module);
        viewModel->moduleOutput().selectedFilter.asObservable()
            .subscribe([this](const UserProductFilter& set) { applied.push_back(set.name); })
            .disposed(bag);
        viewModel->moduleOutput().changeFilter.asObservable()
            .subscribe([this](const UserProductFilter& set) { edited.push_back(set.name); })
            .disposed(bag);
        viewModel->moduleInput().categoryId.accept(categoryId);
        // The name follows the category without time advancing in between, so it is in place
        // before the list reply is handled.
        if (inUse) viewModel->moduleInput().selectedFilterId.accept(*inUse);
        return viewModel;
    }
    // Sets the reply for the loads that follow. Calling it again before an update is how a test
    // simulates a list that changed on the server.
    void offer(const std::vector<std::string>& names) {
        std::vector<UserProductFilter> sets;
        for (const auto& name : names) sets.push_back(set(name));
        network->answer(Operation::userFilters, pageAnswer(sets));
    }
    // One second is longer than the largest delay set in these tests, 300 ms, so replies under way
    // have arrived when it returns.
    void answerAll() { driver.advance(1s); }
    // Each row's title, "*" in front of the marked one.
    static std::vector<std::string> rows(const UserFilterListViewModel& viewModel) {
        std::vector<std::string> texts;
        // A list that has not been loaded reads as empty here. A test that must tell the two apart
        // looks at filterCells itself.
        for (const auto& cell : viewModel.bindings().filterCells.value().value_or(std::vector<UserFilterCellModel>{}))
            texts.push_back((cell.model.selected ? "*" : "") + cell.model.title);
        return texts;
    }

    std::vector<std::string> applied;
    std::vector<std::string> edited;
    rx::DisposeBag bag;
};

// Names are compared exactly, including case, and the first of two equal names wins. On the first
// load an unknown or absent name falls back to the first row: with "Дача" and "Офис" loaded,
// "Гараж" marks "Дача".
TEST_F(UserFilterListViewModelTest, TheSetInUseIsMarkedElseTheFirst) {
    struct Case {
        const char* name;
        std::vector<std::string> sets;
        std::optional<std::string> inUse;
        std::vector<std::string> rows;
        std::vector<std::string> applied;
    };
    const Case cases[] = {
        {"the set in use", {"Дача", "Офис", "Склад"}, "Офис", {"Дача", "*Офис", "Склад"}, {"Офис"}},
        {"a name no set has", {"Дача", "Офис"}, "Гараж", {"*Дача", "Офис"}, {"Дача"}},
        {"no name given", {"Дача", "Офис"}, std::nullopt, {"*Дача", "Офис"}, {"Дача"}},
        {"names differ in case", {"дача", "Дача"}, "Дача", {"дача", "*Дача"}, {"Дача"}},
        {"two sets of that name", {"Офис", "Дача", "Дача"}, "Дача", {"Офис", "*Дача", "Дача"}, {"Дача"}},
        {"no sets", {}, "Дача", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The vector is shared by the cases. Without the reset, the second case would see "Офис"
        // from the first one ahead of its own "Дача".
        applied.clear();
        offer(c.sets);
        const auto viewModel = open("cat-1", c.inUse);
        answerAll();
        EXPECT_EQ(rows(*viewModel), c.rows);
        EXPECT_EQ(viewModel->bindings().btnApplyEnabled.value(), !c.sets.empty());
        // The command is sent even when the button is disabled, so the case without sets shows
        // that the view model itself emits nothing.
        viewModel->commands().apply.accept(rx::Unit{});
        EXPECT_EQ(applied, c.applied);
    }
}

TEST_F(UserFilterListViewModelTest, ATappedRowIsMarkedAndItsEditControlOpensTheSet) {
    offer({"Дача", "Офис", "Склад"});
    const auto viewModel = open("cat-1", "Дача");
    answerAll();
    // Dereferencing the cells relies on the list having arrived, hence the answerAll before it.
    viewModel->bindings().filterCells.value()->at(2).output.select.accept(rx::Unit{});
    EXPECT_EQ(rows(*viewModel), (std::vector<std::string>{"Дача", "Офис", "*Склад"}));
    viewModel->bindings().filterCells.value()->at(1).output.edit.accept(rx::Unit{});
    EXPECT_EQ(edited, std::vector<std::string>{"Офис"});
    viewModel->moduleInput().selectedFilterId.accept("Дача");
    viewModel->commands().apply.accept(rx::Unit{});
    EXPECT_EQ(applied, std::vector<std::string>{"Склад"}) << "a name fed after the first list changes nothing";
}

TEST_F(UserFilterListViewModelTest, TheMarkFollowsItsSetAcrossReloads) {
    offer({"Дача", "Офис", "Склад"});
    const auto viewModel = open("cat-1", "Склад");
    answerAll();

    // The new set pushes "Склад" from index 2 to index 3, so a mark kept by position would land on
    // "Офис".
    offer({"Новый", "Дача", "Офис", "Склад"});
    viewModel->moduleInput().update.accept(rx::Unit{});
    answerAll();
    EXPECT_EQ(rows(*viewModel), (std::vector<std::string>{"Новый", "Дача", "Офис", "*Склад"}));

    // The fallback to the first row does not apply on a reload. "Дача" stays unmarked and apply is
    // disabled although a row is left, so the button follows the mark and not the row count.
    offer({"Дача"});
    viewModel->moduleInput().update.accept(rx::Unit{});
    answerAll();
    EXPECT_EQ(rows(*viewModel), std::vector<std::string>{"Дача"}) << "the marked set was deleted";
    EXPECT_FALSE(viewModel->bindings().btnApplyEnabled.value());
    viewModel->commands().apply.accept(rx::Unit{});
    EXPECT_TRUE(applied.empty());
}

// A change names the set by its old name and category and carries the new set, or nullopt when it
// was deleted. The mark moves only if both match: "Склад" in cat-2 leaves the mark on the old
// name, which the reloaded list no longer has. In the deletion case the reloaded list still
// contains "Склад", yet nothing is marked, so the change itself clears the mark.
TEST_F(UserFilterListViewModelTest, TheMarkFollowsARenameInTheEditor) {
    struct Case {
        const char* name;
        SavedSetChange change;
        std::vector<std::string> reloaded;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"the marked set renamed", {.name = "Склад", .categoryId = "cat-1", .set = set("Склад у реки")},
         {"Дача", "Склад у реки"}, {"Дача", "*Склад у реки"}},
        {"another set renamed", {.name = "Дача", .categoryId = "cat-1", .set = set("Дача у реки")},
         {"Дача у реки", "Склад"}, {"Дача у реки", "*Склад"}},
        {"a set of another category", {.name = "Склад", .categoryId = "cat-2", .set = set("Склад у реки", {}, "cat-2")},
         {"Дача", "Склад у реки"}, {"Дача", "Склад у реки"}},
        {"the marked set deleted", {.name = "Склад", .categoryId = "cat-1", .set = std::nullopt},
         {"Дача", "Склад"}, {"Дача", "Склад"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        offer({"Дача", "Склад"});
        const auto viewModel = open("cat-1", "Склад");
        answerAll();
        // The change has to arrive before the reload; otherwise the new list would be searched for
        // the old name and the mark would be lost.
        viewModel->moduleInput().setChanged.accept(c.change);
        offer(c.reloaded);
        viewModel->moduleInput().update.accept(rx::Unit{});
        answerAll();
        EXPECT_EQ(rows(*viewModel), c.rows);
    }
}

TEST_F(UserFilterListViewModelTest, OneLoadPerCategoryAndPerUpdate) {
    offer({"Дача"});
    // Built without open, which would feed a category at once and start a load.
    auto viewModel = std::dynamic_pointer_cast<UserFilterListViewModel>(UserFilterListConfigurator::configure().module);
    viewModel->moduleInput().update.accept(rx::Unit{});
    answerAll();
    EXPECT_TRUE(network->callsOf(Operation::userFilters).empty()) << "no category yet";
    // The cells are still nullopt, not an empty list, so "not loaded yet" stays distinct from "no
    // sets".
    EXPECT_FALSE(viewModel->bindings().filterCells.value());

    viewModel->moduleInput().categoryId.accept("cat-1");
    answerAll();
    EXPECT_EQ(network->callsOf(Operation::userFilters).size(), 1u);
    // An update carrying nullopt reloads just like one carrying rx::Unit, taking the count from 1
    // to 2.
    viewModel->moduleInput().update.accept(std::nullopt);
    answerAll();
    EXPECT_EQ(network->callsOf(Operation::userFilters).size(), 2u);
}

TEST_F(UserFilterListViewModelTest, ASupersededLoadIsDropped) {
    offer({"Старый"});
    // The first load takes 300 ms and the second 100 ms, so the older reply would come last. If it
    // were not dropped, "Старый" would replace "Новый" within the second that is advanced.
    network->delay = 300ms;
    auto viewModel = open("cat-1", std::nullopt);
    offer({"Новый"});
    network->delay = 100ms;
    viewModel->moduleInput().update.accept(rx::Unit{});
    driver.advance(1s);
    EXPECT_EQ(rows(*viewModel), std::vector<std::string>{"*Новый"});
    // The dropped load must also stop counting as activity, or the indicator would stay on.
    EXPECT_FALSE(viewModel->bindings().networkActivity.value());
}

TEST_F(UserFilterListViewModelTest, AFailedLoadKeepsTheRows) {
    offer({"Дача"});
    const auto viewModel = open("cat-1", std::nullopt);
    answerAll();
    std::vector<std::string> errors;
    // Subscribed after the successful load, so the vector holds only what the failing reload
    // reports.
    viewModel->bindings().error.asObservable().subscribe([&](const rx::Error& e) { errors.push_back(e.description()); }).disposed(bag);
    network->answer(Operation::userFilters, halden::NetworkServiceError::message("Сервер недоступен", 503));
    viewModel->moduleInput().update.accept(rx::Unit{});
    answerAll();
    EXPECT_EQ(errors, std::vector<std::string>{"Сервер недоступен"});
    // The mark survives the failure together with the row, so the list can still be applied.
    EXPECT_EQ(rows(*viewModel), std::vector<std::string>{"*Дача"});
}

}  // namespace
