/*
 * Declares the screen that renders history blocks published by a view model it knows only through
 * its protocol. The view model is set from outside after creation, and the view is made lazily, so
 * the order is create, set the view model, then load.
 */
#pragma once

#include <memory>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Requests/OrderHistory/OrderHistoryViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"

class OrderHistoryView;

// The order history's screen; read only, left with the back button.
class OrderHistoryViewController final : public uikit::UIViewController {
public:
    static std::shared_ptr<OrderHistoryViewController> create();
    ~OrderHistoryViewController() override;

    const std::shared_ptr<OrderHistoryViewModelProtocol>& viewModel() const { return viewModel_; }
    // Call this before the view loads: binding happens once in viewDidLoad(), and a view model set
    // later would not be bound.
    void setViewModel(std::shared_ptr<OrderHistoryViewModelProtocol> viewModel) { viewModel_ = std::move(viewModel); }
    const std::shared_ptr<OrderHistoryView>& customView();

    void loadView() override;
    // Without a view model by now the program stops.
    void viewDidLoad() override;

protected:
    OrderHistoryViewController() = default;

private:
    void bindViewModel(const OrderHistoryViewModelProtocol::Bindings& bindings);
    void showHistory(const std::vector<HistoryOrderItem::Item>& blocks);

    std::shared_ptr<OrderHistoryViewModelProtocol> viewModel_;
    rx::DisposeBag bag_;
    // Null until customView() is first called, so go through that method even inside the class.
    std::shared_ptr<OrderHistoryView> customView_;
};
