/*
 * Loads the saved sets of a category, keeps one of them marked, and publishes the rows and the
 * apply button's state. Inputs and taps arrive through relays subscribed once at creation; a load
 * ends in a step that finds the mark again by name, and both that step and a tap on a row rebuild
 * the cells. The index serves the current list only, while the name carries the mark from one list
 * to the next. Applying or editing merely publishes the set, leaving navigation to the opener.
 */
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/UserFilterList/UserFilterListViewModel.h"

#include <algorithm>

#include "App/AppLayers/Domain/Services/Paging/UserFilterCompleteDataFetcher.h"
#include "App/Common/Extensions/ReleaseLog.h"

using corvel::UserProductFilter;

std::shared_ptr<UserFilterListViewModel> UserFilterListViewModel::create(Dependencies dependencies) {
    std::shared_ptr<UserFilterListViewModel> viewModel(new UserFilterListViewModel(std::move(dependencies)));
    // Subscribing needs weak_from_this, which works only once a shared pointer owns the object, so
    // it cannot happen in the constructor.
    viewModel->start();
    return viewModel;
}

UserFilterListViewModel::~UserFilterListViewModel() {
    logRelease("UserFilterListViewModel");
}

void UserFilterListViewModel::start() {
    const auto weakSelf = weak_from_this();
    moduleInput_.update.asObservable()
        .subscribe([weakSelf](const std::optional<rx::Unit>&) {
            const auto self = weakSelf.lock();
            if (!self) return;
            const auto categoryId = self->moduleInput_.categoryId.value();
            // The update relay replays its initial none on subscription, when the category is
            // still "", and this check keeps that from starting a load. Later updates reload the
            // current category.
            if (!categoryId.empty()) self->load(categoryId);
        })
        .disposed(bag_);
    // One load per new category; the update stream above only follows updates.
    moduleInput_.categoryId.asObservable()
        .skip(1)
        .subscribe([weakSelf](const std::string& categoryId) {
            if (const auto self = weakSelf.lock()) self->load(categoryId);
        })
        .disposed(bag_);
    moduleInput_.selectedFilterId.asObservable()
        .subscribe([weakSelf](const std::string& name) {
            const auto self = weakSelf.lock();
            // Once a list has been shown the mark belongs to the user, so a name arriving later is
            // ignored.
            if (self && !self->firstListShown_) self->markedName_ = name;
        })
        .disposed(bag_);
    // Only the remembered name changes here; the rows catch up at the next load. If "A" is marked
    // and renamed to "B", the next list is searched for "B".
    moduleInput_.setChanged.asObservable()
        .subscribe([weakSelf](const SavedSetChange& change) {
            const auto self = weakSelf.lock();
            if (!self || change.categoryId != self->moduleInput_.categoryId.value() || self->markedName_ != change.name) return;
            // The mark goes with a renamed set; a deleted one takes it along.
            self->markedName_ = change.set ? std::optional(change.set->name) : std::nullopt;
        })
        .disposed(bag_);
    commands_.apply.asObservable()
        .subscribe([weakSelf](const rx::Unit&) {
            if (const auto self = weakSelf.lock()) self->applySelected();
        })
        .disposed(bag_);
}

void UserFilterListViewModel::load(const std::string& categoryId) {
    bindings_.networkActivity.accept(true);
    dp.fitlersFetcher->categoryId = categoryId;
    const auto weakSelf = weak_from_this();
    // A newer load replaces this one: its answer is never shown.
    loadBag_ = rx::DisposeBag();
    dp.fitlersFetcher->fetchAll()
        .subscribe(
            [weakSelf](const std::vector<UserProductFilter>& filters) {
                const auto self = weakSelf.lock();
                if (!self) return;
                self->bindings_.networkActivity.accept(false);
                self->show(filters);
            },
            [weakSelf](const rx::Error& error) {
                const auto self = weakSelf.lock();
                if (!self) return;
                // A failed load leaves the shown sets and the mark as they were.
                self->bindings_.networkActivity.accept(false);
                self->bindings_.error.accept(error);
            })
        .disposed(loadBag_);
}

// With sets A and B, the name B gives index 1. An unknown name gives index 0 on the first list but
// no mark on later ones. If two sets share the name, the first is marked.
void UserFilterListViewModel::show(std::vector<UserProductFilter> filters) {
    const auto named = markedName_ ? std::find_if(filters.begin(), filters.end(),
                                                  [&](const UserProductFilter& set) { return set.name == *markedName_; })
                                   : filters.end();
    if (named != filters.end()) {
        selectedIndex_ = std::size_t(named - filters.begin());
    } else if (!firstListShown_ && !filters.empty()) {
        // Nothing in use, or the set in use is not among them: the first one is offered.
        selectedIndex_ = 0;
        markedName_ = filters.front().name;
    } else {
        // The name is kept, so the mark returns if a later list contains that set again.
        selectedIndex_.reset();
    }
    firstListShown_ = true;
    filters_ = std::move(filters);
    makeCells();
}

void UserFilterListViewModel::select(std::size_t index) {
    // Row relays outlive their rows, so an index can lie beyond a list that has since become
    // shorter.
    if (!filters_ || index >= filters_->size()) return;
    selectedIndex_ = index;
    markedName_ = (*filters_)[index].name;
    makeCells();
}

const UserFilterItemView::Output& UserFilterListViewModel::rowOutput(std::size_t index) {
    const auto weakSelf = weak_from_this();
    // Relays are only ever added: with one present, asking for index 2 creates rows 1 and 2.
    // Callbacks capture the row number rather than a reference, because growing the vector can
    // move its elements; for the same reason, the returned reference holds only until the next
    // growth.
    while (rowOutputs_.size() <= index) {
        const std::size_t row = rowOutputs_.size();
        rowOutputs_.emplace_back();
        rowOutputs_.back().select.asObservable()
            .subscribe([weakSelf, row](const rx::Unit&) {
                if (const auto self = weakSelf.lock()) self->select(row);
            })
            .disposed(bag_);
        rowOutputs_.back().edit.asObservable()
            .subscribe([weakSelf, row](const rx::Unit&) {
                const auto self = weakSelf.lock();
                // The set is looked up at the time of the tap, so a reused row opens whatever set
                // stands there now.
                if (self && self->filters_ && row < self->filters_->size())
                    self->moduleOutput_.changeFilter.accept((*self->filters_)[row]);
            })
            .disposed(bag_);
    }
    return rowOutputs_[index];
}

// Requires a loaded list. Moving the mark from row 0 to row 2 changes the content identity of
// those two rows alone.
void UserFilterListViewModel::makeCells() {
    std::vector<UserFilterCellModel> cells;
    const auto& filters = *filters_;
    cells.reserve(filters.size());
    for (std::size_t i = 0; i < filters.size(); ++i) {
        UserFilterCellModel cell(std::to_string(i), {.title = filters[i].name, .selected = selectedIndex_ == i});
        cell.output = rowOutput(i);
        cells.push_back(std::move(cell));
    }
    bindings_.filterCells.accept(std::move(cells));
    bindings_.btnApplyEnabled.accept(selectedIndex_.has_value());
}

void UserFilterListViewModel::applySelected() {
    // Without a list or a mark, nothing is published.
    if (!filters_ || !selectedIndex_ || *selectedIndex_ >= filters_->size()) return;
    moduleOutput_.selectedFilter.accept((*filters_)[*selectedIndex_]);
}
