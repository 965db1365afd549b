/*
 * Keeps the customer's filter choice and the server's filter list in step, and turns the choice
 * into a result when it is applied. Each non-null selection map starts a new filter request, and
 * the answer becomes the controls and chips on screen. A null map means "cleared" and starts no
 * request by itself, so the code that clears the choice asks for the filters explicitly. Many
 * steps rely on relays calling their subscribers during accept, so the order of accept calls
 * matters.
 */
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/ProductFilter/ProductFilterViewModel.h"

#include "App/AppLayers/Domain/Services/Category/CategoryService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Domain/Services/ProductFilter/ProductFilterService.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "platform/rx/Schedulers.h"

namespace selection = filter_selection;
using corvel::ProductFilterShort;
using corvel::UserProductFilter;

std::shared_ptr<ProductFilterViewModel> ProductFilterViewModel::create(Dependencies dependencies,
                                                                       std::shared_ptr<ModuleInput> moduleInput) {
    // Two steps are needed: weak_from_this gives an empty pointer until a shared pointer owns the
    // object, so subscriptions made in the constructor would never find it.
    std::shared_ptr<ProductFilterViewModel> viewModel(
        new ProductFilterViewModel(std::move(dependencies), std::move(moduleInput)));
    viewModel->start();
    return viewModel;
}

ProductFilterViewModel::~ProductFilterViewModel() {
    logRelease("ProductFilterViewModel");
}

void ProductFilterViewModel::start() {
    // The inputs are copied into the local relays first, because the loading calls at the end of
    // this method read the category from there.
    moduleInput_->category.asObservable().bind(category_).disposed(bag_);
    moduleInput_->filter.asObservable().bind(externalFilter_).disposed(bag_);
    moduleInput_->userFilter.asObservable().bind(userFilter_).disposed(bag_);
    moduleInput_->setChanged.asObservable()
        .subscribe([weakSelf = weak_from_this()](const SavedSetChange& change) {
            if (const auto self = weakSelf.lock()) self->followSavedSetChange(change);
        })
        .disposed(bag_);
    bindCommands();
    bindState();
    loadFilters(std::nullopt, std::nullopt);
    loadUserFilterSets();
}

void ProductFilterViewModel::bindCommands() {
    const auto weakSelf = weak_from_this();
    // Wraps an action so that it runs with a live view model or not at all. Only the weak pointer
    // is stored, so the subscriptions in bag_ do not keep their own owner alive.
    const auto withSelf = [weakSelf](auto action) {
        return [weakSelf, action](const auto& value) {
            if (const auto self = weakSelf.lock()) action(*self, value);
        };
    };
    commands_.selectFilter.asObservable()
        .observeOn(rx::Scheduler::main())
        .subscribe(withSelf([](ProductFilterViewModel& self, const FilterContainerModel::Action& action) {
            self.choice_.select(action, self.bindings_.filterItems.value());
        }))
        .disposed(bag_);
    // choice_ is constructed with this same command relay, so deletions sent through it arrive
    // here and are resolved against the filter items now on screen.
    commands_.deleteFilter.asObservable()
        .observeOn(rx::Scheduler::main())
        .subscribe(withSelf([](ProductFilterViewModel& self, const FilterValueKey& key) { self.choice_.deleteSelectedValue(key, self.bindings_.filterItems.value()); }))
        .disposed(bag_);
    commands_.selectSet.asObservable().observeOn(rx::Scheduler::main()).bind(moduleOutput_.changeCustomSet).disposed(bag_);
    commands_.applyFilter.asObservable()
        .subscribe(withSelf([](ProductFilterViewModel& self, const rx::Unit&) { self.apply(); }))
        .disposed(bag_);
    // Only opens the naming pop-up, with the applied set's name or "". The request to the server
    // follows from changeName or newName.
    commands_.saveFilter.asObservable()
        .subscribe(withSelf([](ProductFilterViewModel& self, const rx::Unit&) {
            self.bindings_.saveFilter.accept(self.bindings_.userSet.value());
        }))
        .disposed(bag_);
    commands_.resetAll.asObservable()
        .subscribe(withSelf([](ProductFilterViewModel& self, const rx::Unit&) { self.reset(); }))
        .disposed(bag_);
    commands_.changeName.asObservable()
        .subscribe(withSelf([](ProductFilterViewModel& self, const std::string& name) { self.updateUserFilter(name); }))
        .disposed(bag_);
    commands_.newName.asObservable()
        .subscribe(withSelf([](ProductFilterViewModel& self, const std::string& name) { self.createUserFilter(name); }))
        .disposed(bag_);
}

