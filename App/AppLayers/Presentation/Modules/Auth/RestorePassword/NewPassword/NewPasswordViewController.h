#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/NewPassword/NewPasswordViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"

class NewPasswordView;

// The new password step. The tab bar is hidden while it is on the stack.
class NewPasswordViewController final : public uikit::UIViewController {
public:
    static std::shared_ptr<NewPasswordViewController> create();
    ~NewPasswordViewController() override;

    const std::shared_ptr<NewPasswordViewModelProtocol>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<NewPasswordViewModelProtocol> viewModel) { viewModel_ = std::move(viewModel); }
    // Made on first use.
    const std::shared_ptr<NewPasswordView>& customView();

    void loadView() override;
    // Without a view model by now the program stops.
    void viewDidLoad() override;

protected:
    NewPasswordViewController();

private:
    void setupUI();
    void bindViewModel(const NewPasswordViewModelProtocol::Bindings& bindings);
    void bindCommands(const NewPasswordViewModelProtocol::Commands& commands);

    std::shared_ptr<NewPasswordViewModelProtocol> viewModel_;
    rx::DisposeBag bag_;
    std::shared_ptr<NewPasswordView> customView_;
};
