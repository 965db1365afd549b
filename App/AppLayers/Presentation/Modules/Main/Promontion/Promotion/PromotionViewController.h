/*
 * Declares a screen that is used in a fixed order: create it, set its view model, then let its
 * view load. It shares ownership of the view model and knows it through the protocol alone.
 */
#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/Main/Promontion/Promotion/PromotionViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"

// Enough for a shared_ptr member; code that touches the view's members includes its header itself.
class PromotionView;

// A promotion's card screen.
class PromotionViewController final : public uikit::UIViewController {
public:
    static std::shared_ptr<PromotionViewController> create();
    ~PromotionViewController() override;

    const std::shared_ptr<PromotionViewModelProtocol>& viewModel() const { return viewModel_; }
    // Stores the pointer without binding, so a call after viewDidLoad() would leave the card on
    // the earlier view model's streams.
    void setViewModel(std::shared_ptr<PromotionViewModelProtocol> viewModel) { viewModel_ = std::move(viewModel); }
    // Made on first use.
    const std::shared_ptr<PromotionView>& customView();

    void loadView() override;
    // Without a view model by now the program stops.
    void viewDidLoad() override;

protected:
    PromotionViewController() = default;

private:
    void bindViewModel(const PromotionViewModelProtocol::Bindings& bindings);
    void bindCommands(const PromotionViewModelProtocol::Commands& commands);
    void showPromotion(const PromotionViewModelProtocol::PromotionVO& promotion);

    std::shared_ptr<PromotionViewModelProtocol> viewModel_;
    // Ends the subscriptions when the controller is destroyed.
    rx::DisposeBag bag_;
    std::shared_ptr<PromotionView> customView_;
};
