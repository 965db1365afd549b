/*
 * Keeps the customer's choice of filter values, the name shown and the set as last stored, and
 * compares them to decide when saving is possible. A change of the choice or of the set asks the
 * server for filters again, and the answer rebuilds the controls and the chips. Commands from the
 * screen change the choice, rename locally, or update, create or delete the set through the filter
 * service. Successful changes are reported to the opener through the module output, while failures
 * end in one shared handler. The subscriptions hold the view model weakly, and start must run once
 * after construction.
 */
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/EditUserFilter/EditUserFilterViewModel.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Domain/Services/ProductFilter/ProductFilterService.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "platform/rx/Schedulers.h"

namespace selection = filter_selection;
using corvel::UserProductFilter;

std::shared_ptr<EditUserFilterViewModel> EditUserFilterViewModel::create(Dependencies dependencies,
                                                                         std::shared_ptr<ModuleInput> moduleInput) {
    std::shared_ptr<EditUserFilterViewModel> viewModel(
        new EditUserFilterViewModel(std::move(dependencies), std::move(moduleInput)));
    // Kept out of the constructor because weak_from_this works only when a shared_ptr already owns
    // the object; in the constructor the callbacks would get an empty pointer and do nothing.
    viewModel->start();
    return viewModel;
}

EditUserFilterViewModel::~EditUserFilterViewModel() {
    logRelease("EditUserFilterViewModel");
}

// Reads the input before bindState subscribes. The relays replay their current value, so at
// creation the category and the base set are already in place when bindState receives the set and
// sends the first request.
void EditUserFilterViewModel::start() {
    const auto weakSelf = weak_from_this();
    moduleInput_->userFilter.asObservable()
        .subscribe([weakSelf](const std::optional<UserProductFilter>& set) {
            const auto self = weakSelf.lock();
            if (!self) return;
            self->userFilter_.accept(set);
            self->categoryId_ = set ? std::optional<std::string>(set->categoryId) : std::nullopt;
            if (set) self->bindings_.nameFilter.accept(set->name);
            self->baseUserFilter_ = set;
        })
        .disposed(bag_);
    bindCommands();
    bindState();
}

void EditUserFilterViewModel::bindCommands() {
    const auto weakSelf = weak_from_this();
    // Turns an action into a callback that runs only while the view model is alive. The commands
    // and bags are members, so a strong capture would keep the view model alive through itself.
    const auto withSelf = [weakSelf](auto action) {
        return [weakSelf, action](const auto& value) {
            if (const auto self = weakSelf.lock()) action(*self, value);
        };
    };
    // Deleting a chip and using a control both need the items currently shown to find the value,
    // so the latest filterItems are read when the command is handled, not when it is bound.
    commands_.deleteFilter.asObservable()
        .observeOn(rx::Scheduler::main())
        .subscribe(withSelf([](EditUserFilterViewModel& self, const FilterValueKey& key) { self.choice_.deleteSelectedValue(key, self.bindings_.filterItems.value()); }))
        .disposed(bag_);
    commands_.selectFilter.asObservable()
        .observeOn(rx::Scheduler::main())
        .subscribe(withSelf([](EditUserFilterViewModel& self, const FilterContainerModel::Action& action) {
            self.choice_.select(action, self.bindings_.filterItems.value());
        }))
        .disposed(bag_);
    commands_.resetAll.asObservable()
        .subscribe(withSelf([](EditUserFilterViewModel& self, const rx::Unit&) { self.resetValues(); }))
        .disposed(bag_);
    // Starts from the name shown, which may be a rename not yet saved, rather than from the stored
    // one.
    commands_.didChangeName.asObservable()
        .subscribe(withSelf([](EditUserFilterViewModel& self, const rx::Unit&) {
            if (const auto& name = self.bindings_.nameFilter.value()) self.bindings_.editFilterName.accept(*name);
        }))
        .disposed(bag_);
    commands_.changeName.asObservable()
        .subscribe(withSelf([](EditUserFilterViewModel& self, const std::string& name) { self.saveOrRename(name); }))
        .disposed(bag_);
    // Creates a set whatever isSave_ says; the flag matters only for changeName.
    commands_.newName.asObservable()
        .subscribe(withSelf([](EditUserFilterViewModel& self, const std::string& name) { self.saveAsNewSet(name); }))
        .disposed(bag_);
    commands_.deleteFilterSet.asObservable()
        .subscribe(withSelf([](EditUserFilterViewModel& self, const rx::Unit&) {
            if (const auto& set = self.userFilter_.value()) self.deleteSet(*set);
        }))
        .disposed(bag_);
    // Saving begins with the naming pop-up, not with a request. The flag tells saveOrRename that
    // the next changeName is to go to the server, since the pencil's pop-up sends the same
    // command.
    commands_.saveFilter.asObservable()
        .subscribe(withSelf([](EditUserFilterViewModel& self, const rx::Unit&) {
            if (const auto& name = self.bindings_.nameFilter.value()) self.bindings_.saveFilter.accept(*name);
            self.isSave_ = true;
        }))
        .disposed(bag_);
    // A pop-up closed without a confirmed name must not turn a later rename into a save.
    commands_.nameEditorClosed.asObservable()
        .subscribe(withSelf([](EditUserFilterViewModel& self, const rx::Unit&) { self.isSave_ = false; }))
        .disposed(bag_);
}

