/*
 * Declares a passive view that owns the header and the web view and exposes both, leaving
 * navigation, fading and hiding to the controller.
 */
#pragma once

#include <memory>

#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "platform/kits/web/WKWebView.h"
#include "platform/uikit/views/UIView.h"

// The payment page: the header over the web view that shows the payment form.
class PaymentView : public uikit::UIView {
public:
    static std::shared_ptr<PaymentView> create(uikit::CGRect frame = {});

    const std::shared_ptr<HeaderView>& headerView() const { return headerView_; }
    // The controller sets the navigation delegate on it, loads the page and changes its
    // visibility.
    const std::shared_ptr<kits::WKWebView>& wkWebView() const { return wkWebView_; }

protected:
    explicit PaymentView(uikit::CGRect frame) : UIView(frame) {}
    void setupViews();

private:
    std::shared_ptr<HeaderView> headerView_ = HeaderView::create();
    std::shared_ptr<kits::WKWebView> wkWebView_ = kits::WKWebView::create();
};