void ProductFilterViewModel::bindState() {
    const auto weakSelf = weak_from_this();
    choice_.filterSelectedModel.asObservable()
        .subscribe([weakSelf](const std::optional<SelectionMap>& map) {
            if (const auto self = weakSelf.lock()) self->updateEnabledStates(map);
        })
        .disposed(bag_);
    // A null map is skipped, so the value that reset gives isReset_ survives the clearing of the
    // choice.
    choice_.filterSelectedModel.asObservable()
        .compactMap()
        .subscribe([weakSelf](const SelectionMap& map) {
            if (const auto self = weakSelf.lock()) self->isReset_ = map.empty();
        })
        .disposed(bag_);
    // Chips are built from the filter items current at this moment, so new items have to be
    // published before a new selected list. Null is skipped, which is why clearing the choice also
    // empties filterTagCells by hand.
    choice_.selectedFilter.asObservable()
        .compactMap()
        .subscribe([weakSelf](const SelectedList& selected) {
            if (const auto self = weakSelf.lock()) self->bindings_.filterTagCells.accept(self->choice_.makeTagCells(selected, self->bindings_.filterItems.value()));
        })
        .disposed(bag_);
    // Asks the server again for each real map, even an empty one. Null is left out because reset
    // and applyUserFilter send their own request after clearing.
    choice_.filterSelectedModel.asObservable()
        .compactMap()
        .subscribe([weakSelf](const SelectionMap& map) {
            if (const auto self = weakSelf.lock()) self->reloadFilters(map);
        })
        .disposed(bag_);
    userFilter_.asObservable()
        .compactMap()
        .subscribe([weakSelf](const UserProductFilter& set) {
            if (const auto self = weakSelf.lock()) self->applyUserFilter(set);
        })
        .disposed(bag_);
    // Null is skipped here as well, so the flag stays true after the external filter has been used
    // up and cleared.
    externalFilter_.asObservable()
        .compactMap()
        .subscribe([weakSelf](const Query& filter) {
            if (const auto self = weakSelf.lock()) self->isWasExternalFilter_ = !filter.empty();
        })
        .disposed(bag_);
}

void ProductFilterViewModel::updateEnabledStates(const std::optional<SelectionMap>& map) {
    const bool chosen = selection::hasSelection(map);
    const bool openedWithFilter =
        moduleInput_->context.value() == Context::product && isWasExternalFilter_;
    // Applying can make sense with nothing chosen, since the customer may want to remove a filter
    // that was in force. On a screen opened from products with a filter, an empty choice still
    // gives apply = true, while saving stays false because there would be nothing to save.
    bindings_.isEnabledApply.accept(chosen || isReset_ || openedWithFilter);
    bindings_.isEnabledSavedSet.accept(chosen);
}

std::optional<std::string> ProductFilterViewModel::categoryId() const {
    const auto& category = category_.value();
    // Without a category the filter and category requests go out with no parent, whereas the saved
    // set requests are not sent at all.
    return category ? std::optional<std::string>(category->id) : std::nullopt;
}

filter_selection::Query ProductFilterViewModel::currentQuery() const {
    const auto& items = bindings_.filterItems.value();
    // The items may not have arrived yet, in which case null is passed. The pointer refers to the
    // relay's own value and is meant for this call only.
    return selection::makeFilterQuery(choice_.filterSelectedModel.value(), items ? &*items : nullptr);
}

// Missing params mean the unfiltered question for the current category. The saved set is not part
// of the question: it travels with the request and is turned into a selection when the answer
// arrives. A cancelled request does not switch networkActivity off, so that falls to the request
// that replaced it.
void ProductFilterViewModel::loadFilters(std::optional<corvel::FilterProductParams> params,
                                         std::optional<UserProductFilter> userFilter) {
    bindings_.networkActivity.accept(true);
    if (!params) params = corvel::FilterProductParams{.parentId = categoryId(), .filter = std::nullopt};
    const auto weakSelf = weak_from_this();
    // Only the latest question counts: a change made while an answer is on its way must not be undone by it.
    filterRequestBag_ = rx::DisposeBag();
    dp.filterService->getFilters(*params)
        .subscribe(
            [weakSelf, userFilter](const corvel::ProductFilterModel& model) {
                const auto self = weakSelf.lock();
                if (!self) return;
                self->bindings_.networkActivity.accept(false);
                self->applyFilterModel(model, userFilter);
            },
            [weakSelf](const rx::Error& error) {
                if (const auto self = weakSelf.lock()) self->handleError(error);
            })
        .disposed(filterRequestBag_);
}