void EditUserFilterViewModel::bindState() {
    const auto weakSelf = weak_from_this();
    // Takes a value of any type and ignores it, because it serves relays of different types; the
    // answer is always worked out from the current state.
    const auto updateEnabled = [weakSelf](const auto&) {
        const auto self = weakSelf.lock();
        if (self) self->bindings_.isEnabledApply.accept(self->isApplyEnabled());
    };
    choice_.filterSelectedModel.asObservable().subscribe(updateEnabled).disposed(bag_);
    // Chips follow selectedFilter, but their cells are made with the filterItems of that moment,
    // so new items have to be published before the selection. compactMap drops a cleared
    // selection, which is why resetValues empties the chips itself.
    choice_.selectedFilter.asObservable()
        .compactMap()
        .subscribe([weakSelf](const SelectedList& selected) {
            if (const auto self = weakSelf.lock()) self->bindings_.filterTagCells.accept(self->choice_.makeTagCells(selected, self->bindings_.filterItems.value()));
        })
        .disposed(bag_);
    // A changed choice asks for the filters that go with it. The flag skips changes that only
    // rewrite keys after an answer, which would otherwise send a second request.
    choice_.filterSelectedModel.asObservable()
        .compactMap()
        .subscribe([weakSelf](const SelectionMap& map) {
            const auto self = weakSelf.lock();
            if (self && !self->takingServerIds_) self->reloadFilters(map);
        })
        .disposed(bag_);
    // Subscribed after the choice: the replayed set seeds the choice at once, and the subscription
    // above has to be there to turn that into a request.
    userFilter_.asObservable()
        .compactMap()
        .subscribe([weakSelf](const UserProductFilter& set) {
            if (const auto self = weakSelf.lock()) self->showUserFilter(set);
        })
        .disposed(bag_);
    bindings_.nameFilter.asObservable().subscribe(updateEnabled).disposed(bag_);
}

// Runs for each set that userFilter_ takes: at opening and again after an update, a creation or a
// reset. A new name carried by the set is shown in preference to its stored name.
void EditUserFilterViewModel::showUserFilter(const UserProductFilter& set) {
    isReset_ = false;
    bindings_.userSetHint.accept(LocalizationService::localized("filter_filterView_set_selected_hint"));
    bindings_.nameFilter.accept(set.newName.value_or(set.name));
    // A seeded choice has already asked with its query; otherwise ask with the choice there is, so that the
    // offered and unavailable values follow it.
    if (seedSelection(set.values)) return;
    if (const auto& map = choice_.filterSelectedModel.value())
        reloadFilters(*map);
    else
        loadFilters(std::nullopt);
}

// Takes the set's values as the choice only while there is none, so a set coming back from the
// server does not overwrite what the customer has picked. True means the choice was published and
// its request is on the way; a set with no values gives false, and the caller asks itself.
bool EditUserFilterViewModel::seedSelection(const std::vector<corvel::ProductFilterShort>& values) {
    if (choice_.filterSelectedModel.value()) return false;
    auto map = selection::makeSelection(values);
    if (!selection::hasSelection(map)) return false;
    choice_.filterSelectedModel.accept(std::move(map));
    return true;
}

