/*
 * Checks the filtered sub-categories screen from its module input to its title and outputs, with
 * the real controller and view model in a window. The helper open() feeds the input, records what
 * the module sends out and lays the screen out; the tests then read the header or press rows and
 * the reset button. Recorded outputs add up over repeated calls of open() within a test.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategoriesWithFilter/SubCategoriesWithFilterConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategoriesWithFilter/SubCategoriesWithFilterView.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategoriesWithFilter/SubCategoriesWithFilterViewModel.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/tests/CatalogAnswers.h"
#include "App/TestSupport/AppContainerTest.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/views/UIWindow.h"
#include "server/store/RussianTexts.h"

namespace {

using catalog_answers::category;

// Holds the window, the navigation stack and the records of module output shared by the tests
// below.
class SubCategoriesWithFilterTest : public AppContainerTest {
protected:
    SubCategoriesWithFilterTest() {
        // The second text holds three plural forms split by semicolons, for numbers like 1, 3 and
        // 5. The chosen form and its number take the place of %@ in the first.
        LocalizationService::shared()->replaceStrings(
            {{"filter_subcategoriesWithFilter_title", "Найдено %@"}, {"cart_main_product_items_title", "товар;товара;товаров"}});
    }
    // The localization service is shared by the whole process, so the texts are cleared to keep
    // them out of other tests.
    ~SubCategoriesWithFilterTest() override { LocalizationService::shared()->replaceStrings({}); }

    // The flow's order: categories, filter and count, then the screen is shown.
    void open(std::optional<std::vector<corvel::ProductFilterShort>> filter, std::optional<std::int64_t> count) {
        // A further call replaces the module but keeps chosen, finished and the bag, so earlier
        // records remain.
        module = SubCategoriesWithFilterConfigurator::configure();
        const auto& input = module.module->moduleInput();
        input.categories.accept(std::vector{category("s1", "Гипсовые смеси", false), category("s2", "Цементные смеси", false)});
        input.filter.accept(std::move(filter));
        input.countProduct.accept(count);
        module.module->moduleOutput().products.asObservable()
            .subscribe([this](const auto& choice) {
                // Records the category id and the number of filters sent with it: s2 with two
                // filters becomes "s2/2".
                chosen.push_back(choice.first.id + "/" + std::to_string(choice.second.size()));
            })
            .disposed(bag);
        module.module->moduleOutput().finish.asObservable().subscribe([this](rx::Unit) { ++finished; }).disposed(bag);
        navigation->setNavigationBarHidden(true, false);
        navigation->pushViewController(module.controller, false);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        // Moves the test clock a little and then forces layout, so the title and the header button
        // are in place when a test reads them.
        driver.advance(std::chrono::milliseconds(1));
        window->layoutIfNeeded();
    }
    std::string headerTitle() const {
        // The title is optional, and its absence reads as an empty string; std::get would throw if
        // it held something other than plain text.
        const auto& title = module.controller->customView()->headerView()->title();
        return title ? std::get<std::string>(*title) : "";
    }

    ConfiguredModule<SubCategoriesWithFilterViewController, SubCategoriesWithFilterModuleProtocol> module;
    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, 390, 844});
    std::shared_ptr<uikit::UINavigationController> navigation = uikit::UINavigationController::create();
    std::vector<std::string> chosen;
    int finished = 0;
    // Declared last and so destroyed first, which ends the subscriptions before the vector and
    // counter they write to are gone.
    rx::DisposeBag bag;
};

// Russian plurals depend on the last digits: 21 ends in 1 and takes the first form, 3 takes the
// second, and 12 takes the third because 11 to 14 are exceptions. With no count the title stays
// empty.
TEST_F(SubCategoriesWithFilterTest, TheCountTitleTakesThePluralFormOfItsNumber) {
    struct Case {
        std::optional<std::int64_t> count;
        std::string title;
    };
    const Case cases[] = {{21, "Найдено 21 товар"}, {12, "Найдено 12 товаров"}, {3, "Найдено 3 товара"}, {std::nullopt, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        open(std::nullopt, c.count);
        EXPECT_EQ(headerTitle(), c.title);
    }
}

TEST_F(SubCategoriesWithFilterTest, TheDemoBackEndsTitleNamesTheCount) {
    std::map<std::string, std::string> shipped;
    for (const auto& [key, text] : loopback::russianTexts()) shipped.emplace(key, text);
    // Replaces the fixture's short texts with the demo server's own, and must come before open()
    // so that the title is built from them.
    LocalizationService::shared()->replaceStrings(shipped);
    open(std::nullopt, 21);
    EXPECT_EQ(headerTitle(), "21 товар в подходящих категориях");
}

TEST_F(SubCategoriesWithFilterTest, ARowOpensItsProductsUnderTheFilterAndResetFinishes) {
    // Two default filters are enough, as the record keeps their number and not their content.
    open(std::vector<corvel::ProductFilterShort>(2), 5);
    const auto& rows = *module.controller->viewModel()->bindings().categories.value();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].model.title, "Цементные смеси");
    // Fires the row's relay directly, without going through a table cell.
    rows[1].select.accept(rx::Unit{});
    const auto& reset = module.controller->customView()->btnHeaderReset()->btnAction();
    driver.tap(reset);
    // The second tap must count too, so finished reaches 2: resets are neither merged nor limited
    // to one.
    driver.tap(reset);
    EXPECT_EQ(chosen, std::vector<std::string>{"s2/2"});
    EXPECT_EQ(finished, 2);

    // The second round adds to chosen, which still starts with "s2/2", so the check below looks at
    // the last entry.
    open(std::nullopt, 5);
    module.controller->viewModel()->bindings().categories.value()->at(0).select.accept(rx::Unit{});
    EXPECT_EQ(chosen.back(), "s1/0") << "no filter goes on as an empty one";
}

}  // namespace
