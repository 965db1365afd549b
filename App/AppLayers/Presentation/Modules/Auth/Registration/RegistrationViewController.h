#pragma once

#include <memory>
#include <string>

#include "App/AppLayers/Presentation/Modules/Auth/Registration/RegistrationViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"
#include "platform/uikit/text/UITextView.h"

class RegistrationView;

// The registration form. The agreement line's document links send their commands; other links found in it
// (a phone number, an address) do nothing.
class RegistrationViewController final : public uikit::UIViewController, public uikit::UITextViewDelegate {
public:
    static std::shared_ptr<RegistrationViewController> create();
    ~RegistrationViewController() override;

    const std::shared_ptr<RegistrationViewModelProtocol>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<RegistrationViewModelProtocol> viewModel) { viewModel_ = std::move(viewModel); }
    // Made on first use.
    const std::shared_ptr<RegistrationView>& customView();

    void loadView() override;
    // Without a view model by now the program stops.
    void viewDidLoad() override;

    bool textViewShouldInteractWithURL(uikit::UITextView& textView, const std::string& url, uikit::NSRange range,
                                       uikit::UITextItemInteraction interaction) override;

    // The agreement line from the text table, its document names linked: the personal-data agreement always,
    // the service terms and the privacy policy when they can be opened.
    static uikit::NSAttributedString makeAgreementText(bool documentsAvailable);

protected:
    RegistrationViewController() = default;

private:
    void setupUI();
    void bindViewModel(const RegistrationViewModelProtocol::Bindings& bindings);
    void bindCommands(const RegistrationViewModelProtocol::Commands& commands);

    std::shared_ptr<RegistrationViewModelProtocol> viewModel_;
    rx::DisposeBag bag_;
    std::shared_ptr<RegistrationView> customView_;
};
