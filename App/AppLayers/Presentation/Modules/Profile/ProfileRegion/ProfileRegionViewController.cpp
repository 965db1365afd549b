/*
 * Connects the region choice's view to its view model and holds no choice of its own. Once the
 * view has loaded, the view model's bindings flow into the list, header and apply button, while
 * row taps and the apply tap flow back as commands. The view model must be set before loading, and
 * the bag ends the subscriptions together with the controller.
 */
#include "App/AppLayers/Presentation/Modules/Profile/ProfileRegion/ProfileRegionViewController.h"

#include "App/AppLayers/Presentation/Modules/Profile/ProfileRegion/ProfileRegionView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HideBackButtonTitle.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/UIViewController/ActivityOverlay.h"
#include "App/Common/Extensions/UIViewController/DisplayError.h"
#include "platform/core/Fatal.h"
#include "platform/uikit/controls/Streams.h"

std::shared_ptr<ProfileRegionViewController> ProfileRegionViewController::create() {
    return std::shared_ptr<ProfileRegionViewController>(new ProfileRegionViewController());
}

ProfileRegionViewController::ProfileRegionViewController() {
    // Set on construction because UIKit reads it at the moment of the push.
    setHidesBottomBarWhenPushed(true);
}

ProfileRegionViewController::~ProfileRegionViewController() {
    logRelease("ProfileRegionViewController");
}

const std::shared_ptr<ProfileRegionView>& ProfileRegionViewController::customView() {
    if (!customView_) customView_ = ProfileRegionView::create();
    return customView_;
}

void ProfileRegionViewController::loadView() {
    setView(customView());
}

void ProfileRegionViewController::viewDidLoad() {
    UIViewController::viewDidLoad();
    // Checked before the bindings below dereference the pointer.
    if (!viewModel_) platform::fatal("ProfileRegionViewController has no view model");
    setupUI();
    // The relays with a current value replay it here, so texts, rows and button state are filled
    // in at once.
    bindViewModel(viewModel_->bindings());
    bindCommands(viewModel_->commands());
}

void ProfileRegionViewController::setupUI() {
    hideBackButtonTitle(*this);
    customView()->setupFor(sharedAs<uikit::UIViewController>());
}

void ProfileRegionViewController::bindViewModel(const ProfileRegionViewModelProtocol::Bindings& bindings) {
    const auto self = sharedAs<uikit::UIViewController>();
    auto& view = *customView();
    bindings.error.asObservable().bind(errorBinding(self)).disposed(bag_);
    bindings.networkActivity.asObservable().bind(networkActivityBinding(self)).disposed(bag_);
    // compactMap() drops the initial nullopt; an empty list still passes and clears the rows.
    bindings.models.asObservable().compactMap().bind(view.selectionView()->input().items).disposed(bag_);
    bindings.displayBackButton.asObservable()
        .bind(rx::Binder<bool>(view.headerView(),
                               [](HeaderView& header, bool display) { header.setDisplayCentralContent(display); }))
        .disposed(bag_);
    // A disabled button is also dimmed, so the one flag drives both state and alpha.
    bindings.btnApplyEnabled.asObservable().bind(view.btnApply()->enabledAlphaBinder()).disposed(bag_);
    bindings.btnApplyTitle.asObservable().bind(view.applyTitleBinder()).disposed(bag_);
    bindings.title.asObservable().bind(view.titleBinder()).disposed(bag_);
}

void ProfileRegionViewController::bindCommands(const ProfileRegionViewModelProtocol::Commands& commands) {
    const auto& view = *customView();
    // Just the row's index is sent; the view model looks up the region and remembers it, so the
    // save tap needs no payload.
    view.selectionView()->output().selectedIndex.asObservable().bind(commands.selectedItem).disposed(bag_);
    uikit::tap(view.btnApply()).bind(commands.save).disposed(bag_);
}
