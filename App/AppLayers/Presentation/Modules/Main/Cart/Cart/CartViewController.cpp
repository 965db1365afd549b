/*
 * Connects the cart view to its view model in both directions. Once the view has loaded, the
 * bindings drive the list, the total, the empty state, the contract strip, the activity and the
 * errors, while taps and the pull to refresh go back as commands. The subscriptions live in bag_,
 * and the binders written here that change the controller hold it weakly. The tab badge takes a
 * separate path, through a timer restarted by each new count.
 */
#include "App/AppLayers/Presentation/Modules/Main/Cart/Cart/CartViewController.h"

#include <tuple>

#include "App/AppLayers/Domain/Services/CellModels/RxDataSource.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/Cart/CartView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HideBackButtonTitle.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/UIViewController/ActivityOverlay.h"
#include "App/Common/Extensions/UIViewController/DisplayError.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/core/Fatal.h"
#include "platform/rx/Observable.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/controls/Binders.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/controls/UIRefreshControl.h"

using Rows = std::vector<std::shared_ptr<const BaseCellModel>>;

std::shared_ptr<CartViewController> CartViewController::create() {
    // The constructor is protected, which make_shared could not reach.
    return std::shared_ptr<CartViewController>(new CartViewController());
}

CartViewController::CartViewController()
    : rxDataSource_(std::make_shared<RxTableViewDataSource>(
          RxDataSource::fadeAnimation(),
          [](RxTableViewDataSource&, uikit::UITableView& tableView, uikit::IndexPath indexPath, const RxCellModel& item) {
              return RxDataSource::dequeueTableCell(tableView, indexPath, *item.model);
          })) {}

CartViewController::~CartViewController() {
    // Drops a badge update that is still waiting.
    badgeTimer_.cancel();
    logRelease("CartViewController");
}

const std::shared_ptr<CartView>& CartViewController::customView() {
    // Created on first use and then kept, so loadView and the later setup work on the same view.
    if (!customView_) customView_ = CartView::create();
    return customView_;
}

void CartViewController::loadView() { setView(customView()); }

void CartViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    if (!viewModel_) platform::fatal("CartViewController has no view model");
    // Must precede bindCommands, which listens to the refresh control installed here.
    setupUI();
    bindViewModel(viewModel_->bindings());
    bindCommands(viewModel_->commands());
}

void CartViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    // Sent at each appearance; the view model decides whether anything has to be loaded again.
    if (viewModel_) viewModel_->commands().viewWillAppear.accept(rx::Unit{});
}

void CartViewController::setupUI() {
    hideBackButtonTitle(*this);
    const auto& view = *customView();
    view.headerView()->setupBackButton(sharedAs<uikit::UIViewController>());
    if (!view.headerTop()) platform::fatal("CartView has no header top constraint");
    // The constraint exists by now because CartView stores it while laying itself out.
    view.headerView()->observeScroll(view.tvProductItems(), *view.headerTop());
    view.tvProductItems()->setRefreshControl(uikit::UIRefreshControl::create());
    setTitle(LocalizationService::localized("cart_main_title"));
}

