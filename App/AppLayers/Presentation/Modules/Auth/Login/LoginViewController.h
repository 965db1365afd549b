#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/Auth/Login/LoginViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"

class LoginView;

// The login screen: binds the form to its view model; while a sign-in runs, the log-in button's spinner locks
// the form.
class LoginViewController final : public uikit::UIViewController {
public:
    static std::shared_ptr<LoginViewController> create(std::shared_ptr<LoginViewModelProtocol> viewModel);
    ~LoginViewController() override;

    const std::shared_ptr<LoginViewModelProtocol>& viewModel() const { return viewModel_; }
    // Made on first use.
    const std::shared_ptr<LoginView>& customView();

    void loadView() override;
    void viewDidLoad() override;

protected:
    explicit LoginViewController(std::shared_ptr<LoginViewModelProtocol> viewModel)
        : viewModel_(std::move(viewModel)) {}

private:
    void bindViewModel(const LoginViewModelProtocol::Bindings& bindings);
    void bindCommands(const LoginViewModelProtocol::Commands& commands);
    void offerStartDataRetry(const rx::Error& error);

    std::shared_ptr<LoginViewModelProtocol> viewModel_;
    std::shared_ptr<LoginView> customView_;
    rx::DisposeBag bag_;
};
