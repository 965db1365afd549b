#pragma once

#include <map>
#include <memory>

#include "App/AppLayers/Domain/Services/CellModels/RxSectionModel.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/UserFilterList/UserFilterListViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"
#include "platform/uikit/lists/UITableView.h"

class UserFilterListView;

// The saved set list's controller. It keeps each row's last shown height as the row's estimate, so that rows
// rebuilt by a new mark keep their places.
class UserFilterListViewController final : public uikit::UIViewController, public uikit::UITableViewDelegate {
public:
    static std::shared_ptr<UserFilterListViewController> create();
    ~UserFilterListViewController() override;

    const std::shared_ptr<UserFilterListViewModelProtocol>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<UserFilterListViewModelProtocol> viewModel) { viewModel_ = std::move(viewModel); }
    // Made on first use.
    const std::shared_ptr<UserFilterListView>& customView();

    void loadView() override;
    // Without a view model by now the program stops.
    void viewDidLoad() override;

    void willDisplay(uikit::UITableView& tableView, uikit::UITableViewCell& cell, uikit::IndexPath indexPath) override;
    std::optional<uikit::CGFloat> estimatedHeightForRow(uikit::UITableView& tableView, uikit::IndexPath indexPath) override;

protected:
    UserFilterListViewController();

private:
    void setupViews();
    void bindViewModel(const UserFilterListViewModelProtocol::Bindings& bindings);
    void bindCommands(const UserFilterListViewModelProtocol::Commands& commands);

    std::shared_ptr<UserFilterListViewModelProtocol> viewModel_;
    rx::DisposeBag bag_;
    std::shared_ptr<UserFilterListView> customView_;
    std::shared_ptr<RxTableViewDataSource> rxDataSource_;
    std::map<uikit::IndexPath, uikit::CGFloat> heightDictionary_;
};
