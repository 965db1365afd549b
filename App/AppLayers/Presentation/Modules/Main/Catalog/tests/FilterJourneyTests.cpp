/*
 * Drives the catalogue's filter screens through taps and typing, with the real coordinator opening
 * them and the loopback server answering. The helpers form three layers: waits that move the
 * driver and the main loop on, lookups that read chips, rows and alerts off the screens, and
 * gateway queries that show what the server has stored. The long test is one chain in which each
 * step starts from the state the previous one left; the chips and stored values recorded early are
 * compared again after applying, renaming and deleting. The short test follows the other outcome
 * of applying a filter, a list of matching sub-categories.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/CatalogCoordinator.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/ProductsListView.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/ProductsListViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategoriesWithFilter/SubCategoriesWithFilterView.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategoriesWithFilter/SubCategoriesWithFilterViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/EditUserFilter/EditUserFilterView.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/EditUserFilter/EditUserFilterViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/ProductFilter/ProductFilterView.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/ProductFilter/ProductFilterViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/UserFilterList/UserFilterListView.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/UserFilterList/UserFilterListViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/tests/FilterAnswers.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/CheckBox/ListCheckBoxView.h"
#include "App/AppLayers/Presentation/UIKit/CountInputView/CountInputTextField.h"
#include "App/AppLayers/Presentation/UIKit/CustomView/CustomActivityView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderButtons.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/PickerInput/PickerInputView.h"
#include "App/AppLayers/Presentation/UIKit/TabSegment/TabSegmentView.h"
#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterNameEditView/FilterNameEditView.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterContainerView.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterItems/RangeSliderFilterView/RangeSliderFilterView.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterParameterContainerView.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterTagView.h"
#include "App/AppLayers/Presentation/UIKit/Views/UserFilterView/UserFilterItemView.h"
#include "App/Common/Extensions/PluralForm.h"
#include "App/TestSupport/LoopbackAppTest.h"
#include "Halden/Gateways/FilterAPIGateway.h"
#include "platform/core/testing/RunMainLoopUntil.h"
#include "platform/render/Backend.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/lists/UICollectionView.h"
#include "platform/uikit/lists/UITableView.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/views/UIWindow.h"
#include "server/store/DemoData.h"
#include "server/testing/StoreServerTest.h"

namespace {

using loopback::testing::await;
using namespace std::chrono_literals;

// The demo customer narrows a product list of the catalogue by a price range and two brands, saves the choice as
// a set, applies it later from the saved list, renames it in the editor and deletes it: every screen opened by
// the catalogue's own coordinator, each step checked on the screens and in the server's store.
class FilterJourneyTest : public LoopbackAppTest {
protected:
    static void SetUpTestSuite() { render::Backend::start(); }

    FilterJourneyTest() {
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }
    // The screens leave the stack before the coordinator that opened them is released, and both
    // happen while the window and the navigation controller still exist.
    ~FilterJourneyTest() override {
        navigation->setViewControllers({}, false);
        coordinator.reset();
    }

    // The catalogue tab started, signed in, with the product list of `category` opened over its root; the
    // customer then taps the list's filter button.
    std::shared_ptr<ProductFilterViewController> openFilterFromList(const corvel::ProductCategory& category) {
        // Signing in comes before the coordinator starts, so the screens load as the demo
        // customer. The waits use EXPECT because ASSERT cannot be used in a function that returns
        // a value; a failure is recorded, and callers check the pointer for null.
        signIn();
        coordinator = CatalogCoordinator::create(navigation, {});
        coordinator->start();
        coordinator->showProductsList(category, std::nullopt);
        std::shared_ptr<ProductsListViewController> list;
        EXPECT_TRUE(until([&] {
            list = std::dynamic_pointer_cast<ProductsListViewController>(navigation->topViewController());
            return list && idle(list) && list->customView()->cvGoodsItems()->numberOfItems(0) > 0;
        }));
        if (!list) return nullptr;
        driver.tap(list->customView()->btnProductFilter());
        std::shared_ptr<ProductFilterViewController> filterScreen;
        EXPECT_TRUE(until([&] {
            filterScreen = std::dynamic_pointer_cast<ProductFilterViewController>(navigation->topViewController());
            // The brand row appears once the filters have come from the server and been built into
            // rows, so finding it shows that the screen is ready to be used.
            return filterScreen && idle(filterScreen) && row(*filterScreen->customView()->filterView(), "Бренд");
        }));
        return filterScreen;
    }
    // Runs the screens and the server until `condition` holds, then lets the animations under way (a push, a
    // fade) end, so that the next tap lands.
    bool until(const std::function<bool()>& condition) {
        // `held` is the answer from before the extra 600 ms. That time passes after a failed wait
        // too, and the condition is not asked again once it is over.
        const bool held = platform::runMainLoopUntil([&] {
            driver.advance(50ms);
            window->layoutIfNeeded();
            return condition();
        });
        driver.advance(600ms);
        window->layoutIfNeeded();
        return held;
    }
    // Nothing is loading on `controller`'s screen and the pushes have ended.
    bool idle(const std::shared_ptr<uikit::UIViewController>& controller) {
        // Only direct subviews are searched for an activity view. A presented alert also makes the
        // screen count as busy, so waiting for idle after tapping an alert's button waits for its
        // dismissal too.
        for (const auto& subview : controller->view()->subviews())
            if (std::dynamic_pointer_cast<CustomActivityView>(subview)) return false;
        return navigation->topViewController() == controller && !navigation->presentedViewController();
    }
    template <class Controller>
    std::shared_ptr<Controller> topWhenIdle() {
        // If the wait fails, the result may be null or a screen that is still loading, with the
        // failure already recorded. Callers check for null before using it.
        std::shared_ptr<Controller> top;
        EXPECT_TRUE(until([&] {
            top = std::dynamic_pointer_cast<Controller>(navigation->topViewController());
            return top && idle(top);
        }));
        return top;
    }
    void goBack(const std::shared_ptr<HeaderView>& header) { driver.tap(header->btnBack()->btnAction()); }
    // A new request on each call, so the answer is the server's state and not what a screen
    // remembers. It covers the long category alone, the one the first test works in.
    std::vector<corvel::UserProductFilter> storedSets() {
        return await(resolve<halden::FilterAPIGateway>()->userFilters(
                         corvel::UserFilterListParams{.categoryId = std::string(loopback::longCategoryId)}))
            .items;
    }
    // Returns a copy of the first set with this name, or nullopt, which the tests use to show that
    // a set is gone.
    std::optional<corvel::UserProductFilter> storedSet(const std::string& name) {
        for (const auto& set : storedSets())
            if (set.name == name) return set;
        return std::nullopt;
    }
    std::shared_ptr<FilterParameterContainerView> row(const FilterContainerView& filters, const std::string& title) {
        // Rows are matched by the title on the screen, such as "Бренд", so the text must be
        // exactly the one shown. Arranged views of other types are passed over, and null means no
        // such row.
        for (const auto& view : filters.stvStackView()->arrangedSubviews()) {
            const auto row = std::dynamic_pointer_cast<FilterParameterContainerView>(view);
            if (row && row->title() == title) return row;
        }
        return nullptr;
    }
    void expand(const std::shared_ptr<FilterParameterContainerView>& row) {
        // A tap toggles the row, so it is sent only to a collapsed one; calling this for an open
        // row leaves it open. The 500 ms run in both cases.
        if (!row->isExpandedRelay.value()) driver.tap(row->stvTitleContainer());
        driver.advance(500ms);
        window->layoutIfNeeded();
    }
    void typeAndLeave(const std::shared_ptr<TextInputView>& input, const std::string& text) {
        driver.focus(input->tfInput());
        // Removes up to 20 characters so that the new text replaces the old. The entry ends by
        // putting the keyboard away, with no confirming button as in the name pop-up.
        driver.deleteBackward(20);
        driver.type(text);
        driver.dismissKeyboard();
    }
    void nameInPopUp(const std::shared_ptr<FilterNameEditView>& popUp, const std::string& name) {
        driver.focus(popUp->tfInput()->tfInput());
        // The pop-up can come up with a name already in it, as it does when a set in use is saved
        // again, so up to 40 characters are removed before typing.
        driver.deleteBackward(40);
        driver.type(name);
        driver.tap(popUp->tfInput()->btnOk());
    }
    // Gives the titles in reading order, whatever order the collection view returns its cells in,
    // so two results can be compared as a whole. Chips scrolled out of view are not included, and
    // a hidden collection counts as having none.
    std::vector<std::string> chipTitles(uikit::UICollectionView& chips) {
        std::vector<std::pair<uikit::CGFloat, std::string>> found;
        if (chips.isHidden()) return {};
        for (const auto& cell : chips.visibleCells())
            for (const auto& subview : cell->contentView()->subviews())
                if (const auto chip = std::dynamic_pointer_cast<FilterTagView>(subview))
                    found.emplace_back(cell->frame().minY() * 10000 + cell->frame().minX(), chip->title());
        // The row weighs more than the column: a chip at y 0, x 300 gets 300 and one at y 40, x 10
        // gets 400010, so the upper one comes first. This holds while x stays below 10000.
        std::sort(found.begin(), found.end());
        std::vector<std::string> titles;
        for (const auto& [place, title] : found) titles.push_back(title);
        return titles;
    }
    std::vector<std::shared_ptr<UserFilterItemView>> listRows(UserFilterListView& list) {
        std::vector<std::shared_ptr<UserFilterItemView>> rows;
        for (const auto& cell : list.tvFilterList()->visibleCells())
            for (const auto& subview : cell->contentView()->subviews())
                if (const auto item = std::dynamic_pointer_cast<UserFilterItemView>(subview)) rows.push_back(item);
        // Each item sits in its own cell, so its own coordinates say nothing about the order.
        // Converting to the window gives all of them one scale, from top to bottom.
        std::sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
            return a->convert(a->bounds(), window.get()).minY() < b->convert(b->bounds(), window.get()).minY();
        });
        return rows;
    }
    // Searches visible rows only and skips items that have no model yet. Null stands for no such
    // row, and polling conditions test for it before reading the row.
    std::shared_ptr<UserFilterItemView> listRow(UserFilterListView& list, const std::string& name) {
        for (const auto& item : listRows(list))
            if (item->model() && item->model()->title == name) return item;
        return nullptr;
    }
    // The saved set list opened from the filter screen's set field, once `name` is among its rows.
    std::shared_ptr<UserFilterListViewController> openSavedSets(ProductFilterView& filterView, const std::string& name) {
        // Waiting for the named row, not just for the screen, lets the caller use listRow for that
        // name right away.
        driver.tap(filterView.tfUserFilter()->tfInput());
        std::shared_ptr<UserFilterListViewController> listScreen;
        EXPECT_TRUE(until([&] {
            listScreen = std::dynamic_pointer_cast<UserFilterListViewController>(navigation->topViewController());
            return listScreen && idle(listScreen) && listRow(*listScreen->customView(), name);
        }));
        return listScreen;
    }
    // Waits for an alert to be presented and returns null, with a recorded failure, if none comes.
    // The tests drop the returned pointer after tapping the alert's button, so they do not keep a
    // closed alert alive.
    std::shared_ptr<VedraAlertController> shownAlert() {
        std::shared_ptr<VedraAlertController> alert;
        EXPECT_TRUE(until([&] {
            alert = std::dynamic_pointer_cast<VedraAlertController>(navigation->presentedViewController());
            return alert != nullptr;
        }));
        return alert;
    }

    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, 390, 844});
    std::shared_ptr<uikit::UINavigationController> navigation = uikit::UINavigationController::create();
    std::shared_ptr<CatalogCoordinator> coordinator;
};

TEST_F(FilterJourneyTest, NarrowSaveApplyLaterRenameAndDelete) {
    const corvel::ProductCategory category{.id = std::string(loopback::longCategoryId), .title = "Категория", .image = std::nullopt};
    const auto filterScreen = openFilterFromList(category);
    ASSERT_TRUE(filterScreen);
    const auto view = filterScreen->customView();
    // The demo customer has a set in this category: the set field shows once the sets have come.
    ASSERT_TRUE(until([&] { return idle(filterScreen) && !view->tfUserFilter()->superview()->isHidden(); }));

    // Narrow: two brands and a price range.
    const auto brands = row(*view->filterView(), "Бренд");
    expand(brands);
    const auto boxes = std::dynamic_pointer_cast<ListCheckBoxView>(brands->content());
    ASSERT_TRUE(boxes);
    ASSERT_GE(boxes->itemsStack()->arrangedSubviews().size(), 2u);
    driver.tap(boxes->itemsStack()->arrangedSubviews().at(0));
    // The first brand must show as a chip before the second is tapped, since a tap during loading
    // could be lost.
    ASSERT_TRUE(until([&] { return idle(filterScreen) && chipTitles(*view->cvSelectedFilterTags()).size() == 1; }));
    // The content is fetched from the row again and not taken from `boxes`, so the tap goes to the
    // check boxes shown now, even if the first choice replaced them.
    driver.tap(std::dynamic_pointer_cast<ListCheckBoxView>(brands->content())->itemsStack()->arrangedSubviews().at(1));
    ASSERT_TRUE(until([&] { return idle(filterScreen) && chipTitles(*view->cvSelectedFilterTags()).size() == 2; }));

    const auto price = row(*view->filterView(), "Цена, ₽");
    ASSERT_TRUE(price);
    expand(price);
    const auto* priceItem = FilterContainerModel::currentItem(view->filterView()->items(), "price");
    ASSERT_TRUE(priceItem && priceItem->slider);
    // The lower bound is set a tenth of the way into the range so that it really narrows it.
    // Rounding up here and down below keeps both whole numbers inside the range: for 99.5 to
    // 1099.5, low is ceil(199.5) = 200 and high is 1099.
    const int low = int(std::ceil(priceItem->slider->minValue + (priceItem->slider->maxValue - priceItem->slider->minValue) / 10));
    const int high = int(std::floor(priceItem->slider->maxValue));
    const auto range = std::dynamic_pointer_cast<RangeSliderFilterView>(price->content());
    ASSERT_TRUE(range);
    // Only the minimum is typed. The maximum stays at the end of the slider, yet the chip names
    // both ends.
    typeAndLeave(range->tvMinValue(), std::to_string(low));
    ASSERT_TRUE(until([&] { return idle(filterScreen) && chipTitles(*view->cvSelectedFilterTags()).size() == 3; }));
    const auto narrowed = chipTitles(*view->cvSelectedFilterTags());
    // The wait above makes sure of three chips, so index 2 exists; the price stands after the two
    // brands. With the bounds 200 and 1099 it would read "Цена, ₽ от 200 до 1099".
    EXPECT_EQ(narrowed[2], "Цена, ₽ от " + std::to_string(low) + " до " + std::to_string(high));

    // Save the choice as a new set.
    driver.tap(view->btnSave());
    ASSERT_TRUE(until([&] { return filterScreen->filterNameEditView() != nullptr; }));
    EXPECT_FALSE(filterScreen->filterNameEditView()->saveTypeMenu()->superview()) << "no set applied: a new one";
    nameInPopUp(filterScreen->filterNameEditView(), "Дача");
    ASSERT_TRUE(until([&] { return idle(filterScreen) && !filterScreen->filterNameEditView(); }));
    const auto saved = storedSet("Дача");
    ASSERT_TRUE(saved);
    const auto savedChoice = filter_answers::describe(saved->values);
    // Three chips but two entries, in keeping with two brands stored under one parameter and the
    // price under another.
    EXPECT_EQ(savedChoice.size(), 2u);
    EXPECT_EQ(view->tfUserFilter()->tfInput()->tfInput()->text(), "Дача");

    // Start over, then apply the set from the saved list.
    driver.tap(view->btnHeaderReset()->btnAction());
    ASSERT_TRUE(until([&] { return idle(filterScreen) && chipTitles(*view->cvSelectedFilterTags()).empty(); }));
    auto listScreen = openSavedSets(*view, "Дача");
    ASSERT_TRUE(listScreen);
    auto list = listScreen->customView();
    EXPECT_TRUE(listRow(*list, "Мой бренд")->model()->selected) << "nothing in use: the first set is offered";
    driver.tap(listRow(*list, "Дача")->btnSelect());
    // Selecting only moves the mark; the filter screen changes once the set is applied below. The
    // row is looked up twice per poll because it may be missing for a moment.
    ASSERT_TRUE(until([&] { return listRow(*list, "Дача") && listRow(*list, "Дача")->model()->selected; }));
    driver.tap(list->btnApply());
    ASSERT_TRUE(until([&] { return idle(filterScreen) && chipTitles(*view->cvSelectedFilterTags()) == narrowed; }));
    EXPECT_EQ(view->tfUserFilter()->tfInput()->tfInput()->text(), "Дача");
    // The list screen has been left, so the test gives up its pointers; the same variables take
    // the newly opened screen in the next step.
    listScreen.reset();
    list.reset();

    // Rename the set in the editor, then save it under the new name.
    listScreen = openSavedSets(*view, "Дача");
    ASSERT_TRUE(listScreen);
    list = listScreen->customView();
    EXPECT_TRUE(listRow(*list, "Дача")->model()->selected) << "the set in use";
    driver.tap(listRow(*list, "Дача")->btnEdit());
    std::shared_ptr<EditUserFilterViewController> editor;
    // Three chips show that the editor has loaded the stored values, not just its frame, before
    // they are compared with the earlier choice.
    ASSERT_TRUE(until([&] {
        editor = std::dynamic_pointer_cast<EditUserFilterViewController>(navigation->topViewController());
        return editor && idle(editor) && chipTitles(*editor->customView()->cvSelectedFilterTags()).size() == 3;
    }));
    auto editorView = editor->customView();
    EXPECT_EQ(chipTitles(*editorView->cvSelectedFilterTags()), narrowed);
    EXPECT_FALSE(editorView->btnSave()->isEnabled()) << "unchanged";
    driver.tap(editorView->imgEditName());
    ASSERT_TRUE(until([&] { return editor->filterNameEditView() != nullptr; }));
    nameInPopUp(editor->filterNameEditView(), "Дача у реки");
    // The editor's header takes the new name at once, while the server still has the old one until
    // the set is saved.
    ASSERT_TRUE(until([&] { return !editor->filterNameEditView() && editorView->lblTitleHeaderView()->text() == "Дача у реки"; }));
    EXPECT_TRUE(storedSet("Дача")) << "a rename is stored with the next save";
    driver.tap(editorView->btnSave());
    ASSERT_TRUE(until([&] { return editor->filterNameEditView() != nullptr; }));
    // Saving asks for the name again, this time filled in with the new one, and confirming it
    // unchanged is enough.
    EXPECT_EQ(editor->filterNameEditView()->textRelay().value(), "Дача у реки");
    driver.tap(editor->filterNameEditView()->tfInput()->btnOk());
    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alert()->lblTitle()->text(), LocalizationService::localized("filter_list_apply_success"));
    driver.tap(alert->alert()->btnOk());
    alert.reset();
    ASSERT_TRUE(until([&] { return idle(editor); }));
    // The old name gone and the new one present show that the same set was updated, not a second
    // one added. Its values must equal those stored at first, since only the name changed.
    EXPECT_FALSE(storedSet("Дача"));
    const auto renamed = storedSet("Дача у реки");
    ASSERT_TRUE(renamed);
    EXPECT_EQ(filter_answers::describe(renamed->values), savedChoice);

    // Back on the list the renamed set keeps its mark; back on the filter screen the field names it, and
    // saving there updates it under its new name.
    goBack(editorView->headerView());
    editor.reset();
    editorView.reset();
    // `list` is the screen that was under the editor, not a new one, so the new name in it shows
    // that an open list takes over the change.
    ASSERT_TRUE(until([&] { return idle(listScreen) && listRow(*list, "Дача у реки"); }));
    EXPECT_TRUE(listRow(*list, "Дача у реки")->model()->selected) << "the mark follows the rename";
    EXPECT_TRUE(list->btnApply()->isEnabled());
    goBack(list->headerView());
    listScreen.reset();
    list.reset();
    // The list is left with the back button and nothing is applied, yet the field takes the new
    // name while the chips stay as they were.
    ASSERT_TRUE(until([&] { return idle(filterScreen) && chipTitles(*view->cvSelectedFilterTags()) == narrowed; }));
    EXPECT_EQ(view->tfUserFilter()->tfInput()->tfInput()->text(), "Дача у реки");
    driver.tap(view->btnSave());
    ASSERT_TRUE(until([&] { return filterScreen->filterNameEditView() != nullptr; }));
    EXPECT_EQ(filterScreen->filterNameEditView()->textRelay().value(), "Дача у реки");
    // Confirming the name as it stands updates the set in use. Had the filter screen kept the old
    // name, the pop-up would not have offered the new one above.
    driver.tap(filterScreen->filterNameEditView()->tfInput()->btnOk());
    alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alert()->lblTitle()->text(), LocalizationService::localized("filter_list_apply_success"))
        << "the server had the set under the name the field shows";
    driver.tap(alert->alert()->btnOk());
    alert.reset();
    ASSERT_TRUE(until([&] { return idle(filterScreen); }));

    // Delete it: the editor closes, the list no longer has it nor anything marked, and the filter screen no
    // longer names it.
    listScreen = openSavedSets(*view, "Дача у реки");
    ASSERT_TRUE(listScreen);
    list = listScreen->customView();
    driver.tap(listRow(*list, "Дача у реки")->btnEdit());
    editor = topWhenIdle<EditUserFilterViewController>();
    ASSERT_TRUE(editor);
    driver.tap(editor->customView()->btnDelete());
    // Deleting asks first; the set is removed after the alert's button is tapped.
    alert = shownAlert();
    ASSERT_TRUE(alert);
    driver.tap(alert->alert()->btnOk());
    alert.reset();
    // The weak pointer is taken before the test drops its own strong one, so that its expiry later
    // shows that nothing else, such as a closure or the coordinator, keeps the closed editor
    // alive.
    std::weak_ptr<EditUserFilterViewController> weakEditor = editor;
    editor.reset();
    // The absence of the deleted set would also hold for a list still empty, so the wait asks for
    // the other set to be there as well.
    ASSERT_TRUE(until([&] { return idle(listScreen) && !listRow(*list, "Дача у реки") && listRow(*list, "Мой бренд"); }));
    EXPECT_FALSE(storedSet("Дача у реки"));
    EXPECT_TRUE(weakEditor.expired()) << "the editor was released";
    for (const auto& item : listRows(*list)) EXPECT_FALSE(item->model()->selected) << item->model()->title;
    EXPECT_FALSE(list->btnApply()->isEnabled()) << "the set in use was deleted";
    goBack(list->headerView());
    listScreen.reset();
    list.reset();
    ASSERT_TRUE(until([&] { return idle(filterScreen); }));
    EXPECT_EQ(view->tfUserFilter()->tfInput()->tfInput()->text(), "");
    // Deleting a set takes away its name but not the filters it had filled in, which remain as a
    // choice that belongs to no set.
    EXPECT_EQ(chipTitles(*view->cvSelectedFilterTags()), narrowed) << "the choice stays";
    driver.tap(view->btnSave());
    ASSERT_TRUE(until([&] { return filterScreen->filterNameEditView() != nullptr; }));
    // The menu for choosing how to save is in the pop-up only while a set is applied, so its
    // absence shows that the filter screen has let go of the deleted one.
    EXPECT_FALSE(filterScreen->filterNameEditView()->saveTypeMenu()->superview())
        << "no set is applied: only a new one can be saved";
}

// Applying a choice in a category with sub-categories lists those that hold matching products under a title
// that counts them, in the demo back end's words.
TEST_F(FilterJourneyTest, ApplyingListsTheMatchingSubcategories) {
    // This category has levels below it, unlike the one in the long test, which is why applying
    // leads to a list of sub-categories here.
    const corvel::ProductCategory category{.id = "cat-1-1", .title = "Категория", .image = std::nullopt};
    const auto filterScreen = openFilterFromList(category);
    ASSERT_TRUE(filterScreen);
    const auto view = filterScreen->customView();
    driver.tap(view->btnApply());
    // Something that should not happen cannot be waited for, so a push is given 600 ms to show
    // itself before the top screen is checked.
    driver.advance(600ms);
    EXPECT_EQ(navigation->topViewController(), filterScreen) << "nothing chosen yet: apply is off";

    const auto brands = row(*view->filterView(), "Бренд");
    expand(brands);
    driver.tap(std::dynamic_pointer_cast<ListCheckBoxView>(brands->content())->itemsStack()->arrangedSubviews().at(0));
    ASSERT_TRUE(until([&] { return idle(filterScreen) && chipTitles(*view->cvSelectedFilterTags()).size() == 1; }));
    driver.tap(view->btnApply());
    // The type of the screen on top is the check here: the wait fails if applying opens a plain
    // product list or leaves the filter screen where it is.
    const auto matched = topWhenIdle<SubCategoriesWithFilterViewController>();
    ASSERT_TRUE(matched);
    const auto matchedModel = matched->viewModel();
    const auto& rows = matchedModel->bindings().categories.value();
    ASSERT_TRUE(rows);
    EXPECT_GE(rows->size(), 2u);
    const auto count = matchedModel->bindings().countProducts.value();
    ASSERT_TRUE(count);
    const auto& title = matched->customView()->headerView()->title();
    ASSERT_TRUE(title);
    // The title must hold plain text, as std::get throws for another alternative. The expected
    // string takes the count from the same model, so with 5 products it is "5 ", the plural form
    // for 5, and the fixed ending.
    EXPECT_EQ(std::get<std::string>(*title), std::to_string(*count) + " " +
                                                  pluralForm(LocalizationService::localized("cart_main_product_items_title"), *count) +
                                                  " в подходящих категориях");
}

}  // namespace
