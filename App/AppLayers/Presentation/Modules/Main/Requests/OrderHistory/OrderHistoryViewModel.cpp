/*
 * Converts the orders fed by the flow into the blocks the screen shows. Input passes from the
 * module's relay into a relay that remembers the latest list, then through apply() into the
 * history binding. Both steps are subscribed in create(), before the caller can feed anything.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/OrderHistory/OrderHistoryViewModel.h"

#include "App/Common/Extensions/ReleaseLog.h"

using corvel::HistoryOrder;

std::shared_ptr<OrderHistoryViewModel> OrderHistoryViewModel::create(
    rx::PublishRelay<std::vector<HistoryOrder>> history) {
    std::shared_ptr<OrderHistoryViewModel> viewModel(new OrderHistoryViewModel(std::move(history)));
    // Binding cannot move into the constructor: weak_from_this() is empty until a shared_ptr owns
    // the object.
    viewModel->bind();
    return viewModel;
}

OrderHistoryViewModel::~OrderHistoryViewModel() {
    logRelease("OrderHistoryViewModel");
}

void OrderHistoryViewModel::bind() {
    // The input relay does not replay, so its value is wrapped in an optional and stored in one
    // that does.
    moduleInput_.history.asObservable()
        .map([](const std::vector<HistoryOrder>& orders) { return std::optional<std::vector<HistoryOrder>>(orders); })
        .bind(historyOrder_)
        .disposed(bag_);
    historyOrder_.asObservable()
        .compactMap()
        .subscribe([weakSelf = weak_from_this()](const std::vector<HistoryOrder>& orders) {
            if (const auto self = weakSelf.lock()) self->apply(orders);
        })
        .disposed(bag_);
}

void OrderHistoryViewModel::apply(const std::vector<HistoryOrder>& orders) {
    std::vector<HistoryOrderItem::Item> blocks;
    blocks.reserve(orders.size());
    for (const auto& order : orders) {
        HistoryOrderItem::Item block{.number = order.numberOrder, .titleValues = {}};
        // Entries keep their order, and an order without entries still gives a block with just its
        // number.
        for (const auto& entry : order.history) block.titleValues.push_back({.title = entry.title, .value = entry.value});
        blocks.push_back(std::move(block));
    }
    bindings_.history.accept(std::move(blocks));
}
