#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/PhoneInput/PhoneInputViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"

class PhoneInputView;

// The phone step. While the restore request runs, the send button's spinner locks the field and the button; the
// header stays usable.
class PhoneInputViewController final : public uikit::UIViewController {
public:
    static std::shared_ptr<PhoneInputViewController> create();
    ~PhoneInputViewController() override;

    const std::shared_ptr<PhoneInputViewModelProtocol>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<PhoneInputViewModelProtocol> viewModel) { viewModel_ = std::move(viewModel); }
    // Made on first use.
    const std::shared_ptr<PhoneInputView>& customView();

    void loadView() override;
    // Without a view model by now the program stops.
    void viewDidLoad() override;

protected:
    PhoneInputViewController() = default;

private:
    void setupUI();
    void bindViewModel(const PhoneInputViewModelProtocol::Bindings& bindings);
    void bindCommands(const PhoneInputViewModelProtocol::Commands& commands);

    std::shared_ptr<PhoneInputViewModelProtocol> viewModel_;
    rx::DisposeBag bag_;
    std::shared_ptr<PhoneInputView> customView_;
};
