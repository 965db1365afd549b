#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/Main/Profile/EmailEdit/EmailEditViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"

class EmailEditView;

// The e-mail change. The keyboard opens at once; while the request runs, the next button's spinner locks the form.
class EmailEditViewController final : public uikit::UIViewController {
public:
    static std::shared_ptr<EmailEditViewController> create();
    ~EmailEditViewController() override;

    const std::shared_ptr<EmailEditViewModelProtocol>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<EmailEditViewModelProtocol> viewModel) { viewModel_ = std::move(viewModel); }
    // Made on first use.
    const std::shared_ptr<EmailEditView>& customView();

    void loadView() override;
    // Without a view model by now the program stops.
    void viewDidLoad() override;

protected:
    EmailEditViewController();

private:
    void setupUI();
    void bindViewModel(const EmailEditViewModelProtocol::Bindings& bindings);
    void bindCommands(const EmailEditViewModelProtocol::Commands& commands);

    std::shared_ptr<EmailEditViewModelProtocol> viewModel_;
    rx::DisposeBag bag_;
    std::shared_ptr<EmailEditView> customView_;
};