// Starting from a query takes two answers. The first turns the query into a selection map, whose
// accept sends a filtered request, and returns without showing anything. By the second answer the
// choice is no longer empty, so the items are built and published. With no query to apply, the
// first answer is shown directly.
void ProductFilterViewModel::applyFilterModel(const corvel::ProductFilterModel& model,
                                              const std::optional<UserProductFilter>& userFilter) {
    // A saved set takes precedence over the filter the screen was opened with.
    const Query query = userFilter ? userFilter->values : externalFilter_.value().value_or(Query{});
    auto map = selection::makeSelection(query, model.filters);
    const auto& current = choice_.filterSelectedModel.value();
    if (!map.empty() && (!current || current->empty())) {
        choice_.filterSelectedModel.accept(std::move(map));
        // Used once only. If it stayed, a customer who removed the last value would get it back
        // with the next answer, because an empty choice lets the query in again.
        externalFilter_.accept(std::nullopt);
        return;
    }
    auto built = selection::makeFilterItems(model.filters, model.unavailableFilters, choice_.filterSelectedModel.value());
    // Has to come before the selected list is accepted, since that accept builds the chips from
    // these items.
    bindings_.filterItems.accept(std::move(built.items));
    const auto& selected = choice_.selectedFilter.value();
    // Filled only while it is empty, so a list the customer has already built up is not replaced
    // by each new answer.
    if ((!selected || selected->empty()) && !built.selected.empty()) choice_.selectedFilter.accept(std::move(built.selected));
}

void ProductFilterViewModel::reloadFilters(const SelectionMap& map) {
    const auto& items = bindings_.filterItems.value();
    // No saved set is passed, because the map already holds the choice; passing one could bring
    // back values the customer has removed.
    loadFilters(corvel::FilterProductParams{.parentId = categoryId(),
                                            .filter = selection::makeFilterQuery(map, items ? &*items : nullptr)},
                std::nullopt);
}

// Used only to decide whether the set field is visible; the sets themselves are not kept. The
// request sits in bag_, so a new filter question does not cancel it.
void ProductFilterViewModel::loadUserFilterSets() {
    const auto id = categoryId();
    if (!id) return;
    bindings_.networkActivity.accept(true);
    const auto weakSelf = weak_from_this();
    dp.filterService->userFilters(corvel::UserFilterListParams{.categoryId = *id})
        .subscribe(
            [weakSelf](const corvel::GetObjectListResponse<UserProductFilter>& page) {
                const auto self = weakSelf.lock();
                if (!self) return;
                self->bindings_.networkActivity.accept(false);
                self->bindings_.isVisibleSelectSet.accept(!page.items.empty());
            },
            [weakSelf](const rx::Error& error) {
                if (const auto self = weakSelf.lock()) self->handleError(error);
            })
        .disposed(bag_);
}

void ProductFilterViewModel::createUserFilter(const std::string& name) {
    const auto id = categoryId();
    // A null map means nothing has been chosen since the last clearing, so no request is sent and
    // the pop-up is left as it is. An empty map passes this check.
    if (!id || !choice_.filterSelectedModel.value()) return;
    bindings_.networkActivity.accept(true);
    const auto weakSelf = weak_from_this();
    dp.filterService->createUserFilter(corvel::CreateFilterParams{.categoryId = *id, .name = name, .values = currentQuery()})
        .subscribe(
            [weakSelf](const UserProductFilter& created) {
                const auto self = weakSelf.lock();
                if (!self) return;
                self->bindings_.networkActivity.accept(false);
                // The new set is the applied one from now on, so that an update changes this set.
                self->userFilter_.accept(created);
                self->bindings_.dismissCreateFilter.accept(rx::Unit{});
            },
            [weakSelf](const rx::Error& error) {
                if (const auto self = weakSelf.lock()) self->handleError(error);
            })
        .disposed(bag_);
}

void ProductFilterViewModel::updateUserFilter(const std::string& newName) {
    const auto& set = userFilter_.value();
    if (!set || !choice_.filterSelectedModel.value()) return;
    bindings_.networkActivity.accept(true);
    const auto weakSelf = weak_from_this();
    // The set is addressed by its present name and category. Renaming "A" to "B" sends name "A"
    // and newName "B", together with the values chosen now, so one request covers both the rename
    // and the new content.
    dp.filterService
        ->updateUserFilter(corvel::UpdateFilterParams{
            .name = set->name, .categoryId = set->categoryId, .newName = newName, .values = currentQuery()})
        .subscribe(
            [weakSelf](const UserProductFilter& updated) {
                const auto self = weakSelf.lock();
                if (!self) return;
                self->bindings_.networkActivity.accept(false);
                // Closes the pop-up and reports success first; the accept after it then reapplies
                // the updated set and starts a new filter request.
                self->bindings_.didEditFilterName.accept(rx::Unit{});
                self->userFilter_.accept(updated);
            },
            [weakSelf](const rx::Error& error) {
                if (const auto self = weakSelf.lock()) self->handleError(error);
            })
        .disposed(bag_);
}

void ProductFilterViewModel::apply() {
    // The query is stored before the request, so the result is opened with the filter that was
    // asked about even if the choice changes while waiting.
    internalFilter_ = currentQuery();
    isReset_ = false;
    requestCategories();
}

