#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilter/RequestFilterViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"

class RequestFilterView;

// The request filter's screen. The tab bar is hidden while it is on the stack.
class RequestFilterViewController final : public uikit::UIViewController {
public:
    static std::shared_ptr<RequestFilterViewController> create();
    ~RequestFilterViewController() override;

    const std::shared_ptr<RequestFilterViewModelProtocol>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<RequestFilterViewModelProtocol> viewModel) { viewModel_ = std::move(viewModel); }
    // Made on first use.
    const std::shared_ptr<RequestFilterView>& customView();

    void loadView() override;
    // Without a view model by now the program stops.
    void viewDidLoad() override;

protected:
    RequestFilterViewController();

private:
    void bindViewModel(const RequestFilterViewModelProtocol::Bindings& bindings);
    void bindCommands(const RequestFilterViewModelProtocol::Commands& commands);

    std::shared_ptr<RequestFilterViewModelProtocol> viewModel_;
    rx::DisposeBag bag_;
    std::shared_ptr<RequestFilterView> customView_;
};
