/*
 * Declares a screen that is created empty, is given its view model from outside, and wires the two
 * together a single time when its view loads.
 */
#pragma once

#include <memory>

#include "App/AppLayers/Domain/Services/CellModels/RxSectionModel.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Feedback/FeedbackViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"

class FeedbackView;

// The feedback form's screen.
class FeedbackViewController final : public uikit::UIViewController {
public:
    static std::shared_ptr<FeedbackViewController> create();
    ~FeedbackViewController() override;

    const std::shared_ptr<FeedbackViewModelProtocol>& viewModel() const { return viewModel_; }
    // Call this before the view loads. It only stores the pointer, so a view model set later would
    // not be connected to the form.
    void setViewModel(std::shared_ptr<FeedbackViewModelProtocol> viewModel) { viewModel_ = std::move(viewModel); }
    // Made on first use.
    const std::shared_ptr<FeedbackView>& customView();

    void loadView() override;
    // Without a view model by now the program stops.
    void viewDidLoad() override;

protected:
    FeedbackViewController() = default;

private:
    void bindViewModel(const FeedbackViewModelProtocol::Bindings& bindings);
    void bindCommands(const FeedbackViewModelProtocol::Commands& commands);
    void showContent(FeedbackViewModelProtocol::TypeCommunication type);
    void showAlert(const std::string& text);

    std::shared_ptr<FeedbackViewModelProtocol> viewModel_;
    // Holds the subscriptions made by both bind methods, so they end together with the controller.
    rx::DisposeBag bag_;
    std::shared_ptr<FeedbackView> customView_;
    // Created in bindViewModel, where it is bound to the office table.
    std::shared_ptr<RxTableViewDataSource> rxDataSource_;
};
