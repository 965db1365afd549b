/*
 * Joins the filtered sub-categories view to its view model: rows, activity and errors come in
 * through the bindings, the product count becomes the header title, and a tap on the reset button
 * goes back as a command. Everything is bound once when the view loads, so the view model has to
 * be set before that. The controller is also the table's delegate and keeps the heights of rows
 * shown as later estimates.
 */
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategoriesWithFilter/SubCategoriesWithFilterViewController.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategoriesWithFilter/SubCategoriesWithFilterView.h"
#include "App/Common/Extensions/PluralForm.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/TextPlaceholders.h"
#include "App/Common/Extensions/UIViewController/DisplayError.h"
#include "platform/core/Fatal.h"
#include "platform/rx/Binder.h"
#include "platform/uikit/controls/Streams.h"

std::shared_ptr<SubCategoriesWithFilterViewController> SubCategoriesWithFilterViewController::create() {
    return std::shared_ptr<SubCategoriesWithFilterViewController>(new SubCategoriesWithFilterViewController());
}

// The data source is made before the view exists, so setupUI and the rows binding can both use the
// one object.
SubCategoriesWithFilterViewController::SubCategoriesWithFilterViewController()
    : rxDataSource_(makeTableDataSource()) {}

SubCategoriesWithFilterViewController::~SubCategoriesWithFilterViewController() {
    logRelease("SubCategoriesWithFilterViewController");
}

const std::shared_ptr<SubCategoriesWithFilterView>& SubCategoriesWithFilterViewController::customView() {
    // Created on first use, then shared by loadView and the setup and binding steps.
    if (!customView_) customView_ = SubCategoriesWithFilterView::create();
    return customView_;
}

void SubCategoriesWithFilterViewController::loadView() {
    setView(customView());
}

void SubCategoriesWithFilterViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    // The bindings and commands below are read through this pointer, so it is checked first.
    if (!viewModel_) platform::fatal("SubCategoriesWithFilterViewController has no view model");
    // Gives the table its data source before the rows binding can deliver a list the relay already
    // holds.
    setupUI();
    bindViewModel(viewModel_->bindings());
    bindCommands(viewModel_->commands().resetResult);
}

void SubCategoriesWithFilterViewController::setupUI() {
    const auto& view = *customView();
    view.headerView()->setupBackButton(sharedAs<uikit::UIViewController>());
    // Relies on the top constraint that the view stored while it was being built.
    view.headerView()->observeScroll(view.tvItems(), *view.headerTop());
    view.tvItems()->setDataSource(rxDataSource_);
    view.tvItems()->setDelegate(sharedAs<SubCategoriesWithFilterViewController>());
}

void SubCategoriesWithFilterViewController::bindViewModel(
    const SubCategoriesWithFilterViewModelProtocol::Bindings& bindings) {
    // Shared by the callbacks below, so that none of them keeps the controller alive through its
    // own bag.
    const auto weakSelf = weakAs<SubCategoriesWithFilterViewController>();
    bindings.error.asObservable().bind(errorBinding(sharedAs<uikit::UIViewController>())).disposed(bag_);
    bindings.networkActivity.asObservable()
        .bind(rx::Binder<bool>(weakSelf, [](SubCategoriesWithFilterViewController& self, bool active) {
            self.showActivity(active);
        }))
        .disposed(bag_);
    bindDisclosureRows(bindings.categories.asObservable(), customView()->tvItems(), rxDataSource_).disposed(bag_);
    // Nullopt is dropped, so the title waits for a first count. Zero is a real value and passes
    // through.
    bindings.countProducts.asObservable()
        .compactMap()
        .subscribe([weakSelf](std::int64_t count) {
            if (const auto self = weakSelf.lock()) self->showProductsCount(count);
        })
        .disposed(bag_);
}

void SubCategoriesWithFilterViewController::bindCommands(const rx::PublishRelay<rx::Unit>& resetResult) {
    // Listens to the control inside the header button, not to the button object itself.
    uikit::tap(customView()->btnHeaderReset()->btnAction()).bind(resetResult).disposed(bag_);
}

// Puts the number and its plural word together first, then inserts them into the localized title.
// A count of 5 gives "5 ", followed by the form that pluralForm picks for 5.
void SubCategoriesWithFilterViewController::showProductsCount(std::int64_t count) {
    const auto countText =
        std::to_string(count) + " " + pluralForm(LocalizationService::localized("cart_main_product_items_title"), count);
    customView()->headerView()->setTitle(HeaderViewTitle{
        replacingPlaceholders(LocalizationService::localized("filter_subcategoriesWithFilter_title"), countText)});
}

void SubCategoriesWithFilterViewController::willDisplay(uikit::UITableView&, uikit::UITableViewCell& cell,
                                                        uikit::IndexPath indexPath) {
    // Remembered by index path, so a height belongs to a position in the list and is replaced when
    // another cell appears there.
    heightDictionary_.remember(indexPath, cell.frame().height());
}

std::optional<uikit::CGFloat> SubCategoriesWithFilterViewController::estimatedHeightForRow(uikit::UITableView&,
                                                                                           uikit::IndexPath indexPath) {
    // Gives the table the height last remembered for this position, where there is one.
    return heightDictionary_.estimate(indexPath);
}

void SubCategoriesWithFilterViewController::showActivity(bool active) {
    const auto& view = *customView();
    // The indicator and the table are handled together, and the controller is passed weakly.
    showListActivity(*view.aivLoading(), view.tvItems(), active, weakAs<SubCategoriesWithFilterViewController>());
}
