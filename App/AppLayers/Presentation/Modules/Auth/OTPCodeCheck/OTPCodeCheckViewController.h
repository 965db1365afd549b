#pragma once

#include <memory>
#include <string>

#include "App/AppLayers/Presentation/Modules/Auth/OTPCodeCheck/OTPCodeCheckViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"

class OTPCodeCheckView;

// The code screen: the field asks for the keyboard on load; the success alert's button ends the step.
class OTPCodeCheckViewController final : public uikit::UIViewController {
public:
    static std::shared_ptr<OTPCodeCheckViewController> create();
    ~OTPCodeCheckViewController() override;

    const std::shared_ptr<OTPCodeCheckViewModelProtocol>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<OTPCodeCheckViewModelProtocol> viewModel) { viewModel_ = std::move(viewModel); }
    // Made on first use.
    const std::shared_ptr<OTPCodeCheckView>& customView();

    void loadView() override;
    // Without a view model by now the program stops.
    void viewDidLoad() override;

protected:
    OTPCodeCheckViewController() = default;

private:
    void setupUI();
    void bindViewModel(const OTPCodeCheckViewModelProtocol::Bindings& bindings);
    void bindCommands(const OTPCodeCheckViewModelProtocol::Commands& commands);
    void showAlert(const std::string& title, const std::string& message);

    std::shared_ptr<OTPCodeCheckViewModelProtocol> viewModel_;
    rx::DisposeBag bag_;
    std::shared_ptr<OTPCodeCheckView> customView_;
};