// Asks for the whole category when no parameters are given. Failures go to handleError, which also
// ends the activity.
void EditUserFilterViewModel::loadFilters(std::optional<corvel::FilterProductParams> params) {
    bindings_.networkActivity.accept(true);
    if (!params) params = corvel::FilterProductParams{.parentId = categoryId_.value_or(""), .filter = std::nullopt};
    const auto weakSelf = weak_from_this();
    // Replacing the bag drops the request still running, so a slow answer to an older choice
    // cannot overwrite a newer one. The dropped request no longer ends the activity; the new one
    // does.
    filterRequestBag_ = rx::DisposeBag();
    dp.filterService->getFilters(*params)
        .subscribe(
            [weakSelf](const corvel::ProductFilterModel& model) {
                const auto self = weakSelf.lock();
                if (!self) return;
                self->bindings_.networkActivity.accept(false);
                self->applyFilterModel(model);
            },
            [weakSelf](const rx::Error& error) {
                if (const auto self = weakSelf.lock()) self->handleError(error);
            })
        .disposed(filterRequestBag_);
}

void EditUserFilterViewModel::reloadFilters(const SelectionMap& map) {
    loadFilters(corvel::FilterProductParams{.parentId = categoryId_.value_or(""),
                                            .filter = selection::makeFilterQuery(map)});
}

void EditUserFilterViewModel::applyFilterModel(const corvel::ProductFilterModel& model) {
    // A set's values were keyed before the filters were known: key them as the controls do, so that the
    // controls show them chosen and closing their chips removes them.
    if (const auto& map = choice_.filterSelectedModel.value()) {
        // Published only when the keys really differ, and with takingServerIds_ raised, so that
        // the rewritten choice reaches its other listeners without another request. The flag
        // covers just this one call.
        auto keyed = selection::withServerIds(*map, model.filters);
        if (keyed != *map) {
            takingServerIds_ = true;
            choice_.filterSelectedModel.accept(std::move(keyed));
            takingServerIds_ = false;
        }
    }
    // The choice is read again here, because the step above may have replaced it with the one
    // keyed by server ids.
    auto built = selection::makeFilterItems(model.filters, model.unavailableFilters, choice_.filterSelectedModel.value(),
                                            selection::SingleSwitchValue::fromChoice);
    // Goes out before the selection below, as the chip cells are made from these items.
    bindings_.filterItems.accept(std::move(built.items));
    const auto& selected = choice_.selectedFilter.value();
    // Fills the chips from the answer only when there is no selection yet, as after opening a
    // stored set; a selection already made by the customer is kept.
    if ((!selected || selected->empty()) && !built.selected.empty()) choice_.selectedFilter.accept(std::move(built.selected));
}

bool EditUserFilterViewModel::isApplyEnabled() const {
    if (selection::hasSelection(choice_.filterSelectedModel.value()) && !isUnchanged()) return true;
    return isReset_;
}

// Compares values and name with the set as last stored. With a stored name \"Winter\", renaming to
// \"Summer\" makes the set changed even if the values are the same, and naming it \"Winter\" again
// makes it unchanged. Without a base set nothing counts as unchanged.
bool EditUserFilterViewModel::isUnchanged() const {
    if (!baseUserFilter_) return false;
    return selection::sameChoice(selection::makeFilterQuery(choice_.filterSelectedModel.value()), baseUserFilter_->values) &&
           bindings_.nameFilter.value() == baseUserFilter_->name;
}

// Handles a confirmed name in two ways. Without isSave_ the name is only shown and the pop-up
// closed, with no request; the changed name then differs from the base set. With isSave_ the name
// and the chosen values go to the server together. Nothing happens without a set or a choice.
void EditUserFilterViewModel::saveOrRename(const std::string& name) {
    const auto& set = userFilter_.value();
    const auto& map = choice_.filterSelectedModel.value();
    if (!set || !map) return;
    if (!isSave_) {
        bindings_.nameFilter.accept(name);
        bindings_.dismissEditName.accept(rx::Unit{});
        return;
    }
    bindings_.networkActivity.accept(true);
    const auto weakSelf = weak_from_this();
    // The set is addressed by its stored name, with the new one sent beside it: renaming
    // \"Winter\" to \"Summer\" sends name \"Winter\" and newName \"Summer\". The stored name is
    // copied into the callback, because the set changes once the answer is taken.
    dp.filterService
        ->updateUserFilter(corvel::UpdateFilterParams{.name = set->name,
                                                      .categoryId = set->categoryId,
                                                      .newName = name,
                                                      .values = selection::makeFilterQuery(map)})
        .subscribe(
            [weakSelf, storedName = set->name](const UserProductFilter& updated) {
                if (const auto self = weakSelf.lock()) self->didUpdateSet(storedName, updated);
            },
            [weakSelf](const rx::Error& error) {
                if (const auto self = weakSelf.lock()) self->handleError(error);
            })
        .disposed(bag_);
}

