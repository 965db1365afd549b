#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"

class ProfileContractView;

// The contract choice's screen. The tab bar is hidden while it is on the stack; a failed load offers a retry.
class ProfileContractViewController final : public uikit::UIViewController {
public:
    static std::shared_ptr<ProfileContractViewController> create();
    ~ProfileContractViewController() override;

    const std::shared_ptr<ProfileContractViewModelProtocol>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<ProfileContractViewModelProtocol> viewModel) {
        viewModel_ = std::move(viewModel);
    }
    // Made on first use.
    const std::shared_ptr<ProfileContractView>& customView();

    void loadView() override;
    // Without a view model by now the program stops.
    void viewDidLoad() override;

protected:
    ProfileContractViewController();

private:
    void setupUI();
    void bindViewModel(const ProfileContractViewModelProtocol::Bindings& bindings);
    void bindCommands(const ProfileContractViewModelProtocol::Commands& commands);
    // The list could not load: the error with a retry.
    void offerRetry(const rx::Error& error);

    std::shared_ptr<ProfileContractViewModelProtocol> viewModel_;
    rx::DisposeBag bag_;
    std::shared_ptr<ProfileContractView> customView_;
};
