#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilterList/RequestFilterListViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"

class RequestFilterListView;

// The applicant list's screen; it has no title of its own, its back button names the filter.
class RequestFilterListViewController final : public uikit::UIViewController {
public:
    static std::shared_ptr<RequestFilterListViewController> create();
    ~RequestFilterListViewController() override;

    const std::shared_ptr<RequestFilterListViewModelProtocol>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<RequestFilterListViewModelProtocol> viewModel) { viewModel_ = std::move(viewModel); }
    // Made on first use.
    const std::shared_ptr<RequestFilterListView>& customView();

    void loadView() override;
    // Without a view model by now the program stops.
    void viewDidLoad() override;

protected:
    RequestFilterListViewController();

private:
    void bindViewModel(const RequestFilterListViewModelProtocol::Bindings& bindings);
    void bindCommands(const RequestFilterListViewModelProtocol::Commands& commands);

    std::shared_ptr<RequestFilterListViewModelProtocol> viewModel_;
    rx::DisposeBag bag_;
    std::shared_ptr<RequestFilterListView> customView_;
};
