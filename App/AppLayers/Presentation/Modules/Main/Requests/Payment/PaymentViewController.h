#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/Main/Requests/Payment/PaymentViewModelProtocol.h"
#include "platform/kits/web/WKNavigationDelegate.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"

class PaymentView;
class VedraAlertController;

// The payment page's screen. It forwards every navigation of the page to the view model, lets only https pages
// load, and stops all navigation once the outcome is known.
class PaymentViewController final : public uikit::UIViewController, public kits::WKNavigationDelegate {
public:
    static std::shared_ptr<PaymentViewController> create();
    ~PaymentViewController() override;

    const std::shared_ptr<PaymentViewModelProtocol>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<PaymentViewModelProtocol> viewModel) { viewModel_ = std::move(viewModel); }
    const std::shared_ptr<PaymentView>& customView();

    void loadView() override;
    // Without a view model by now the program stops.
    void viewDidLoad() override;

    void decidePolicyFor(kits::WKWebView& webView, const kits::WKNavigationAction& action,
                         std::function<void(kits::WKNavigationActionPolicy)> decisionHandler) override;
    void didFinish(kits::WKWebView& webView, const kits::WKNavigation& navigation) override;
    void didFailProvisionalNavigation(kits::WKWebView& webView, const kits::WKNavigation& navigation,
                                      const kits::NSError& error) override;

protected:
    PaymentViewController() = default;

private:
    void bindViewModel();
    void loadPage(const std::string& address);
    void showResult(bool success);
    void showSuccessAlert();
    void showFailureAlert();
    void showAlert(const std::string& message);

    std::shared_ptr<PaymentViewModelProtocol> viewModel_;
    rx::DisposeBag bag_;
    std::shared_ptr<PaymentView> customView_;
};
