/*
 * Connects the catalogue view to its view model. Once the view is loaded, the controller prepares
 * the grid and header, subscribes the views to the view model's bindings and binds taps to its
 * commands. Items travel from the bindings through cell models into the grid's data source, and a
 * chosen cell's row travels back as selectItem. The subscriptions are held in bag_.
 */
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/CatalogViewController.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/CatalogView.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/UIKit/CatalogItemCell.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ListScreens.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SingleSection.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/UIViewController/DisplayError.h"
#include "platform/core/Fatal.h"
#include "platform/rx/Binder.h"
#include "platform/uikit/controls/Streams.h"

std::shared_ptr<CatalogViewController> CatalogViewController::create() {
    return std::shared_ptr<CatalogViewController>(new CatalogViewController());
}

CatalogViewController::CatalogViewController()
    : cvDataSource_(makeCollectionDataSource()) {}

CatalogViewController::~CatalogViewController() {
    logRelease("CatalogViewController");
}

// Builds the view on first use and returns the same one afterwards, so loadView and the binding
// code work on a single tree.
const std::shared_ptr<CatalogView>& CatalogViewController::customView() {
    if (!customView_) customView_ = CatalogView::create();
    return customView_;
}

void CatalogViewController::loadView() {
    setView(customView());
}

void CatalogViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    if (!viewModel_) platform::fatal("CatalogViewController has no view model");
    // Comes before the bindings so that the grid already has its data source if items arrive as
    // soon as they are subscribed to.
    setupUI();
    bindViewModel(viewModel_->bindings());
    bindCommands(viewModel_->commands());
}

void CatalogViewController::setupUI() {
    const auto& view = *customView();
    view.headerView()->setupBackButton(sharedAs<uikit::UIViewController>());
    view.headerView()->observeScroll(view.cvItems(), *view.headerTop());
    view.cvItems()->setDataSource(cvDataSource_);
    view.cvItems()->setDelegate(sharedAs<CatalogViewController>());
    setTitle(LocalizationService::localized("catalog_main_title"));
}

void CatalogViewController::bindViewModel(const CatalogViewModelProtocol::Bindings& bindings) {
    const auto self = sharedAs<CatalogViewController>();
    const auto& view = *customView();
    bindings.error.asObservable().bind(errorBinding(self)).disposed(bag_);
    // The binder holds the controller weakly; a strong reference stored in bag_ would form a cycle
    // and keep the screen alive.
    bindings.networkActivity.asObservable()
        .bind(rx::Binder<bool>(weakAs<CatalogViewController>(),
                               [](CatalogViewController& controller, bool active) { controller.showActivity(active); }))
        .disposed(bag_);
    // compactMap drops empty optionals, so the grid stays untouched until there is a list. An
    // empty list does pass and gives a section without cells. The grid is captured weakly, and an
    // update that arrives after it is gone is ignored.
    bindings.items.asObservable()
        .compactMap()
        .subscribe([dataSource = cvDataSource_, weakGrid = std::weak_ptr(view.cvItems())](
                       const std::vector<CatalogItemView::Model>& items) {
            const auto grid = weakGrid.lock();
            if (!grid) return;
            std::vector<std::shared_ptr<const BaseCellModel>> cells;
            cells.reserve(items.size());
            for (const auto& item : items) cells.push_back(std::make_shared<const CatalogItemCell>(item));
            dataSource->setSections(*grid, makeSingleSection(cells));
        })
        .disposed(bag_);
    bindings.contract.asObservable().bind(view.contractInfo()->contractBinder()).disposed(bag_);
    bindings.displayRetry.asObservable()
        .bind(rx::Binder<bool>(view.catalogRetryView(), [](uikit::UIView& retry, bool shown) { retry.setHidden(!shown); }))
        .disposed(bag_);
}

void CatalogViewController::bindCommands(const CatalogViewModelProtocol::Commands& commands) {
    const auto& view = *customView();
    uikit::tap(view.btnMenu()).bind(commands.tapMenu).disposed(bag_);
    uikit::tap(view.contractInfo()->btnAction()).bind(commands.changeContract).disposed(bag_);
    uikit::tap(view.catalogRetryView()->btnRetry()).bind(commands.retry).disposed(bag_);
    // The recogniser itself is of no use to the view model, so the event is reduced to a Unit.
    uikit::whenRecognized(uikit::tapGesture(view.tvSearch()))
        .map([](const auto&) { return rx::Unit{}; })
        .bind(commands.searchTap)
        .disposed(bag_);
}

void CatalogViewController::didSelectItem(uikit::UICollectionView&, uikit::IndexPath indexPath) {
    // The row alone is enough because the grid has a single section filled in item order: tapping
    // the third cell sends 2.
    if (viewModel_) viewModel_->commands().selectItem.accept(indexPath.row);
}

void CatalogViewController::showActivity(bool active) {
    const auto& view = *customView();
    // The controller is passed weakly, so the helper can hold on to it without prolonging its
    // life.
    showListActivity(*view.aivLoading(), view.cvItems(), active, weakAs<CatalogViewController>());
}
