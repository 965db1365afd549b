#pragma once

#include <memory>
#include <optional>

#include "App/AppLayers/Presentation/Modules/Launch/LaunchViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"

class LaunchView;

// The first screen of every start: the brand artwork under the activity overlay while the start-up data loads,
// and an alert offering a retry when it fails.
class LaunchViewController final : public uikit::UIViewController {
public:
    static std::shared_ptr<LaunchViewController> create(std::shared_ptr<LaunchViewModelProtocol> viewModel);
    ~LaunchViewController() override;

    const std::shared_ptr<LaunchViewModelProtocol>& viewModel() const { return viewModel_; }
    // Made on first use.
    const std::shared_ptr<LaunchView>& customView();

    void loadView() override;
    void viewDidLoad() override;

protected:
    explicit LaunchViewController(std::shared_ptr<LaunchViewModelProtocol> viewModel)
        : viewModel_(std::move(viewModel)) {}

private:
    void bindViewModel(const LaunchViewModelProtocol::Bindings& bindings);
    void showLoadError(const rx::Error& error);
    // A customer who cancelled the alert would be left on a screen that does nothing: coming back to the app
    // offers the retry again.
    void offerRetryOnReturn();

    std::shared_ptr<LaunchViewModelProtocol> viewModel_;
    std::shared_ptr<LaunchView> customView_;
    // The failure whose alert was cancelled, offered again on the app's return to the foreground.
    std::optional<rx::Error> cancelledError_;
    rx::DisposeBag bag_;
};
