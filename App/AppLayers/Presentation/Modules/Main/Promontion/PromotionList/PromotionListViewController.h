/*
 * Declares the screen that shows promotions and reports what the user does with them. Its owner
 * calls create(), sets a view model and then lets the view load, which is the moment when the two
 * are connected.
 */
#pragma once

#include <memory>
#include <optional>

#include "App/AppLayers/Domain/Services/CellModels/RxSectionModel.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/PromotionList/PromotionListViewModelProtocol.h"
#include "App/AppLayers/Presentation/UIKit/Lists/PagedList.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"
#include "platform/uikit/lists/UITableView.h"

// A forward declaration is enough, since the view is only held and returned by pointer here.
class PromotionListView;

// The promotion list screen; it is its table's delegate for row taps and the row-height estimates.
class PromotionListViewController final : public uikit::UIViewController, public uikit::UITableViewDelegate {
public:
    static std::shared_ptr<PromotionListViewController> create();
    ~PromotionListViewController() override;

    const std::shared_ptr<PromotionListViewModelProtocol>& viewModel() const { return viewModel_; }
    // Only stores the pointer. A model set after viewDidLoad would receive later commands sent
    // through viewModel_, while the existing bindings stay with the previous one.
    void setViewModel(std::shared_ptr<PromotionListViewModelProtocol> viewModel) { viewModel_ = std::move(viewModel); }
    // Made on first use.
    const std::shared_ptr<PromotionListView>& customView();
    const pagedList::RowHeightCache& heightDictionary() const { return heightDictionary_; }

    void loadView() override;
    // Without a view model by now the program stops.
    void viewDidLoad() override;

    void willDisplay(uikit::UITableView& tableView, uikit::UITableViewCell& cell, uikit::IndexPath indexPath) override;
    std::optional<uikit::CGFloat> estimatedHeightForRow(uikit::UITableView& tableView,
                                                        uikit::IndexPath indexPath) override;
    // Passes the row number to the view model, which decides whether there is a promotion to open.
    void didSelectRow(uikit::UITableView& tableView, uikit::IndexPath indexPath) override;

protected:
    PromotionListViewController();

private:
    void setupViews();
    void bindStartPageActivity();
    void bindMorePageActivity();
    // Called late, from the delayed task that bindMorePageActivity posts.
    void observeContentOffset();
    void fetchNextPageIfNeeded(uikit::CGFloat offsetY);
    void bindViewModel(const PromotionListViewModelProtocol::Bindings& bindings);
    void bindCommands(const PromotionListViewModelProtocol::Commands& commands);

    // Null until setViewModel; viewDidLoad insists on it.
    std::shared_ptr<PromotionListViewModelProtocol> viewModel_;
    rx::DisposeBag bag_;
    std::shared_ptr<PromotionListView> customView_;
    // Made in the constructor and tied to the table in bindViewModel.
    std::shared_ptr<RxTableViewDataSource> rxDataSource_;
    // Filled by willDisplay and read by estimatedHeightForRow.
    pagedList::RowHeightCache heightDictionary_;
};