void CartViewController::bindViewModel(const CartViewModelProtocol::Bindings& bindings) {
    const auto self = sharedAs<uikit::UIViewController>();
    const auto weakSelf = weakAs<CartViewController>();
    const auto& view = *customView();
    bindings.error.asObservable().bind(errorBinding(self)).disposed(bag_);
    bindings.isEnabledCreateRequest.asObservable().bind(view.btnCreateRequest()->enabledAlphaBinder()).disposed(bag_);
    bindings.countProducts.asObservable()
        .bind(rx::Binder<int>(weakSelf, [](CartViewController& controller, int count) {
            controller.scheduleBadgeUpdate(count);
        }))
        .disposed(bag_);
    bindings.networkActivity.asObservable().bind(networkActivityBinding(self)).disposed(bag_);
    // The end of activity also ends the pull, whichever call it belonged to and whether that call
    // succeeded or failed.
    bindings.networkActivity.asObservable()
        .filter([](bool active) { return !active; })
        .bind(rx::Binder<bool>(view.tvProductItems(), [](uikit::UITableView& table, bool) {
            if (const auto refresh = table.refreshControl()) refresh->endRefreshing();
        }))
        .disposed(bag_);
    bindings.totalAmount.asObservable().bind(uikit::textBinding(view.lblTotalAmount())).disposed(bag_);
    // A second subscription to the same value: the first sets the label's text, this one hides the
    // whole row when there is no total.
    bindings.totalAmount.asObservable()
        .bind(rx::Binder<std::optional<std::string>>(
            weakSelf, [](CartViewController& controller, const std::optional<std::string>& total) {
                controller.setTotalHidden(!total);
            }))
        .disposed(bag_);
    // Both values are needed, since "no lines" alone can't tell an empty cart from one that has
    // not arrived yet.
    rx::combineLatest(bindings.isExistProductItems.asObservable(), bindings.isCartLoaded.asObservable())
        .bind(rx::Binder<std::tuple<bool, bool>>(weakSelf, [](CartViewController& controller,
                                                             const std::tuple<bool, bool>& state) {
            controller.showCartContent(std::get<0>(state), std::get<1>(state));
        }))
        .disposed(bag_);
    const auto table = view.tvProductItems();
    table->setDataSource(rxDataSource_);
    bindings.productItems.asObservable()
        .compactMap()
        .bind(rx::Binder<Rows>(table, [dataSource = rxDataSource_](uikit::UITableView& tableView, const Rows& rows) {
            std::vector<RxCellModel> items;
            items.reserve(rows.size());
            for (const auto& row : rows) items.push_back(RxCellModel{row});
            // One section with the constant identity "1" holds all rows, so successive lists
            // differ only in their rows.
            dataSource->setSections(tableView, {RxSectionModel{.items = std::move(items), .title = "", .identity = "1"}});
        }))
        .disposed(bag_);
    bindings.contract.asObservable().bind(view.contractInfo()->contractBinder()).disposed(bag_);
}

void CartViewController::bindCommands(const CartViewModelProtocol::Commands& commands) {
    const auto& view = *customView();
    uikit::tap(view.btnCreateRequest()).bind(commands.tapCreateRequest).disposed(bag_);
    uikit::tap(view.cartEmpty()->btnCatalog()).bind(commands.tapOpenCatalog).disposed(bag_);
    uikit::tap(view.contractInfo()->btnAction()).bind(commands.changeContract).disposed(bag_);
    uikit::controlEvent(view.tvProductItems()->refreshControl(), uikit::UIControl::Event::valueChanged)
        .bind(commands.refresh)
        .disposed(bag_);
}

void CartViewController::showCartContent(bool exists, bool loaded) {
    const auto& view = *customView();
    // Not loaded and no lines: the list shows without the bottom block. Loaded and no lines: only
    // the empty state. With lines: the list and the block.
    const bool empty = loaded && !exists;
    // The closure captures locals by reference, which relies on animate running it before it
    // returns.
    uikit::UIView::animate(contentFadeDuration, [&] {
        view.cartEmpty()->setAlpha(empty ? 1 : 0);
        view.tvProductItems()->setAlpha(empty ? 0 : 1);
        view.stvCartItemsView()->setAlpha(exists ? 1 : 0);
    });
    // Set outside the animation, so touches switch over at once and a view that is still fading
    // out no longer takes them.
    view.cartEmpty()->setUserInteractionEnabled(empty);
    view.tvProductItems()->setUserInteractionEnabled(!empty);
    view.stvCartItemsView()->setUserInteractionEnabled(exists);
}

// Hides the wrapper, which the stack then leaves out of its layout together with the gap after it.
void CartViewController::setTotalHidden(bool hidden) { customView()->totalContainer()->setHidden(hidden); }

void CartViewController::scheduleBadgeUpdate(int count) {
    // Only the last count of a quick series reaches the badge: 3 followed by 2 within 100 ms shows
    // just 2.
    badgeTimer_.cancel();
    // The timer holds the controller weakly, so a waiting update doesn't keep a closed screen
    // alive.
    badgeTimer_ = platform::RunLoop::main().postAfter(badgeDelay, [weakSelf = weakAs<CartViewController>(), count] {
        if (const auto self = weakSelf.lock()) self->updateTabBadge(count);
    });
}

void CartViewController::updateTabBadge(int count) {
    const auto navigation = navigationController();
    // The badge belongs to the navigation controller's tab item, so outside a navigation
    // controller there is nothing to update.
    if (!navigation) return;
    auto& item = navigation->tabBarItem();
    // Zero removes the badge instead of showing "0".
    item.badgeValue = count >= 1 ? std::optional<std::string>(std::to_string(count)) : std::nullopt;
    item.badgeColor = UIConfig::shared().colors.blue.blue_004391;
}
