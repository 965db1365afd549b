/*
 * Tests the view model without a controller or view. The tests feed parents and commands into its
 * relays, advance the clock past the network delay, then read the bindings and the recorded
 * outputs. Answers are set by operation when one is enough, or queued in order when successive
 * loads must differ.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategories/SubCategoriesConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/tests/CatalogAnswers.h"
#include "App/TestSupport/AppContainerTest.h"
#include "Halden/NetworkServiceError.h"
#include "platform/rx/DisposeBag.h"

namespace {

using catalog_answers::category;
using halden::Operation;
using namespace std::chrono_literals;

// Records the outputs as short strings such as "products k4" in one vector, so a test checks their
// order as well as their content. Errors go to a vector of their own.
class SubCategoriesViewModelTest : public AppContainerTest {
protected:
    // Subscribes to the outputs and errors before returning, so whatever a test triggers
    // afterwards is recorded. The parent is left to the test, which lets it check the state before
    // any category is fed.
    std::shared_ptr<SubCategoriesViewModel> open() {
        auto viewModel = SubCategoriesViewModel::create(SubCategoriesConfigurator::resolveDependencies());
        const auto& output = viewModel->moduleOutput();
        output.category.asObservable()
            .subscribe([this](const corvel::ProductCategory& c) { outputs.push_back("category " + c.id); })
            .disposed(bag);
        output.products.asObservable()
            .subscribe([this](const corvel::ProductCategory& c) { outputs.push_back("products " + c.id); })
            .disposed(bag);
        output.filter.asObservable()
            .subscribe([this](const corvel::ProductCategory& c) { outputs.push_back("filter " + c.id); })
            .disposed(bag);
        output.search.asObservable().subscribe([this](rx::Unit) { outputs.push_back("search"); }).disposed(bag);
        output.contract.asObservable().subscribe([this](rx::Unit) { outputs.push_back("contract"); }).disposed(bag);
        viewModel->bindings().error.asObservable()
            .subscribe([this](const rx::Error& error) { errors.push_back(error.description()); })
            .disposed(bag);
        return viewModel;
    }
    // Gives an empty result both for nullopt and for an empty list, so it cannot tell a level not
    // yet loaded from one without children.
    static std::vector<std::string> rowTitles(const SubCategoriesViewModel& viewModel) {
        std::vector<std::string> titles;
        for (const auto& row : viewModel.bindings().categories.value().value_or(std::vector<DisclosureCellModel>{}))
            titles.push_back(row.model.title);
        return titles;
    }

    // Mixes both kinds: k1 and k3 have children, while k2, k4 and k5 lead to products.
    const std::vector<corvel::ProductCategory> children{
        category("k1", "Гипсовые", true), category("k2", "Цементные", false), category("k3", "Клеевые", true),
        category("k4", "Наливные", false), category("k5", "Затирки", false)};
    std::vector<std::string> outputs;
    std::vector<std::string> errors;
    // Declared last and so destroyed first, which ends the subscriptions while the vectors they
    // write to still exist.
    rx::DisposeBag bag;
};

TEST_F(SubCategoriesViewModelTest, ChildrenLoadAsRowsAndARowOpensItsLevelOrItsProducts) {
    network->answer(Operation::categoriesOfParent, catalog_answers::categories(children));
    const auto viewModel = open();
    // With no parent stored the command finds an empty category_ and sends nothing.
    viewModel->commands().filter.accept(rx::Unit{});
    EXPECT_TRUE(outputs.empty()) << "no parent yet";

    viewModel->moduleInput().category.accept(category("p", "Смеси", true));
    EXPECT_EQ(viewModel->bindings().title.value(), "Смеси") << "before the children arrive";
    // Feeding the parent raises the activity flag at once; it falls when the answer arrives after
    // the delay.
    EXPECT_TRUE(viewModel->bindings().networkActivity.value());
    driver.advance(network->delay);
    EXPECT_FALSE(viewModel->bindings().networkActivity.value());
    // The request must carry the id of the category fed in, here p.
    EXPECT_EQ(network->callsOf(Operation::categoriesOfParent).at(0).arguments.at("parentId"), "p");
    EXPECT_EQ(rowTitles(*viewModel), (std::vector<std::string>{"Гипсовые", "Цементные", "Клеевые", "Наливные", "Затирки"}));

    // A copy of the row models; their select relays still reach the view model, as the outputs
    // below show.
    const auto rows = *viewModel->bindings().categories.value();
    // Row 2 is k3, which has children, so it reports a category; row 3 is k4, which has none, so
    // it reports products.
    rows[2].select.accept(rx::Unit{});
    rows[3].select.accept(rx::Unit{});
    viewModel->commands().filter.accept(rx::Unit{});
    viewModel->commands().search.accept(rx::Unit{});
    viewModel->commands().changeContract.accept(rx::Unit{});
    EXPECT_EQ(outputs, (std::vector<std::string>{"category k3", "products k4", "filter p", "search", "contract"}));
}

TEST_F(SubCategoriesViewModelTest, AFailedLoadKeepsTheRowsAndAnEmptyLevelShowsNone) {
    // One answer per load, used in this order: five children, a failure, then an empty list.
    network->answers.push_back(catalog_answers::categories(children));
    network->answers.push_back(halden::NetworkServiceError::message("Нет связи", 500));
    network->answers.push_back(catalog_answers::categories({}));
    const auto viewModel = open();
    viewModel->moduleInput().category.accept(category("p", "Смеси", true));
    driver.advance(network->delay);
    // The second load takes the failure. Its error path publishes no rows, so the five from the
    // first load remain.
    viewModel->moduleInput().category.accept(category("p", "Смеси", true));
    driver.advance(network->delay);
    EXPECT_EQ(errors, std::vector<std::string>{"Нет связи"});
    EXPECT_EQ(rowTitles(*viewModel).size(), 5u);
    // The third load succeeds with no children, so an empty list replaces the five rows, unlike
    // after the failure.
    viewModel->moduleInput().category.accept(category("q", "Пустая", true));
    driver.advance(network->delay);
    EXPECT_TRUE(rowTitles(*viewModel).empty());
}

// The first parent's request is still waiting when the second parent arrives. Its answer a1 must
// never become a row.
TEST_F(SubCategoriesViewModelTest, ASecondParentReplacesTheFirstLoad) {
    network->answers.push_back(catalog_answers::categories({category("a1", "Старые", false)}));
    network->answers.push_back(catalog_answers::categories({category("b1", "Новые", false)}));
    const auto viewModel = open();
    viewModel->moduleInput().category.accept(category("a", "Первая", true));
    // Has to stay shorter than the network delay; otherwise the first answer would already be in
    // and nothing would be left to cancel.
    driver.advance(50ms);
    viewModel->moduleInput().category.accept(category("b", "Вторая", true));
    // Counted from the second request, so the moment when the first answer was due has passed as
    // well.
    driver.advance(network->delay);
    EXPECT_EQ(viewModel->bindings().title.value(), "Вторая");
    EXPECT_EQ(rowTitles(*viewModel), std::vector<std::string>{"Новые"}) << "the rows belong to the title shown";
    // The dropped load never reports its end, so it is the second one that lowers the flag.
    EXPECT_FALSE(viewModel->bindings().networkActivity.value());

    // Rows of an earlier list no longer answer once the list changed.
    viewModel->moduleInput().categories.accept({category("c1", "Одна", false)});
    // The list fed in directly replaced b1 with c1, so the first row now reports c1, which has no
    // children.
    viewModel->bindings().categories.value()->at(0).select.accept(rx::Unit{});
    EXPECT_EQ(outputs, std::vector<std::string>{"products c1"});
}

}  // namespace
