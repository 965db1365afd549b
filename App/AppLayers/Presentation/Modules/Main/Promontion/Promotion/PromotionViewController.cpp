/*
 * Connects the card's view with its view model in both directions. Once the view has loaded, the
 * view model's streams fill the banner, the texts, the pictures and the title, while taps on the
 * two buttons go back as commands. The subscriptions sit in the controller's bag and end with it.
 * The view model has to be set before the view loads, because the binding happens once, in
 * viewDidLoad().
 */
#include "App/AppLayers/Presentation/Modules/Main/Promontion/Promotion/PromotionViewController.h"

#include "App/AppLayers/Presentation/Modules/Main/Promontion/Promotion/PromotionView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HideBackButtonTitle.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/UIViewController/ActivityOverlay.h"
#include "App/Common/Extensions/UIViewController/DisplayError.h"
#include "App/Resources/R.h"
#include "platform/core/Fatal.h"
#include "platform/rx/Binder.h"
#include "platform/uikit/controls/Streams.h"

using PromotionVO = PromotionViewModelProtocol::PromotionVO;

std::shared_ptr<PromotionViewController> PromotionViewController::create() {
    return std::shared_ptr<PromotionViewController>(new PromotionViewController());
}

PromotionViewController::~PromotionViewController() {
    logRelease("PromotionViewController");
}

const std::shared_ptr<PromotionView>& PromotionViewController::customView() {
    // loadView() and the binding code both come through here, so they work on one and the same
    // view whichever asks first.
    if (!customView_) customView_ = PromotionView::create();
    return customView_;
}

void PromotionViewController::loadView() {
    setView(customView());
}

void PromotionViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    // Stops here with a clear message, since the binding below dereferences the pointer.
    if (!viewModel_) platform::fatal("PromotionViewController has no view model");
    hideBackButtonTitle(*this);
    const auto& view = *customView();
    view.headerView()->setupBackButton(sharedAs<uikit::UIViewController>());
    // Dereferencing an empty optional is undefined behaviour, so the constraint is checked before
    // it is handed on.
    if (!view.headerTop()) platform::fatal("PromotionView has no header top constraint");
    view.headerView()->observeScroll(view.svContainer(), *view.headerTop());
    // The promotion and the contract come from behaviour relays, which replay their latest value:
    // what was set before the view loaded still reaches the card.
    bindViewModel(viewModel_->bindings());
    bindCommands(viewModel_->commands());
}

void PromotionViewController::bindViewModel(const PromotionViewModelProtocol::Bindings& bindings) {
    const auto self = sharedAs<uikit::UIViewController>();
    bindings.error.asObservable().bind(errorBinding(self)).disposed(bag_);
    bindings.networkActivity.asObservable().bind(networkActivityBinding(self)).disposed(bag_);
    bindings.contract.asObservable().bind(customView()->contractView()->contractBinder()).disposed(bag_);
    bindings.promotionModel.asObservable()
        .compactMap()
        .bind(rx::Binder<PromotionVO>(sharedAs<PromotionViewController>(),
                                      [](PromotionViewController& controller, const PromotionVO& promotion) {
                                          controller.showPromotion(promotion);
                                          controller.setTitle(promotion.title);
                                      }))
        .disposed(bag_);
}

void PromotionViewController::bindCommands(const PromotionViewModelProtocol::Commands& commands) {
    uikit::tap(customView()->contractView()->btnAction()).bind(commands.changeContract).disposed(bag_);
    // The tap carries no promotion; the view model adds the one being shown.
    uikit::tap(customView()->btnCatalog()).bind(commands.showCatalog).disposed(bag_);
}

// Runs again for a later promotion, so it sets both texts and the pictures anew. A missing
// description arrives as an empty string and clears the previous text.
void PromotionViewController::showPromotion(const PromotionVO& promotion) {
    const auto& view = *customView();
    view.lblTitle()->setText(promotion.title);
    view.lblDescription()->setText(promotion.description);
    const auto& pager = view.pvPromoImages();
    pager->setItems(promotion.images);
    pager->setPlaceholder(R::image::promotion_placeholder().image());
    pager->setOption(ImageViewerOptions{.contentMode = uikit::UIViewContentMode::scaleAspectFit,
                                        .cornerRadius = 10,
                                        .heightImage = 168,
                                        .widthImage = 327});
    // Comes last, so that the pages are built from the items, placeholder and options just set.
    // With no items, one placeholder page is shown.
    pager->reloadPages();
}
