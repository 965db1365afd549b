#pragma once

#include <memory>

#include "platform/kits/web/WKWebView.h"
#include "platform/uikit/views/UIView.h"

namespace uikit {
class UIButton;
class UILabel;
class UITextView;
}  // namespace uikit

// A document under a 52-point header with the back button and the title: the web view and the text view take
// the same place, and the screen shows one of them.
class WebInfoView final : public uikit::UIView {
public:
    static constexpr uikit::CGFloat headerHeight = 52;

    // The web view loads what `configuration` lets it: https pages of the document host.
    static std::shared_ptr<WebInfoView> create(uikit::CGRect frame, kits::WKWebViewConfiguration configuration);

    const std::shared_ptr<uikit::UIButton>& btnBack() const { return btnBack_; }
    const std::shared_ptr<kits::WKWebView>& wkWebView() const { return wkWebView_; }
    const std::shared_ptr<uikit::UITextView>& textView() const { return textView_; }
    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<uikit::UIView>& headerView() const { return headerView_; }

protected:
    WebInfoView(uikit::CGRect frame, kits::WKWebViewConfiguration configuration);

private:
    void setupAppearance();
    void setupSubviews();
    void setupConstraints();

    std::shared_ptr<uikit::UIButton> btnBack_;
    std::shared_ptr<kits::WKWebView> wkWebView_;
    std::shared_ptr<uikit::UITextView> textView_;
    std::shared_ptr<uikit::UILabel> lblTitle_;
    std::shared_ptr<uikit::UIView> headerView_;
};
