/*
 * Connects the order history's view to its view model and turns each received list into block
 * views. The view is created on first use and shared by loading, binding and rendering. Once it
 * has loaded, the header is linked to the scroll view and the relays are bound; from then on every
 * list replaces the blocks on screen.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/OrderHistory/OrderHistoryViewController.h"

#include "App/AppLayers/Presentation/Modules/Main/Requests/OrderHistory/OrderHistoryView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HideBackButtonTitle.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/UIViewController/DisplayError.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "platform/core/Fatal.h"

std::shared_ptr<OrderHistoryViewController> OrderHistoryViewController::create() {
    return std::shared_ptr<OrderHistoryViewController>(new OrderHistoryViewController());
}

OrderHistoryViewController::~OrderHistoryViewController() {
    logRelease("OrderHistoryViewController");
}

const std::shared_ptr<OrderHistoryView>& OrderHistoryViewController::customView() {
    // Creating the view on demand lets loadView() and other callers ask in either order and still
    // get the same one.
    if (!customView_) customView_ = OrderHistoryView::create({0, 0, 320, 480});
    return customView_;
}

void OrderHistoryViewController::loadView() {
    setView(customView());
}

void OrderHistoryViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    if (!viewModel_) platform::fatal("OrderHistoryViewController has no view model");
    const auto& view = *customView();
    // The constraint is filled in by the view's setupViews(); this check makes the dereference
    // below valid.
    if (!view.headerTop()) platform::fatal("OrderHistoryView has no header top constraint");
    hideBackButtonTitle(*this);
    view.headerView()->setupBackButton(sharedAs<uikit::UIViewController>());
    view.headerView()->observeScroll(view.svContent(), *view.headerTop());
    // The history relay keeps its latest value, so a list fed before the view loaded is delivered
    // as soon as this subscribes.
    bindViewModel(viewModel_->bindings());
}

void OrderHistoryViewController::bindViewModel(const OrderHistoryViewModelProtocol::Bindings& bindings) {
    bindings.error.asObservable().bind(errorBinding(sharedAs<uikit::UIViewController>())).disposed(bag_);
    // compactMap() drops the initial empty optional. The weak capture avoids a cycle, since the
    // controller owns the bag that owns this subscription.
    bindings.history.asObservable()
        .compactMap()
        .subscribe([weakSelf = weakAs<OrderHistoryViewController>()](const std::vector<HistoryOrderItem::Item>& blocks) {
            if (const auto self = weakSelf.lock()) self->showHistory(blocks);
        })
        .disposed(bag_);
}

void OrderHistoryViewController::showHistory(const std::vector<HistoryOrderItem::Item>& blocks) {
    const auto& stack = customView()->stvContent();
    // Without this a second list would be appended below the first; with an empty list it leaves
    // the stack blank.
    removeAllSubviews(*stack);
    for (const auto& block : blocks) {
        const auto item = HistoryOrderItem::create();
        item->configure(block);
        stack->addArrangedSubview(item);
    }
}
