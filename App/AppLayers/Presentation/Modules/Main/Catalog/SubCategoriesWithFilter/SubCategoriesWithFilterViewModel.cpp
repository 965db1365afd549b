#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategoriesWithFilter/SubCategoriesWithFilterViewModel.h"

#include "App/Common/Extensions/ReleaseLog.h"
#include "platform/rx/Binder.h"

using corvel::ProductCategory;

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
    const auto weakSelf = weak_from_this();
    moduleInput_.filter.asObservable()
        .subscribe([weakSelf](const std::optional<std::vector<corvel::ProductFilterShort>>& filter) {
            if (const auto self = weakSelf.lock()) self->internalFilter_ = filter;
        })
        .disposed(bag_);
    moduleInput_.countProduct.asObservable().compactMap()
        .map([](std::int64_t count) { return std::optional(count); })
        .bind(bindings_.countProducts)
        .disposed(bag_);
    commands_.resetResult.asObservable().bind(moduleOutput_.finish).disposed(bag_);
    moduleInput_.categories.asObservable()
        .subscribe([weakSelf](const std::optional<std::vector<ProductCategory>>& categories) {
            const auto self = weakSelf.lock();
            if (!self) return;
            self->subCategories_ = categories;
            if (categories) self->makeCells(*categories);
        })
        .disposed(bag_);
}

void SubCategoriesWithFilterViewModel::makeCells(const std::vector<ProductCategory>& categories) {
    rowsBag_ = rx::DisposeBag();
    const rx::Binder<int> select(weak_from_this(),
                                 [](SubCategoriesWithFilterViewModel& self, int position) { self.selectRow(position); });
    std::vector<DisclosureCellModel> rows;
    rows.reserve(categories.size());
    for (std::size_t i = 0; i < categories.size(); ++i) {
        rx::PublishRelay<rx::Unit> tap;
        tap.asObservable().map([i](rx::Unit) { return int(i); }).bind(select).disposed(rowsBag_);
        rows.emplace_back(DisclosureCellModel::Model{.id = categories[i].id, .title = categories[i].title}, tap);
    }
    bindings_.categories.accept(std::move(rows));
}

void SubCategoriesWithFilterViewModel::selectRow(int position) {
    if (!subCategories_ || position < 0 || std::size_t(position) >= subCategories_->size()) return;
    moduleOutput_.products.accept({(*subCategories_)[std::size_t(position)],
                                   internalFilter_.value_or(std::vector<corvel::ProductFilterShort>{})});
}
