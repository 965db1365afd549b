#pragma once

#include <memory>

#include "App/AppLayers/Domain/Services/CellModels/RxSectionModel.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestsList/RequestsListViewModelProtocol.h"
#include "App/AppLayers/Presentation/UIKit/Lists/PagedList.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"
#include "platform/uikit/lists/UITableView.h"

class RequestsListView;

// The root screen of the requests tab: renders the list's bindings and feeds its commands. The table fades its
// row changes, pages at its very end and reloads when pulled down.
class RequestsListViewController final : public uikit::UIViewController, public uikit::UITableViewDelegate {
public:
    static std::shared_ptr<RequestsListViewController> create();
    ~RequestsListViewController() override;

    const std::shared_ptr<RequestsListViewModelProtocol>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<RequestsListViewModelProtocol> viewModel) { viewModel_ = std::move(viewModel); }
    // Made on first use.
    const std::shared_ptr<RequestsListView>& customView();

    void loadView() override;
    // Without a view model by now the program stops.
    void viewDidLoad() override;

    void willDisplay(uikit::UITableView& tableView, uikit::UITableViewCell& cell, uikit::IndexPath indexPath) override;
    std::optional<uikit::CGFloat> estimatedHeightForRow(uikit::UITableView& tableView,
                                                        uikit::IndexPath indexPath) override;

protected:
    RequestsListViewController() = default;

private:
    void setupViews();
    void setupRefresh();
    void setupPaging();
    void bindViewModel(const RequestsListViewModelProtocol::Bindings& bindings);
    void bindCommands(const RequestsListViewModelProtocol::Commands& commands);
    void showFirstPageLoading(bool loading);
    void showMorePageLoading(bool loading);
    void showEmpty(bool empty);

    std::shared_ptr<RequestsListViewModelProtocol> viewModel_;
    rx::DisposeBag bag_;
    std::shared_ptr<RequestsListView> customView_;
    // The last height each row was shown at, the estimate when it comes back into view.
    pagedList::RowHeightCache heightDictionary_;
    std::shared_ptr<RxTableViewDataSource> rxDataSource_;
    // The last emptiness shown: the end of a load shows the table only when it has rows.
    bool showsEmpty_ = false;
};
