#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/Auth/WebDocument/WebInfoViewModelProtocol.h"
#include "platform/kits/web/WKNavigationDelegate.h"
#include "platform/kits/web/WKWebView.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"

class WebInfoView;

// The document screen. A page's own load raises the activity overlay and hides the page until it is shown;
// a load that fails or times out ends the overlay and shows why. Only https pages of the document host open
// inside; a link to any other address goes to whatever opens it on the device, and one nothing opens gets a word.
class WebInfoViewController final : public uikit::UIViewController, public kits::WKNavigationDelegate {
public:
    static std::shared_ptr<WebInfoViewController> create(kits::WKWebViewConfiguration configuration);
    ~WebInfoViewController() override;

    const std::shared_ptr<WebInfoViewModelProtocol>& viewModel() const { return viewModel_; }
    void setViewModel(std::shared_ptr<WebInfoViewModelProtocol> viewModel) { viewModel_ = std::move(viewModel); }
    // Made on first use.
    const std::shared_ptr<WebInfoView>& customView();

    void loadView() override;
    // Without a view model by now the program stops.
    void viewDidLoad() override;

    void decidePolicyFor(kits::WKWebView& webView, const kits::WKNavigationAction& action,
                         std::function<void(kits::WKNavigationActionPolicy)> decisionHandler) override;
    void didFinish(kits::WKWebView& webView, const kits::WKNavigation& navigation) override;
    void didFailProvisionalNavigation(kits::WKWebView& webView, const kits::WKNavigation& navigation,
                                      const kits::NSError& error) override;

protected:
    explicit WebInfoViewController(kits::WKWebViewConfiguration configuration)
        : configuration_(std::move(configuration)) {}

private:
    void setupViews();
    void bindViewModel(const WebInfoViewModelProtocol::Bindings& bindings);
    void bindCommands(const WebInfoViewModelProtocol::Commands& commands);
    void load(const kits::URL& url);
    void finishLoading();
    void failLoading();
    bool opensInside(const kits::URL& url) const;
    void openOutside(const kits::URL& url);

    kits::WKWebViewConfiguration configuration_;
    std::shared_ptr<WebInfoViewModelProtocol> viewModel_;
    rx::DisposeBag bag_;
    std::shared_ptr<WebInfoView> customView_;
    // The screen's own load is under way: only it raised the overlay, so only its end lowers it.
    bool loading_ = false;
    bool overlayShown_ = false;
};
