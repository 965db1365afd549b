/*
 * Turns the categories, filter and count handed in by the flow into table rows and a header count,
 * and turns row taps back into module output. The three inputs are independent relays joined in
 * setupBindings(), so they may arrive in any order. Rows are rebuilt whenever a category list
 * arrives, while the filter is just stored and read at the moment of a tap.
 */
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategoriesWithFilter/SubCategoriesWithFilterViewModel.h"

#include "App/Common/Extensions/ReleaseLog.h"
#include "platform/rx/Binder.h"
#include "platform/rx/Observable.h"

using corvel::ProductCategory;

// Works in two steps because weak_from_this() yields an empty pointer until a shared_ptr owns the
// object; binding from the constructor would leave the handlers with nothing to lock.
std::shared_ptr<SubCategoriesWithFilterViewModel> SubCategoriesWithFilterViewModel::create(Dependencies dependencies,
                                                                                           ModuleInput moduleInput) {
    std::shared_ptr<SubCategoriesWithFilterViewModel> viewModel(
        new SubCategoriesWithFilterViewModel(std::move(dependencies), std::move(moduleInput)));
    viewModel->setupBindings();
    return viewModel;
}

SubCategoriesWithFilterViewModel::~SubCategoriesWithFilterViewModel() {
    logRelease("SubCategoriesWithFilterViewModel");
}

void SubCategoriesWithFilterViewModel::setupBindings() {
    // The handlers sit in bag_, which this object owns, so a strong capture would be a cycle that
    // keeps the view model alive.
    const auto weakSelf = weak_from_this();
    moduleInput_.filter.asObservable()
        .subscribe([weakSelf](const std::optional<std::vector<corvel::ProductFilterShort>>& filter) {
            if (const auto self = weakSelf.lock()) self->internalFilter_ = filter;
        })
        .disposed(bag_);
    // An absent count is dropped, so it never clears a number already published. The value is
    // wrapped again because the target relay holds an optional.
    moduleInput_.countProduct.asObservable().compactMap()
        .map([](std::int64_t count) { return std::optional(count); })
        .bind(bindings_.countProducts)
        .disposed(bag_);
    commands_.resetResult.asObservable().bind(moduleOutput_.finish).disposed(bag_);
    moduleInput_.categories.asObservable()
        .subscribe([weakSelf](const std::optional<std::vector<ProductCategory>>& categories) {
            const auto self = weakSelf.lock();
            // A missing list leaves the current rows alone, while an empty list is published and
            // clears them.
            if (self && categories) self->makeCells(*categories);
        })
        .disposed(bag_);
}

void SubCategoriesWithFilterViewModel::makeCells(const std::vector<ProductCategory>& categories) {
    std::vector<DisclosureCellModel> rows;
    rows.reserve(categories.size());
    for (const auto& category : categories)
        rows.emplace_back(DisclosureCellModel::Model{.id = category.id, .title = category.title},
                          rowTaps_(category.id, category));
    // Comes after the loop, when every listed category has asked for its tap, and before the rows
    // go out.
    rowTaps_.endRebuild();
    bindings_.categories.accept(std::move(rows));
}

void SubCategoriesWithFilterViewModel::bindRow(const rx::PublishRelay<rx::Unit>& tap,
                                               const rx::BehaviorRelay<ProductCategory>& category, rx::DisposeBag& bag) {
    // The category is read at the time of the tap, so a row whose category was updated under the
    // same id sends the newer value. The subscription goes into the bag passed in, not into bag_,
    // and ends with it.
    tap.asObservable()
        .withLatestFrom(category.asObservable())
        .bind(rx::Binder<ProductCategory>(weak_from_this(), [](SubCategoriesWithFilterViewModel& self,
                                                               const ProductCategory& tapped) { self.select(tapped); }))
        .disposed(bag);
}

void SubCategoriesWithFilterViewModel::select(const ProductCategory& category) {
    // The output takes a plain vector, so no filter is passed on as an empty one.
    moduleOutput_.products.accept({category, internalFilter_.value_or(std::vector<corvel::ProductFilterShort>{})});
}
