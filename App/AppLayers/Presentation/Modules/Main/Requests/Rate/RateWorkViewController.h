#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/Main/Requests/Rate/RateWorkViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"

class RateWorkView;

// The rating screen. The tab bar is hidden while it is on the stack.
class RateWorkViewController final : public uikit::UIViewController {
public:
    static std::shared_ptr<RateWorkViewController> create();
    ~RateWorkViewController() override;

    const std::shared_ptr<RateWorkViewModelProtocol>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<RateWorkViewModelProtocol> viewModel) { viewModel_ = std::move(viewModel); }
    const std::shared_ptr<RateWorkView>& customView();

    void loadView() override;
    // Without a view model by now the program stops.
    void viewDidLoad() override;

protected:
    RateWorkViewController();

private:
    void bindViewModel();
    void bindCommands();
    void showAlert(const std::string& message);

    std::shared_ptr<RateWorkViewModelProtocol> viewModel_;
    rx::DisposeBag bag_;
    std::shared_ptr<RateWorkView> customView_;
};
