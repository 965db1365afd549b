#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/Main/Cart/Preorder/PreorderDeliveryTypeViewModelProtocol.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"

class PreorderDeliveryTypeView;

// The pre-order screen. The tab bar is hidden while it is on the stack; while a creation runs the whole screen
// ignores touches.
class PreorderDeliveryTypeViewController final : public uikit::UIViewController {
public:
    static std::shared_ptr<PreorderDeliveryTypeViewController> create();
    ~PreorderDeliveryTypeViewController() override;

    const std::shared_ptr<PreorderDeliveryTypeViewModelProtocol>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<PreorderDeliveryTypeViewModelProtocol> viewModel) {
        viewModel_ = std::move(viewModel);
    }
    const std::shared_ptr<PreorderDeliveryTypeView>& customView();

    void loadView() override;
    // Without a view model by now the program stops.
    void viewDidLoad() override;

protected:
    PreorderDeliveryTypeViewController();

private:
    void bindBindings(const PreorderDeliveryTypeViewModelProtocol::Bindings& bindings);
    void bindCommands(const PreorderDeliveryTypeViewModelProtocol::Commands& commands);
    void showSuccessAlert(const PreorderDeliveryTypeViewModelProtocol::OrderInfo& info);
    void handleSuccessAlertResult(VedraAlertController::ResultAction result);

    std::shared_ptr<PreorderDeliveryTypeViewModelProtocol> viewModel_;
    rx::DisposeBag bag_;
    std::shared_ptr<PreorderDeliveryTypeView> customView_;
};
