#pragma once

#include <memory>
#include <optional>

#include "App/AppLayers/Domain/Services/CellModels/RxSectionModel.h"
#include "App/AppLayers/Presentation/Modules/Main/Transactions/TransactionList/TransactionListViewModelProtocol.h"
#include "App/AppLayers/Presentation/UIKit/Lists/PagedList.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"
#include "platform/uikit/lists/UITableView.h"

class TransactionListView;

// The payments list screen. The full-screen spinner serves the first load only; later loads show the refresh
// control (pull to refresh) or nothing (a new sort empties the table at once).
class TransactionListViewController final : public uikit::UIViewController, public uikit::UITableViewDelegate {
public:
    static std::shared_ptr<TransactionListViewController> create();
    ~TransactionListViewController() override;

    const std::shared_ptr<TransactionListViewModelProtocol>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<TransactionListViewModelProtocol> viewModel) {
        viewModel_ = std::move(viewModel);
    }
    // Made on first use.
    const std::shared_ptr<TransactionListView>& customView();
    const pagedList::RowHeightCache& heightDictionary() const { return heightDictionary_; }

    void loadView() override;
    // Without a view model by now the program stops.
    void viewDidLoad() override;

    void willDisplay(uikit::UITableView& tableView, uikit::UITableViewCell& cell, uikit::IndexPath indexPath) override;
    std::optional<uikit::CGFloat> estimatedHeightForRow(uikit::UITableView& tableView,
                                                        uikit::IndexPath indexPath) override;

protected:
    TransactionListViewController();

private:
    void setupViews();
    void bindStartPageActivity();
    void showStartPageActivity(bool isLoading);
    void bindMorePageActivity();
    void observeContentOffset();
    void fetchNextPageIfNeeded(uikit::CGFloat offsetY);
    void bindViewModel(const TransactionListViewModelProtocol::Bindings& bindings);
    void bindCommands(const TransactionListViewModelProtocol::Commands& commands);

    std::shared_ptr<TransactionListViewModelProtocol> viewModel_;
    rx::DisposeBag bag_;
    // Holds only the full-screen spinner's subscription, which ends with the first load.
    std::optional<rx::DisposeBag> startPageActivityBag_{std::in_place};
    std::shared_ptr<TransactionListView> customView_;
    pagedList::RowHeightCache heightDictionary_;
    std::shared_ptr<RxTableViewDataSource> rxDataSource_;
};