void ProductFilterViewModel::requestCategories() {
    bindings_.networkActivity.accept(true);
    const auto weakSelf = weak_from_this();
    dp.categoryService->categories(corvel::CategoriesListParams{.parentId = categoryId(), .filter = internalFilter_})
        .subscribe(
            [weakSelf](const corvel::GetObjectListResponse<corvel::ProductCategory>& answer) {
                const auto self = weakSelf.lock();
                if (!self) return;
                self->bindings_.networkActivity.accept(false);
                const Query applied = self->internalFilter_.value_or(Query{});
                // Three categories open the category list. One category with 12 products opens its
                // product list. No categories but 5 products opens the list of the current
                // category. One category with a count of 0, or with no count, ends in the alert.
                if (answer.items.size() >= 2) {
                    self->moduleOutput_.showFilteredCategories.accept(
                        {.categories = answer.items, .filter = applied, .productsCount = answer.productsCount});
                    return;
                }
                const auto category = answer.items.empty() ? self->category_.value()
                                                           : std::optional<corvel::ProductCategory>(answer.items.front());
                // Also guards the dereference below, as there may be neither a category in the
                // answer nor a current one.
                if (!category || answer.productsCount.value_or(0) < 1) {
                    self->bindings_.showAlert.accept(LocalizationService::localized("category_by_filters_not_found"));
                    return;
                }
                self->moduleOutput_.showProductList.accept({.category = *category, .filter = applied});
            },
            [weakSelf](const rx::Error& error) {
                const auto self = weakSelf.lock();
                if (!self) return;
                self->bindings_.networkActivity.accept(false);
                self->bindings_.error.accept(error);
                // The filter was not applied, so it is dropped; this extra step is why the branch
                // does not simply call handleError.
                self->internalFilter_.reset();
            })
        .disposed(bag_);
}

void ProductFilterViewModel::reset() {
    // Has to run first: clearing the map below recomputes the apply button from isReset_, and the
    // external filter it looks at is emptied a few lines later.
    if (const auto& external = externalFilter_.value(); external && !external->empty()) isReset_ = true;
    choice_.selectedFilter.accept(std::nullopt);
    choice_.filterSelectedModel.accept(std::nullopt);
    bindings_.filterTagCells.accept(std::vector<FilterTagCellModel>{});
    externalFilter_.accept(std::nullopt);
    clearUserSet();
    // Needed because the null map accepted above does not trigger a reload.
    loadFilters(std::nullopt, std::nullopt);
}

void ProductFilterViewModel::clearUserSet() {
    userFilter_.accept(std::nullopt);
    // An empty string, not null, since the screen ignores null names and would go on showing the
    // old one. The null accepted by userFilter_ does not run applyUserFilter, which skips it.
    bindings_.userSet.accept(std::string());
    bindings_.userSetHint.accept(LocalizationService::localized("filter_filterView_set_unselected_hint"));
}

void ProductFilterViewModel::applyUserFilter(const UserProductFilter& userFilter) {
    bindings_.userSetHint.accept(LocalizationService::localized("filter_filterView_set_selected_hint"));
    bindings_.userSet.accept(userFilter.name);
    // The old choice has to be gone before the answer arrives, because applyFilterModel takes a
    // set's values only while nothing is chosen. The external filter goes too, so that it cannot
    // return once the set's values are removed.
    choice_.selectedFilter.accept(std::nullopt);
    choice_.filterSelectedModel.accept(std::nullopt);
    bindings_.filterTagCells.accept(std::vector<FilterTagCellModel>{});
    externalFilter_.accept(std::nullopt);
    loadFilters(std::nullopt, userFilter);
    // Covers the first set saved in a category that had none, where the field was still hidden.
    if (!bindings_.isVisibleSelectSet.value()) bindings_.isVisibleSelectSet.accept(true);
}

void ProductFilterViewModel::followSavedSetChange(const SavedSetChange& change) {
    const auto& applied = userFilter_.value();
    // A change to a set other than the applied one is ignored. The comparison uses the name the
    // set had before the change, so a rename from "A" to "B" arrives with name "A" and a set
    // called "B".
    if (!applied || applied->name != change.name || applied->categoryId != change.categoryId) return;
    if (change.set) {
        // Reapplies the set through the userFilter_ subscription, so its new values replace the
        // current choice.
        userFilter_.accept(*change.set);
        return;
    }
    // Gone from the server: nothing is applied any more, so that a save cannot name it; the choice stays.
    clearUserSet();
    // The removed set may have been the last one, so the visibility of the field is worked out
    // again.
    loadUserFilterSets();
}

void ProductFilterViewModel::handleError(const rx::Error& error) {
    // The progress indicator is switched off before the error is published, so it is not still
    // running when the error is shown.
    bindings_.networkActivity.accept(false);
    bindings_.error.accept(error);
}
