#pragma once

#include <memory>

#include "App/AppLayers/Domain/Services/CellModels/RxSectionModel.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/Cart/CartViewModelProtocol.h"
#include "platform/core/RunLoop.h"
#include "platform/rx/Binder.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"

class CartView;

// The cart tab's root screen. Keeps the tab's badge equal to the number of lines, 0.1 s after it changes.
class CartViewController final : public uikit::UIViewController {
public:
    static constexpr platform::Duration badgeDelay = std::chrono::milliseconds(100);
    static constexpr double contentFadeDuration = 0.3;

    static std::shared_ptr<CartViewController> create();
    ~CartViewController() override;

    const std::shared_ptr<CartViewModelProtocol>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<CartViewModelProtocol> viewModel) { viewModel_ = std::move(viewModel); }
    const std::shared_ptr<CartView>& customView();

    void loadView() override;
    // Without a view model by now the program stops.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

protected:
    CartViewController();

private:
    void setupUI();
    void bindViewModel(const CartViewModelProtocol::Bindings& bindings);
    void bindCommands(const CartViewModelProtocol::Commands& commands);
    // The list while the cart has lines, and before any cart has been shown (so that a failed first load can
    // be pulled again); the empty state once a cart without lines has been shown.
    void showCartContent(bool exists, bool loaded);
    void setTotalHidden(bool hidden);
    void scheduleBadgeUpdate(int count);
    void updateTabBadge(int count);

    std::shared_ptr<CartViewModelProtocol> viewModel_;
    rx::DisposeBag bag_;
    std::shared_ptr<CartView> customView_;
    std::shared_ptr<RxTableViewDataSource> rxDataSource_;
    platform::TimerHandle badgeTimer_;
};
