/*
 * Drives the real filter screen with simulated taps and typing against a fake network, and checks
 * what it shows and sends. A test sets the filter answer first, then calls open(), which builds
 * the module, pushes its controller and lets the answers arrive. After that, taps change the
 * choice, answerAll() delivers the replies, and the checks read chips, buttons, the naming pop-up
 * or the recorded request bodies. The fixture holds strong references to controller, module and
 * view, which matters to the test that the screen is released.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/ProductFilter/ProductFilterConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/ProductFilter/ProductFilterView.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/tests/FilterAnswers.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/tests/FilterScreenTestCase.h"
#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/CountInputView/CountInputTextField.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderButtons.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/PickerInput/PickerInputView.h"
#include "App/AppLayers/Presentation/UIKit/TabSegment/TabSegmentView.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterNameEditView/FilterNameEditView.h"
#include "Corvel/API/APIParams/Product/CreateFilterParams.h"
#include "Corvel/API/APIParams/Product/UpdateFilterParams.h"
#include "platform/rx/DisposeBag.h"

namespace {

using namespace std::chrono_literals;
using namespace filter_answers;
namespace samples = product_filter_samples;
using halden::Operation;

class ProductFilterScreenTest : public FilterScreenTestCase {
protected:
    // The answer for the saved sets is in place before the screen is configured, so it is there
    // whenever the screen asks. With the default empty list the set field stays hidden.
    void open(std::vector<corvel::UserProductFilter> sets = {}) {
        network->answer(Operation::userFilters, pageAnswer(sets));
        auto configured = ProductFilterConfigurator::configure(category("cat-1", "Штукатурки"), std::nullopt);
        controller = configured.controller;
        module = configured.module;
        view = controller->customView();
        // A missing name is recorded as "-", so it can be told from an empty one, which is
        // recorded as "".
        module->moduleOutput().changeCustomSet.asObservable()
            .subscribe([this](const std::optional<std::string>& name) { setListAsked.push_back(name.value_or("-")); })
            .disposed(bag);
        push(controller);
        answerAll();
    }
    // It is the container around the field that gets hidden, so visibility is checked on the
    // superview.
    uikit::UIView& setField() { return *view->tfUserFilter()->superview(); }
    // The pop-up must already be open. ASSERT_TRUE leaves only this helper, so after a failure
    // here the calling test still runs on. The deletions clear a prefilled name of up to 40
    // characters before the new one is typed, and the OK tap sends it, so the network answer has
    // to be set before this call.
    void typeInPopUp(const std::string& name) {
        const auto popUp = controller->filterNameEditView();
        ASSERT_TRUE(popUp);
        driver.focus(popUp->tfInput()->tfInput());
        driver.deleteBackward(40);
        driver.type(name);
        driver.tap(popUp->tfInput()->btnOk());
        settle();
    }

    std::shared_ptr<ProductFilterViewController> controller;
    std::shared_ptr<ProductFilterModuleProtocol> module;
    std::shared_ptr<ProductFilterView> view;
    std::vector<std::string> setListAsked;
    rx::DisposeBag bag;
};

TEST_F(ProductFilterScreenTest, ChosenValuesShowAsChipsThatRemoveThemselves) {
    network->answer(Operation::getFilters, filtersAnswer(samples::allFilters()));
    open({set("Дача")});
    EXPECT_FALSE(setField().isHidden()) << "the category has sets";
    EXPECT_TRUE(view->cvSelectedFilterTags()->isHidden());
    EXPECT_FALSE(view->btnApply()->isEnabled());
    EXPECT_DOUBLE_EQ(view->btnSave()->alpha(), 0.7);

    // The first number picks the filter and the list picks its rows: rows 0 and 1 of the brand,
    // then row 0 of the maker. Both filters offer a "Knauf", so that title appears twice among the
    // chips.
    tapCheckBoxes(*view->filterView(), 0, {0, 1});
    tapCheckBoxes(*view->filterView(), 1, {0});
    EXPECT_EQ(chipTitles(*view->cvSelectedFilterTags()), (std::vector<std::string>{"Knauf", "Волма", "Knauf"}));
    EXPECT_FALSE(view->cvSelectedFilterTags()->isHidden());
    EXPECT_TRUE(view->btnApply()->isEnabled());
    EXPECT_TRUE(view->btnSave()->isEnabled());
    EXPECT_EQ(std::get<std::string>(*view->headerView()->title()), "Фильтры");
    EXPECT_EQ(view->btnHeaderReset()->title(), "Сбросить");
    EXPECT_EQ(view->btnApply()->currentTitle(), "Показать товары");
    EXPECT_EQ(view->btnSave()->currentTitle(), "Сохранить набор");
    EXPECT_SCREENSHOT(*window, "filter-with-chips");

    // Chip 2 is the maker's "Knauf". If removal went by title alone, the brand's chip could go
    // instead and leave "Волма", "Knauf"; the expected order proves that the filter counts too.
    driver.tap(chipViews(*view->cvSelectedFilterTags()).at(2));
    answerAll();
    EXPECT_EQ(chipTitles(*view->cvSelectedFilterTags()), (std::vector<std::string>{"Knauf", "Волма"}))
        << "the maker's value goes, the brand's equal one stays";

    driver.tap(view->btnHeaderReset()->btnAction());
    answerAll();
    EXPECT_TRUE(view->cvSelectedFilterTags()->isHidden());
}

// Each choice rebuilds the chips; a chip still shown after later choices removes its own value.
TEST_F(ProductFilterScreenTest, AChipStillShownAfterLaterChoicesRemovesItsValue) {
    network->answer(Operation::getFilters, filtersAnswer(samples::allFilters()));
    open();
    // Three separate calls make three choices, so the chips are rebuilt between them. One call
    // with several rows would not show the same thing as clearly.
    tapCheckBoxes(*view->filterView(), 0, {0});
    tapCheckBoxes(*view->filterView(), 0, {1});
    tapCheckBoxes(*view->filterView(), 1, {0});
    ASSERT_EQ(chipTitles(*view->cvSelectedFilterTags()), (std::vector<std::string>{"Knauf", "Волма", "Knauf"}));

    // Chip 0 stands for the first choice made, with two rebuilds since then. Its tap must take
    // away the brand's "Knauf" and leave the maker's equal title at the end.
    driver.tap(chipViews(*view->cvSelectedFilterTags()).at(0));
    answerAll();
    EXPECT_EQ(chipTitles(*view->cvSelectedFilterTags()), (std::vector<std::string>{"Волма", "Knauf"}));
}

TEST_F(ProductFilterScreenTest, TheChipRowStopsAt120Points) {
    std::vector<corvel::ProductFilterValue> many;
    // Sixteen long titles need more rows than fit into 120 points, so the height limit is really
    // reached.
    for (int i = 0; i < 16; ++i) many.push_back(samples::offered("v" + std::to_string(i), "Значение номер " + std::to_string(i)));
    network->answer(Operation::getFilters,
                    filtersAnswer({samples::filter("grade", "Марка", samples::Type::checkbox, many)}));
    open();
    std::vector<std::size_t> all;
    for (std::size_t i = 0; i < many.size(); ++i) all.push_back(i);
    tapCheckBoxes(*view->filterView(), 0, all);
    // Frames are read only after some time has passed and a layout pass has run; before that they
    // may still hold the old height.
    driver.advance(100ms);
    window->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(view->cvSelectedFilterTags()->frame().height(), 120);
    EXPECT_GT(view->btnSave()->frame().maxY(), 0);
    // The bar's frame is relative to its parent, so it is converted to window coordinates before
    // being compared with the screen height. Its lower edge must end at least 34 points above the
    // bottom.
    const auto bar = view->bottomContainer()->convert(view->bottomContainer()->bounds(), window.get());
    EXPECT_LE(bar.maxY(), screenHeight - 34) << "save and apply stay on screen";
}

TEST_F(ProductFilterScreenTest, SavingWithoutASetCreatesOneFromThePopUp) {
    network->answer(Operation::getFilters, filtersAnswer(samples::allFilters()));
    open();
    EXPECT_TRUE(setField().isHidden()) << "no sets yet";
    tapCheckBoxes(*view->filterView(), 0, {1});
    driver.tap(view->btnSave());
    settle();
    const auto popUp = controller->filterNameEditView();
    ASSERT_TRUE(popUp);
    // Having no superview is how the test tells that the menu was left out of the pop-up.
    EXPECT_FALSE(popUp->saveTypeMenu()->superview()) << "only a new set can be saved";

    // The reply is set before typeInPopUp(), because that helper also taps OK and so sends the
    // request.
    network->answer(Operation::createUserFilter,
                    set("Дача", {samples::entry("brand", {{.title = "Волма", .value = "volma"}})}).toJson());
    typeInPopUp("Дача");
    answerAll();
    const auto created = corvel::CreateFilterParams::fromJson(*network->callsOf(Operation::createUserFilter).at(0).body);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->name, "Дача");
    EXPECT_FALSE(controller->filterNameEditView()) << "the pop-up went";
    EXPECT_FALSE(setField().isHidden());
    EXPECT_EQ(view->tfUserFilter()->tfInput()->tfInput()->text(), "Дача");
}

// Swiped away, a pop-up slides out for 0.3 s while the screen under it already takes taps: a second Save then
// opens the next pop-up, and the first one's leaving must not end the state of the one now open.
TEST_F(ProductFilterScreenTest, APopUpStillSlidingAwayLeavesTheNextOneItsOwn) {
    network->answer(Operation::getFilters, filtersAnswer(samples::allFilters()));
    open();
    tapCheckBoxes(*view->filterView(), 0, {1});
    // The helper returns the pop-up opened by the second Save while the first is still on its way
    // out.
    const auto second = saveAgainWhileThePopUpLeaves(view->btnSave(), *controller);
    ASSERT_TRUE(second);
    EXPECT_EQ(controller->filterNameEditView(), second) << "the first pop-up's leaving ends only its own state";

    network->answer(Operation::createUserFilter,
                    set("Дача", {samples::entry("brand", {{.title = "Волма", .value = "volma"}})}).toJson());
    typeInPopUp("Дача");
    answerAll();
    // One request in total shows that the name was sent once, although two pop-ups had been
    // opened.
    EXPECT_EQ(network->callsOf(Operation::createUserFilter).size(), 1u);
    EXPECT_FALSE(controller->filterNameEditView()) << "the created set closes the pop-up it was named in";
    EXPECT_FALSE(second->superview());
}

TEST_F(ProductFilterScreenTest, UpdatingTheAppliedSetEndsWithTheSuccessMessage) {
    network->answer(Operation::getFilters, filtersAnswer(samples::allFilters()));
    open({set("Дача")});
    // The set arrives through the module input, as it would from a list outside this screen. Its
    // value has no title, only the id "knauf".
    module->moduleInput().userFilter.accept(set("Дача", {samples::entry("brand", {{.value = "knauf"}})}));
    answerAll();
    // Row 1 is added to the applied "knauf", so the update must carry both: "brand=knauf,volma,".
    tapCheckBoxes(*view->filterView(), 0, {1});
    driver.tap(view->btnSave());
    settle();
    auto popUp = controller->filterNameEditView();
    ASSERT_TRUE(popUp);
    EXPECT_TRUE(popUp->saveTypeMenu()->superview());
    EXPECT_EQ(popUp->saveTypeMenu()->selectedIndexRelay().value(), FilterNameEditView::currentSetTab);
    EXPECT_EQ(popUp->textRelay().value(), "Дача");

    network->answer(Operation::updateUserFilter, set("Дача", {}).toJson());
    // OK is tapped without typing, so the prefilled name "Дача" is sent unchanged.
    driver.tap(popUp->tfInput()->btnOk());
    answerAll();
    const auto update = corvel::UpdateFilterParams::fromJson(*network->callsOf(Operation::updateUserFilter).at(0).body);
    ASSERT_TRUE(update);
    EXPECT_EQ(update->name, "Дача");
    EXPECT_EQ(describe(update->values), std::vector<std::string>{"brand=knauf,volma,"});
    const auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alert()->lblTitle()->text(), "Набор применён");
    EXPECT_FALSE(controller->filterNameEditView());
}

TEST_F(ProductFilterScreenTest, AfterAResetOnlyANewSetCanBeSaved) {
    network->answer(Operation::getFilters, filtersAnswer(samples::allFilters()));
    open({set("Дача")});
    module->moduleInput().userFilter.accept(set("Дача", {samples::entry("brand", {{.value = "knauf"}})}));
    answerAll();
    // The reset drops the applied set, though "Дача" is still among the category's saved sets.
    // What counts for the pop-up is the applied set, not whether sets exist.
    driver.tap(view->btnHeaderReset()->btnAction());
    answerAll();
    tapCheckBoxes(*view->filterView(), 2, {});
    tapCheckBoxes(*view->filterView(), 0, {0});
    driver.tap(view->btnSave());
    settle();
    ASSERT_TRUE(controller->filterNameEditView());
    EXPECT_FALSE(controller->filterNameEditView()->saveTypeMenu()->superview());
    EXPECT_EQ(controller->filterNameEditView()->saveTypeMenu()->selectedIndexRelay().value(), FilterNameEditView::newSetTab);
}

TEST_F(ProductFilterScreenTest, TheSetFieldOnlyAsksForTheList) {
    network->answer(Operation::getFilters, filtersAnswer(samples::allFilters()));
    open({set("Дача")});
    driver.tap(view->tfUserFilter()->tfInput());
    settle();
    // No set is applied here, yet the output carries an empty name rather than a missing one,
    // which would have been recorded as "-".
    EXPECT_EQ(setListAsked, std::vector<std::string>{""});
    EXPECT_FALSE(view->tfUserFilter()->tfInput()->tfInput()->isFirstResponder()) << "no keyboard or wheel stays open";
}

TEST_F(ProductFilterScreenTest, LeavingReleasesTheScreen) {
    network->answer(Operation::getFilters, filtersAnswer(samples::allFilters()));
    open();
    std::weak_ptr<ProductFilterViewController> weakController = controller;
    std::weak_ptr<ProductFilterModuleProtocol> weakModel = module;
    driver.tap(view->headerView()->btnBack()->btnAction());
    answerAll();
    EXPECT_EQ(navigation->topViewController(), previous);
    // The fixture's own references have to go first, or the weak pointers could not expire. The
    // bag is left alone, so its subscription must not keep the module alive either.
    controller.reset();
    module.reset();
    view.reset();
    EXPECT_TRUE(weakController.expired());
    EXPECT_TRUE(weakModel.expired());
}

}  // namespace
