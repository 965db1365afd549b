#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/Profile/ProfileRegion/ProfileRegionViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"

class ProfileRegionView;

// The region choice's screen. The tab bar is hidden while it is on the stack.
class ProfileRegionViewController final : public uikit::UIViewController {
public:
    static std::shared_ptr<ProfileRegionViewController> create();
    ~ProfileRegionViewController() override;

    const std::shared_ptr<ProfileRegionViewModelProtocol>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<ProfileRegionViewModelProtocol> viewModel) { viewModel_ = std::move(viewModel); }
    // Made on first use.
    const std::shared_ptr<ProfileRegionView>& customView();

    void loadView() override;
    // Without a view model by now the program stops.
    void viewDidLoad() override;

protected:
    ProfileRegionViewController();

private:
    void setupUI();
    void bindViewModel(const ProfileRegionViewModelProtocol::Bindings& bindings);
    void bindCommands(const ProfileRegionViewModelProtocol::Commands& commands);

    std::shared_ptr<ProfileRegionViewModelProtocol> viewModel_;
    rx::DisposeBag bag_;
    std::shared_ptr<ProfileRegionView> customView_;
};