void EditUserFilterViewModel::didUpdateSet(const std::string& storedName, const UserProductFilter& set) {
    // The activity ends first, because accepting the set below starts a filter request that
    // switches it on again.
    bindings_.networkActivity.accept(false);
    // Set before the set is published: showing it changes the name, which compares the state with
    // the base at once.
    baseUserFilter_ = set;
    bindings_.didEditFilterName.accept(rx::Unit{});
    userFilter_.accept(set);
    isSave_ = false;
    // Carries the name from before the update next to the new set, so that a listener can find its
    // entry even after a rename.
    moduleOutput_.setChanged.accept(SavedSetChange{.name = storedName, .categoryId = set.categoryId, .set = set});
    moduleOutput_.updateFilter.accept(rx::Unit{});
}

// Needs a category and a choice, otherwise nothing is sent. The set being edited is not changed on
// the server.
void EditUserFilterViewModel::saveAsNewSet(const std::string& name) {
    const auto& map = choice_.filterSelectedModel.value();
    if (!categoryId_ || !map) return;
    bindings_.networkActivity.accept(true);
    const auto weakSelf = weak_from_this();
    dp.filterService
        ->createUserFilter(corvel::CreateFilterParams{
            .categoryId = *categoryId_, .name = name, .values = selection::makeFilterQuery(map)})
        .subscribe(
            [weakSelf](const UserProductFilter& created) {
                if (const auto self = weakSelf.lock()) self->didCreateSet(created);
            },
            [weakSelf](const rx::Error& error) {
                if (const auto self = weakSelf.lock()) self->handleError(error);
            })
        .disposed(bag_);
}

// The editor moves on to the created set, so later updates and deletions address that one. As in
// didUpdateSet, the activity ends before the set starts a new filter request and the base is set
// before the set is shown.
void EditUserFilterViewModel::didCreateSet(const UserProductFilter& set) {
    bindings_.networkActivity.accept(false);
    baseUserFilter_ = set;
    userFilter_.accept(set);
    moduleOutput_.updateFilter.accept(rx::Unit{});
    bindings_.dismissEditName.accept(rx::Unit{});
    isSave_ = false;
}

void EditUserFilterViewModel::deleteSet(const UserProductFilter& set) {
    if (!categoryId_) return;
    bindings_.networkActivity.accept(true);
    const auto weakSelf = weak_from_this();
    // Addressed by its stored name, as an update addresses it; a rename not yet saved is not on the server.
    dp.filterService->deleteUserFilter(corvel::DeleteSetUserFilterParams{.name = set.name, .categoryId = *categoryId_})
        .subscribe(
            [weakSelf, deleted = SavedSetChange{.name = set.name, .categoryId = *categoryId_, .set = std::nullopt}] {
                if (const auto self = weakSelf.lock()) self->didDeleteSet(deleted);
            },
            [weakSelf](const rx::Error& error) {
                if (const auto self = weakSelf.lock()) self->handleError(error);
            })
        .disposed(bag_);
}

// The opener hears finish last, because it closes the editor on it; the news about the sets should
// be out by then.
void EditUserFilterViewModel::didDeleteSet(const SavedSetChange& deleted) {
    bindings_.networkActivity.accept(false);
    moduleOutput_.setChanged.accept(deleted);
    moduleOutput_.updateFilter.accept(rx::Unit{});
    moduleOutput_.finish.accept(rx::Unit{});
}

void EditUserFilterViewModel::resetValues() {
    const auto set = userFilter_.value();
    if (!set) return;
    if (const auto& map = choice_.filterSelectedModel.value(); map && !map->empty()) isReset_ = true;
    bindings_.filterTagCells.accept(std::vector<FilterTagCellModel>{});
    // The choice goes before the emptied set is shown, so that the items are asked for without it.
    choice_.selectedFilter.accept(std::nullopt);
    // An empty choice is dropped by compactMap in bindState, so this step sends no request; the
    // single request comes from showing the emptied set below.
    choice_.filterSelectedModel.accept(std::nullopt);
    // Only the values are emptied. The name and category stay, so the set can still be deleted,
    // and baseUserFilter_ is left alone, so picking the stored values again counts as unchanged.
    userFilter_.accept(UserProductFilter{.name = set->name, .categoryId = set->categoryId, .values = {}, .newName = set->newName});
}

// Shared by all requests here. It ends the activity before passing on the error, and leaves the
// choice, the name and isSave_ as they were, so the customer's input is not lost.
void EditUserFilterViewModel::handleError(const rx::Error& error) {
    bindings_.networkActivity.accept(false);
    bindings_.error.accept(error);
}
