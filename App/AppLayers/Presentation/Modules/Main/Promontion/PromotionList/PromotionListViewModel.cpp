/*
 * Stands between the list screen and the paged source of promotions. Loading flags and errors pass
 * through unchanged, while each list is stored and also turned into row models in the same order.
 * That shared order lets a tapped row number pick the promotion sent to the flow. Everything is
 * connected during create(), which ends by asking for the first page.
 */
#include "App/AppLayers/Presentation/Modules/Main/Promontion/PromotionList/PromotionListViewModel.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Paging/PromotionPaginationDataSource.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "platform/rx/Binder.h"

using corvel::Promotion;

// Binding waits until a shared_ptr owns the object, because weak_from_this() gives an empty
// pointer inside the constructor.
std::shared_ptr<PromotionListViewModel> PromotionListViewModel::create(Dependencies dependencies) {
    std::shared_ptr<PromotionListViewModel> viewModel(new PromotionListViewModel(std::move(dependencies)));
    viewModel->bindCommands();
    viewModel->bindContract();
    return viewModel;
}

PromotionListViewModel::~PromotionListViewModel() {
    logRelease("PromotionListViewModel");
}

void PromotionListViewModel::bindCommands() {
    commands_.showPromotion.asObservable()
        .bind(rx::Binder<int>(weak_from_this(), [](PromotionListViewModel& self, int index) { self.showPromotion(index); }))
        .disposed(bag_);
    // The first page is requested without conditions; only the next-page command below goes
    // through a check.
    commands_.fetchFirstPage.asObservable().bind(dp.promotionDS->commands.fetchFirstPage).disposed(bag_);
    commands_.fetchNextPage.asObservable()
        .bind(rx::Binder<rx::Unit>(weak_from_this(),
                                   [](PromotionListViewModel& self, rx::Unit) { self.fetchNextPageIfPossible(); }))
        .disposed(bag_);
}

// The command and contract bindings are in place before setupBindings, which starts loading.
void PromotionListViewModel::bindContract() {
    commands_.changeContract.asObservable().bind(moduleOutput_.changeContract).disposed(bag_);
    dp.accountService->selectedContractRelay.asObservable().bind(bindings_.contract).disposed(bag_);
    setupBindings();
}

void PromotionListViewModel::setupBindings() {
    dp.promotionDS->newFetchCancelsPrevious = true;
    const auto& source = dp.promotionDS->bindings;
    source.isFetchingFirstPage.asObservable().bind(bindings_.startPageActivity).disposed(bag_);
    source.isFetchingMorePage.asObservable().bind(bindings_.morePageActivity).disposed(bag_);
    source.error.asObservable().bind(bindings_.error).disposed(bag_);
    source.items.asObservable().bind(promotions_).disposed(bag_);
    // The subscription lives in the view model's own bag, so a strong capture would make a cycle
    // and keep the object alive.
    promotions_.asObservable()
        .compactMap()
        .subscribe([weakSelf = weak_from_this()](const std::vector<Promotion>& promotions) {
            if (const auto self = weakSelf.lock()) self->makeCellModels(promotions);
        })
        .disposed(bag_);
    // Comes last so that even an immediate answer finds the flags, errors and rows already bound.
    dp.promotionDS->commands.fetchFirstPage.accept(rx::Unit{});
}

// Rebuilds the rows from the whole list, not just a new page, and keeps row i matched to promotion
// i. An empty list is published as empty rows.
void PromotionListViewModel::makeCellModels(const std::vector<Promotion>& promotions) {
    std::vector<PromotionCellModel> rows;
    rows.reserve(promotions.size());
    for (const auto& promotion : promotions) rows.push_back(PromotionCellModel::make(promotion));
    bindings_.promotionItems.accept(std::move(rows));
}

void PromotionListViewModel::fetchNextPageIfPossible() {
    const auto& source = dp.promotionDS->bindings;
    // Scrolling can ask many times at the end of the table, so a request is dropped while either
    // kind of page is loading or when no more pages remain.
    if (source.isFetchingFirstPage.value() || source.isFetchingMorePage.value() || !source.hasMorePages.value()) return;
    dp.promotionDS->commands.fetchNextPage.accept(rx::Unit{});
}

// With three promotions, index 2 opens the last one, while 3 or -1 sends nothing. Nothing is sent
// before the first list arrives either.
void PromotionListViewModel::showPromotion(int index) {
    const auto& promotions = promotions_.value();
    if (index < 0 || !promotions || std::size_t(index) >= promotions->size()) return;
    moduleOutput_.promotion.accept((*promotions)[std::size_t(index)]);
}
