/*
 * Turns a parent category into the rows of its children and sends taps on to the flow. A category
 * fed in is stored, its children are requested and the answer becomes rows; a list fed in directly
 * becomes rows without a request. The request lives in a bag of its own, so a new parent can drop
 * it while the lasting subscriptions stay in place.
 */
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategories/SubCategoriesViewModel.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "Halden/Gateways/CategoriesAPIGateway.h"
#include "platform/rx/Binder.h"
#include "platform/rx/Observable.h"

using corvel::ProductCategory;

std::shared_ptr<SubCategoriesViewModel> SubCategoriesViewModel::create(Dependencies dependencies) {
    std::shared_ptr<SubCategoriesViewModel> viewModel(new SubCategoriesViewModel(std::move(dependencies)));
    // Cannot move into the constructor: weak_from_this is empty until a shared_ptr owns the
    // object, and the callbacks would then never find it.
    viewModel->setupBindings();
    return viewModel;
}

SubCategoriesViewModel::~SubCategoriesViewModel() {
    logRelease("SubCategoriesViewModel");
}

void SubCategoriesViewModel::setupBindings() {
    const auto weakSelf = weak_from_this();
    moduleInput_.category.asObservable()
        .subscribe([weakSelf](const ProductCategory& category) {
            const auto self = weakSelf.lock();
            if (!self) return;
            // Stored before the request goes out, so the filter command already works while the
            // children load.
            self->category_ = category;
            self->fetchSubCategories(category);
            // Does not wait for the answer, so the title changes ahead of the rows.
            self->bindings_.title.accept(category.title);
        })
        .disposed(bag_);
    moduleInput_.categories.asObservable()
        .subscribe([weakSelf](const std::vector<ProductCategory>& children) {
            if (const auto self = weakSelf.lock()) self->makeRows(children);
        })
        .disposed(bag_);
    commands_.changeContract.asObservable().bind(moduleOutput_.contract).disposed(bag_);
    commands_.filter.asObservable()
        .subscribe([weakSelf](rx::Unit) {
            const auto self = weakSelf.lock();
            // A filter tap before the first parent has no category to send and is dropped.
            if (self && self->category_) self->moduleOutput_.filter.accept(*self->category_);
        })
        .disposed(bag_);
    commands_.search.asObservable().bind(moduleOutput_.search).disposed(bag_);
    dp.accountService->selectedContractRelay.asObservable().bind(bindings_.contract).disposed(bag_);
}

void SubCategoriesViewModel::fetchSubCategories(const ProductCategory& category) {
    // Replacing the bag disposes the previous request, so a late answer for the old parent cannot
    // overwrite the new rows.
    loadBag_ = rx::DisposeBag();
    // Raised after the old request is dropped. That request no longer reports its end, so the
    // indicator stays on until the new one finishes.
    bindings_.networkActivity.accept(true);
    const auto weakSelf = weak_from_this();
    dp.categoriesApi->categories(std::optional<std::string>(category.id))
        .subscribe(
            [weakSelf](const std::vector<ProductCategory>& children) {
                const auto self = weakSelf.lock();
                if (!self) return;
                self->bindings_.networkActivity.accept(false);
                self->makeRows(children);
            },
            [weakSelf](const rx::Error& error) {
                const auto self = weakSelf.lock();
                if (!self) return;
                // The failure path leaves the categories relay alone, so rows loaded earlier stay
                // beside the error.
                self->bindings_.networkActivity.accept(false);
                self->bindings_.error.accept(error);
            })
        .disposed(loadBag_);
}

void SubCategoriesViewModel::makeRows(const std::vector<ProductCategory>& children) {
    std::vector<DisclosureCellModel> rows;
    rows.reserve(children.size());
    for (const auto& child : children)
        rows.emplace_back(DisclosureCellModel::Model{.id = child.id, .title = child.title}, rowTaps_(child.id, child));
    // Closes the pass over the list, so taps are kept just for the categories in it. For an empty
    // list the loop is skipped and an empty vector is published, which differs from the initial
    // nullopt.
    rowTaps_.endRebuild();
    bindings_.categories.accept(std::move(rows));
}

void SubCategoriesViewModel::bindRow(const rx::PublishRelay<rx::Unit>& tap,
                                     const rx::BehaviorRelay<ProductCategory>& child, rx::DisposeBag& bag) {
    // The tap itself carries no value. Taking the latest child at that moment lets a row kept
    // through a reload send the refreshed category.
    tap.asObservable()
        .withLatestFrom(child.asObservable())
        .bind(rx::Binder<ProductCategory>(weak_from_this(),
                                          [](SubCategoriesViewModel& self, const ProductCategory& tapped) { self.select(tapped); }))
        .disposed(bag);
}

// A category with children opens a further level; one without opens its products.
void SubCategoriesViewModel::select(const ProductCategory& child) {
    if (child.hasChilds)
        moduleOutput_.category.accept(child);
    else
        moduleOutput_.products.accept(child);
}
