/*
 * Drives the saved-set list and the saved-set editor through taps and typing on their real views,
 * with server replies registered on a stubbed network. Each fixture's open builds a module through
 * its configurator, subscribes to the module's outputs, pushes the controller and then lets
 * pending answers arrive. From there a test acts through driver, calls answerAll or settle so that
 * replies and transitions can finish, and reads labels, chips, recorded requests and collected
 * outputs. A reply is registered before the step that needs it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/EditUserFilter/EditUserFilterConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/EditUserFilter/EditUserFilterView.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/UserFilterList/UserFilterListConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/UserFilterList/UserFilterListView.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/tests/FilterAnswers.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/tests/FilterScreenTestCase.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertView.h"
#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/CountInputView/CountInputTextField.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderButtons.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/TabSegment/TabSegmentView.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterNameEditView/FilterNameEditView.h"
#include "App/AppLayers/Presentation/UIKit/Views/UserFilterView/UserFilterItemView.h"
#include "Corvel/API/APIParams/Product/DeleteSetUserFilterParams.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/lists/UITableView.h"
#include "platform/uikit/text/UILabel.h"

namespace {

using namespace std::chrono_literals;
using namespace filter_answers;
namespace samples = product_filter_samples;
using halden::Operation;

// The fixture keeps strong references to the controller, module and view, so a test that checks
// for release has to drop all three. Emitted sets are recorded by name, in order, which lets a
// test catch a missing, repeated or wrong emission with one comparison.
class UserFilterListScreenTest : public FilterScreenTestCase {
protected:
    // The name in inUse goes in as selectedFilterId, since sets are matched by name here. The list
    // answer is not registered by open; the test does that first.
    void open(const std::string& inUse) {
        auto configured = UserFilterListConfigurator::configure();
        controller = configured.controller;
        module = configured.module;
        view = controller->customView();
        // Both outputs are subscribed before any input is fed, so an emission during loading would
        // be recorded too and break the exact comparisons in the tests.
        module->moduleOutput().selectedFilter.asObservable()
            .subscribe([this](const corvel::UserProductFilter& set) { applied.push_back(set.name); })
            .disposed(bag);
        module->moduleOutput().changeFilter.asObservable()
            .subscribe([this](const corvel::UserProductFilter& set) { edited.push_back(set.name); })
            .disposed(bag);
        push(controller);
        // The category and the name both go in before answerAll, because the name counts only if
        // it is there when the first list arrives.
        module->moduleInput().categoryId.accept("cat-1");
        module->moduleInput().selectedFilterId.accept(inUse);
        answerAll();
    }
    // Rows are found by view type inside the visible cells, so a set scrolled out of sight is not
    // returned. Indexes such as rows().at(2) therefore count visible rows from the top.
    std::vector<std::shared_ptr<UserFilterItemView>> rows() {
        std::vector<std::shared_ptr<UserFilterItemView>> found;
        for (const auto& cell : view->tvFilterList()->visibleCells())
            for (const auto& subview : cell->contentView()->subviews())
                if (const auto row = std::dynamic_pointer_cast<UserFilterItemView>(subview)) found.push_back(row);
        // Each row's bounds are relative to the row itself, so they are converted to window
        // coordinates before the top edges are compared. This makes the result independent of the
        // order in which visibleCells returns the cells.
        std::sort(found.begin(), found.end(), [&](const auto& a, const auto& b) {
            return a->convert(a->bounds(), window.get()).minY() < b->convert(b->bounds(), window.get()).minY();
        });
        return found;
    }
    // A marked row is written with "*" in front, so title, order and mark are checked together: a
    // selected "Склад" becomes "*Склад". A label without text counts as an empty title.
    std::vector<std::string> rowTexts() {
        std::vector<std::string> texts;
        for (const auto& row : rows()) texts.push_back((row->model()->selected ? "*" : "") + row->lblTitle()->text().value_or(""));
        return texts;
    }

    std::shared_ptr<UserFilterListViewController> controller;
    std::shared_ptr<UserFilterListModuleProtocol> module;
    std::shared_ptr<UserFilterListView> view;
    std::vector<std::string> applied;
    std::vector<std::string> edited;
    // Declared last and so destroyed first, which ends the subscriptions before the vectors their
    // callbacks write to are gone.
    rx::DisposeBag bag;
};

TEST_F(UserFilterListScreenTest, TheSetsOfTheCategoryWithTheOneInUseMarked) {
    network->answer(Operation::userFilters, pageAnswer(std::vector{set("Дача"), set("Офис на Лесной"), set("Склад")}));
    open("Офис на Лесной");
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"Дача", "*Офис на Лесной", "Склад"}));
    EXPECT_EQ(std::get<std::string>(*view->headerView()->title()), "Мои наборы");
    EXPECT_EQ(view->btnApply()->currentTitle(), "Применить");
    EXPECT_TRUE(view->btnApply()->isEnabled());
    EXPECT_SCREENSHOT(*window, "saved-set-list");

    // The mark is about to move from row 1 to row 2, which leaves row 0 unchanged. Holding its
    // view now allows a pointer comparison afterwards.
    const auto firstRow = rows().at(0);
    driver.tap(rows().at(2)->btnSelect());
    answerAll();
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"Дача", "Офис на Лесной", "*Склад"}));
    ASSERT_EQ(rows().at(0), firstRow) << "the unchanged row kept its cell";
    // The tap goes through the pointer taken before the change, so it also shows that the kept
    // row's edit button still reports its own set.
    driver.tap(firstRow->btnEdit());
    EXPECT_EQ(edited, std::vector<std::string>{"Дача"});
    // Editing "Дача" did not move the mark, so apply reports "Склад".
    driver.tap(view->btnApply());
    EXPECT_EQ(applied, std::vector<std::string>{"Склад"});
}

TEST_F(UserFilterListScreenTest, AnEmptyListHasNothingToApply) {
    // The element type is spelled out because empty braces give the compiler nothing to deduce it
    // from.
    network->answer(Operation::userFilters, pageAnswer<corvel::UserProductFilter>({}));
    open("Дача");
    EXPECT_TRUE(rows().empty());
    EXPECT_FALSE(view->btnApply()->isEnabled());
    EXPECT_FALSE(shownAlert());
    // Once the three strong references are reset, expiry shows that no other owner is left. The
    // subscriptions in bag are still alive at that point, so they must not hold the controller
    // either.
    std::weak_ptr<UserFilterListViewController> weakController = controller;
    driver.tap(view->headerView()->btnBack()->btnAction());
    answerAll();
    controller.reset();
    module.reset();
    view.reset();
    EXPECT_TRUE(weakController.expired());
    EXPECT_TRUE(applied.empty());
}

// The editor fixture counts finish emissions instead of keeping a flag, so a screen that finished
// twice would fail a comparison with 1.
class EditUserFilterScreenTest : public FilterScreenTestCase {
protected:
    // The filters answer is registered here, before the module exists. A set holds raw values such
    // as "volma" while its chip reads "Волма", so the filters passed in must offer the values the
    // set uses.
    void open(const corvel::UserProductFilter& userFilter,
              const std::vector<corvel::ProductFilter>& filters = samples::allFilters()) {
        network->answer(Operation::getFilters, filtersAnswer(filters));
        auto configured = EditUserFilterConfigurator::configure(userFilter);
        controller = configured.controller;
        module = configured.module;
        view = controller->customView();
        module->moduleOutput().finish.asObservable().subscribe([this](const rx::Unit&) { ++finished; }).disposed(bag);
        push(controller);
        answerAll();
    }

    std::shared_ptr<EditUserFilterViewController> controller;
    std::shared_ptr<EditUserFilterModuleProtocol> module;
    std::shared_ptr<EditUserFilterView> view;
    int finished = 0;
    rx::DisposeBag bag;
};

TEST_F(EditUserFilterScreenTest, TheSetShowsItsNameChipsAndControls) {
    // Each chosen brand gets its own chip, while the two price bounds share one, so this set gives
    // 2 + 1 = 3 chips.
    open(set("Дача", {samples::entry("brand", {{.value = "knauf"}, {.value = "volma"}}),
                      samples::entry("price", {{.min = 300, .max = 1200}})}));
    EXPECT_EQ(view->lblTitleHeaderView()->text(), "Дача");
    EXPECT_EQ(chipTitles(*view->cvSelectedFilterTags()), (std::vector<std::string>{"Knauf", "Волма", "Цена, ₽ от 300 до 1200"}));
    EXPECT_FALSE(view->btnSave()->isEnabled()) << "nothing changed yet";
    EXPECT_DOUBLE_EQ(view->btnSave()->alpha(), 0.7);
    EXPECT_TRUE(view->btnDelete()->isEnabled());
    EXPECT_EQ(view->btnSave()->currentTitle(), "Сохранить");
    EXPECT_EQ(view->btnDelete()->currentTitle(), "Удалить");
    EXPECT_SCREENSHOT(*window, "saved-set-editor");

    // This tap toggles "Волма", which the set already holds, so its chip goes and two of the three
    // remain. That difference from the saved set is what enables save.
    tapCheckBoxes(*view->filterView(), 0, {1});
    EXPECT_EQ(chipTitles(*view->cvSelectedFilterTags()), (std::vector<std::string>{"Knauf", "Цена, ₽ от 300 до 1200"}));
    EXPECT_TRUE(view->btnSave()->isEnabled());

    // The first chip was kept as it was through the change; it still closes its value.
    driver.tap(chipViews(*view->cvSelectedFilterTags()).at(0));
    answerAll();
    EXPECT_EQ(chipTitles(*view->cvSelectedFilterTags()), std::vector<std::string>{"Цена, ₽ от 300 до 1200"});
}

TEST_F(EditUserFilterScreenTest, ThePencilRenamesWithoutTabsAndSaveOffersThem) {
    open(set("Дача", {samples::entry("brand", {{.value = "knauf"}})}));
    driver.tap(view->imgEditName());
    settle();
    auto popUp = controller->filterNameEditView();
    ASSERT_TRUE(popUp);
    // The menu object exists in both forms of the pop-up; having no superview is what shows that
    // it was not put on screen.
    EXPECT_FALSE(popUp->saveTypeMenu()->superview());
    driver.focus(popUp->tfInput()->tfInput());
    // Twenty presses are more than the four characters of "Дача", so the field is empty before
    // typing. With too few, leftovers would end up in the new name.
    driver.deleteBackward(20);
    driver.type("Дача 2");
    driver.tap(popUp->tfInput()->btnOk());
    answerAll();
    EXPECT_EQ(view->lblTitleHeaderView()->text(), "Дача 2");
    EXPECT_FALSE(controller->filterNameEditView());
    // Confirming through the pencil changes only the name held by the screen; no update request
    // goes out at this stage.
    EXPECT_TRUE(network->callsOf(Operation::updateUserFilter).empty());

    driver.tap(view->btnSave());
    settle();
    popUp = controller->filterNameEditView();
    ASSERT_TRUE(popUp);
    EXPECT_TRUE(popUp->saveTypeMenu()->superview());
    // The pop-up opened by save starts from the new name, so the rename was kept by the screen and
    // not just shown in the header.
    EXPECT_EQ(popUp->textRelay().value(), "Дача 2");
}

TEST_F(EditUserFilterScreenTest, TheChipRowStopsAt120Points) {
    std::vector<corvel::ProductFilterValue> many;
    std::vector<corvel::ProductFilterValue> chosen;
    // Sixteen long titles need more room than the limit, so the cap and not the content decides
    // the height. Both lists use the same raw values, v0 to v15, so each chosen value has a title
    // to show.
    for (int i = 0; i < 16; ++i) {
        many.push_back(samples::offered("v" + std::to_string(i), "Значение номер " + std::to_string(i)));
        chosen.push_back({.value = "v" + std::to_string(i)});
    }
    open(set("Все марки", {samples::entry("grade", chosen)}),
         {samples::filter("grade", "Марка", samples::Type::checkbox, many)});
    ASSERT_FALSE(chipTitles(*view->cvSelectedFilterTags()).empty());
    EXPECT_DOUBLE_EQ(view->cvSelectedFilterTags()->frame().height(), 120);
    // The container's bounds are converted to window coordinates because they are compared with
    // the screen height.
    const auto bar = view->bottomContainer()->convert(view->bottomContainer()->bounds(), window.get());
    EXPECT_LE(bar.maxY(), screenHeight - 34) << "save and delete stay on screen";
    EXPECT_GT(view->filterView()->frame().height(), 0) << "the controls keep room";
}

// As on the filter screen: the leaving pop-up must not take the save flag of the one now open.
TEST_F(EditUserFilterScreenTest, APopUpStillSlidingAwayLeavesTheNextOneItsOwn) {
    open(set("Дача", {samples::entry("brand", {{.value = "knauf"}})}));
    // The set holds only "knauf", so here the same tap adds "volma" and gives save something to
    // store.
    tapCheckBoxes(*view->filterView(), 0, {1});
    const auto second = saveAgainWhileThePopUpLeaves(view->btnSave(), *controller);
    ASSERT_TRUE(second);
    // The controller must refer to the pop-up opened second, even though the first was still on
    // its way out.
    EXPECT_EQ(controller->filterNameEditView(), second);

    network->answer(Operation::updateUserFilter,
                    set("Дача", {samples::entry("brand", {{.value = "knauf"}, {.value = "volma"}})}).toJson());
    driver.tap(second->tfInput()->btnOk());
    answerAll();
    // An exact count catches both failures: 0 if the open pop-up lost its save flag, 2 if both
    // pop-ups saved.
    EXPECT_EQ(network->callsOf(Operation::updateUserFilter).size(), 1u) << "OK in the open pop-up saves";
    EXPECT_FALSE(controller->filterNameEditView());
}

TEST_F(EditUserFilterScreenTest, DeletingAsksFirst) {
    open(set("Дача", {samples::entry("brand", {{.value = "knauf"}})}));
    // The reply is in place before the first tap, so a delete sent without confirmation would run
    // its course and show up in the recorded calls.
    network->answer(Operation::deleteUserFilter, corvel::Json(nullptr));
    driver.tap(view->btnDelete());
    answerAll();
    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alert()->lblTitle()->text(), "Удалить набор фильтров?");
    driver.tap(alert->btnCloseBg());
    answerAll();
    ASSERT_TRUE(shownAlert()) << "only a button closes it";
    driver.tap(alert->alert()->btnCancel());
    answerAll();
    EXPECT_FALSE(shownAlert());
    EXPECT_TRUE(network->callsOf(Operation::deleteUserFilter).empty());

    driver.tap(view->btnDelete());
    answerAll();
    // The first alert has been dismissed, so the new one is looked up again before its buttons are
    // used.
    alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alert()->btnOk()->currentTitle(), "Да");
    driver.tap(alert->alert()->btnOk());
    answerAll();
    // This has to be an ASSERT, since the next line indexes the first call and would read past the
    // end of an empty list.
    ASSERT_EQ(network->callsOf(Operation::deleteUserFilter).size(), 1u);
    EXPECT_EQ(corvel::DeleteSetUserFilterParams::fromJson(*network->callsOf(Operation::deleteUserFilter)[0].body)->name, "Дача");
    // The count covers the whole test, so the cancelled attempt must not have finished the screen
    // either.
    EXPECT_EQ(finished, 1);
}

}  // namespace
