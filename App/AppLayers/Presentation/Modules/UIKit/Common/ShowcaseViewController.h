#pragma once

#include <memory>

#include "App/AppLayers/Presentation/UIKit/HeaderView/HideBackButtonTitle.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Common/Extensions/UIViewController/DisplayError.h"
#include "platform/core/Fatal.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/controllers/UIViewController.h"

// What every showcase controller shares: its view, made on first use at 320 × 480 and installed when the view
// loads; the view model the configurator sets before that; the next screen's empty back title and the common
// alert for the view model's errors. Some demos show the navigation bar while they are on screen.
template <class View, class ViewModel>
class ShowcaseViewController : public uikit::UIViewController {
public:
    enum class Bar { untouched, shownWhileOnScreen };

    const std::shared_ptr<ViewModel>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<ViewModel> viewModel) { viewModel_ = std::move(viewModel); }
    const std::shared_ptr<View>& customView() {
        if (!customView_) customView_ = View::create(uikit::CGRect{0, 0, 320, 480});
        return customView_;
    }

    void loadView() override { setView(customView()); }
    void viewDidLoad() override {
        uikit::UIViewController::viewDidLoad();
        if (!viewModel_) platform::fatal(unqualifiedTypeName(typeid(*this)) + " has no view model");
    }
    void viewWillAppear(bool animated) override {
        uikit::UIViewController::viewWillAppear(animated);
        if (bar_ != Bar::shownWhileOnScreen) return;
        // A popped controller has left its stack by the time it hears it will disappear, so the stack it
        // appeared in is kept for then.
        barOwner_ = navigationController();
        setBarHidden(false, animated);
    }
    void viewWillDisappear(bool animated) override {
        uikit::UIViewController::viewWillDisappear(animated);
        if (bar_ == Bar::shownWhileOnScreen) setBarHidden(true, animated);
    }

protected:
    explicit ShowcaseViewController(Bar bar = Bar::untouched) : bar_(bar) {}

    void hideBackButtonTitle() { ::hideBackButtonTitle(*this); }
    void bindError() {
        viewModel_->bindings().error.asObservable().bind(errorBinding(sharedAs<uikit::UIViewController>())).disposed(bag_);
    }

    rx::DisposeBag bag_;

private:
    void setBarHidden(bool hidden, bool animated) {
        if (const auto navigation = barOwner_.lock()) navigation->setNavigationBarHidden(hidden, animated);
    }

    Bar bar_;
    std::weak_ptr<uikit::UINavigationController> barOwner_;
    std::shared_ptr<ViewModel> viewModel_;
    std::shared_ptr<View> customView_;
};
