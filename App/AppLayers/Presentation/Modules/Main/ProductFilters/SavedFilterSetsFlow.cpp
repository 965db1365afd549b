/*
 * Chains three screens through their relays: a request from the filter screen opens the saved set
 * list, and a set picked for editing there opens the editor on top of it. Results travel back the
 * same way, an applied set into the filter screen's input and an editor's update into the list's
 * input. The subscriptions all go into the caller's bag, and their callbacks lock weak pointers to
 * the navigation container and the screens, so a step whose target is gone is skipped.
 */
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/SavedFilterSetsFlow.h"

#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/EditUserFilter/EditUserFilterConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/UserFilterList/UserFilterListConfigurator.h"
#include "platform/uikit/controllers/UINavigationController.h"

namespace {

// Subscribes to the editor's outputs before pushing it, so nothing it publishes once on screen is
// missed. With the navigation container gone, no editor is built at all.
void openEditor(const std::weak_ptr<uikit::UINavigationController>& weakNavigation,
                const std::weak_ptr<UserFilterListModuleProtocol>& weakList, const corvel::UserProductFilter& set,
                rx::DisposeBag& bag, bool animated) {
    const auto navigation = weakNavigation.lock();
    if (!navigation) return;
    const auto editor = EditUserFilterConfigurator::configure(set);
    std::weak_ptr<uikit::UIViewController> weakEditor = editor.controller;
    editor.module->moduleOutput().updateFilter.asObservable()
        .subscribe([weakList](const rx::Unit&) {
            if (const auto list = weakList.lock()) list->moduleInput().update.accept(rx::Unit{});
        })
        .disposed(bag);
    editor.module->moduleOutput().finish.asObservable()
        .subscribe([weakNavigation, weakEditor, animated](const rx::Unit&) {
            const auto navigation = weakNavigation.lock();
            // Pops only while the editor is still the top screen; if the user has already gone
            // back, a late finish would otherwise take the list off the stack.
            if (navigation && navigation->topViewController() == weakEditor.lock()) navigation->popViewController(animated);
        })
        .disposed(bag);
    navigation->pushViewController(editor.controller, animated);
}

}  // namespace

void SavedFilterSetsFlow::follow(const std::shared_ptr<uikit::UINavigationController>& navigation,
                                 const std::shared_ptr<ProductFilterModuleProtocol>& filterScreen, std::string categoryId,
                                 rx::DisposeBag& bag, bool animated) {
    std::weak_ptr<uikit::UINavigationController> weakNavigation = navigation;
    std::weak_ptr<ProductFilterModuleProtocol> weakFilter = filterScreen;
    // The subscriptions below live in `bag`, so it outlives every call of theirs.
    rx::DisposeBag* flowBag = &bag;
    filterScreen->moduleOutput().changeCustomSet.asObservable()
        .subscribe([weakNavigation, weakFilter, categoryId, flowBag, animated](const std::optional<std::string>& inUse) {
            const auto navigation = weakNavigation.lock();
            if (!navigation) return;
            // Each request builds a new list, so no mark or loaded sets carry over from an earlier
            // visit.
            const auto list = UserFilterListConfigurator::configure();
            std::weak_ptr<UserFilterListModuleProtocol> weakList = list.module;
            std::weak_ptr<uikit::UIViewController> weakListScreen = list.controller;
            list.module->moduleOutput().selectedFilter.asObservable()
                .subscribe([weakNavigation, weakFilter, weakListScreen, animated](const corvel::UserProductFilter& set) {
                    // The set reaches the filter screen before the list is popped, and it is
                    // delivered even when the list is no longer on top.
                    if (const auto filter = weakFilter.lock()) filter->moduleInput().userFilter.accept(set);
                    const auto navigation = weakNavigation.lock();
                    if (navigation && navigation->topViewController() == weakListScreen.lock())
                        navigation->popViewController(animated);
                })
                .disposed(*flowBag);
            list.module->moduleOutput().changeFilter.asObservable()
                .subscribe([weakNavigation, weakList, flowBag, animated](const corvel::UserProductFilter& set) {
                    openEditor(weakNavigation, weakList, set, *flowBag, animated);
                })
                .disposed(*flowBag);
            navigation->pushViewController(list.controller, animated);
            list.module->moduleInput().categoryId.accept(categoryId);
            // No name, or the "" left by a reset, feeds nothing, and the list then marks its first
            // set. The list heeds this name only until its first sets are shown.
            if (inUse && !inUse->empty()) list.module->moduleInput().selectedFilterId.accept(*inUse);
        })
        .disposed(bag);
}
