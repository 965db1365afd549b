/*
 * Builds the document screen's view tree and lays it out, leaving content and visibility to the
 * controller. Construction runs in fixed steps: the subviews are created, styled, added to the
 * tree and only then constrained. The header sits at the top of the safe area, and the two
 * document views fill everything below it.
 */
#include "App/AppLayers/Presentation/Modules/Auth/WebDocument/WebInfoView.h"

#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/text/UITextView.h"

using namespace uikit;

WebInfoView::WebInfoView(CGRect frame, kits::WKWebViewConfiguration configuration)
    : UIView(frame),
      btnBack_(UIButton::create(UIButton::ButtonType::custom)),
      wkWebView_(kits::WKWebView::create(std::move(configuration))),
      textView_(UITextView::create()),
      lblTitle_(UILabel::create()),
      headerView_(UIView::create()) {}

std::shared_ptr<WebInfoView> WebInfoView::create(CGRect frame, kits::WKWebViewConfiguration configuration) {
    std::shared_ptr<WebInfoView> view(new WebInfoView(frame, std::move(configuration)));
    view->setupAppearance();
    view->setupSubviews();
    // Comes after setupSubviews: constraints between two views need a common ancestor, which they
    // have only once added.
    view->setupConstraints();
    return view;
}

void WebInfoView::setupAppearance() {
    const auto& look = UIConfig::shared();
    setBackgroundColor(look.colors.grayscale.white);
    btnBack_->setImage(R::image::icn_back().image(), UIControl::State::normal);
    lblTitle_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 16));
    lblTitle_->setTextColor(look.colors.grayscale.black_231F20);
    lblTitle_->setNumberOfLines(1);
    textView_->setEditable(false);
    textView_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 16));
    // The order is top, left, bottom, right: 15 points above and below the text, 20 at its sides.
    textView_->setTextContainerInset({15, 20, 15, 20});
}

void WebInfoView::setupSubviews() {
    addSubview(headerView_);
    addSubview(wkWebView_);
    // Added after the web view, so it lies in front wherever both are visible.
    addSubview(textView_);
    headerView_->addSubview(btnBack_);
    headerView_->addSubview(lblTitle_);
}

void WebInfoView::setupConstraints() {
    // The button keeps to the width of its image, and spare width in the header goes to the title.
    btnBack_->setContentHuggingPriority(750, UILayoutAxis::horizontal);
    // A long title is cut rather than squeezing the back button.
    lblTitle_->setContentCompressionResistancePriority(749, UILayoutAxis::horizontal);
    headerView_->makeConstraints([this](ConstraintMaker& make) {
        make.top().left().right().equalTo(safeAreaLayoutGuide());
        make.height().equalTo(headerHeight);
    });
    // The inset of 20 at top and bottom leaves the button 52 - 20 - 20 = 12 points of height.
    btnBack_->makeConstraints([](ConstraintMaker& make) { make.left().top().bottom().equalToSuperview().inset(20); });
    // Both views get identical constraints, so hiding one and showing the other needs no layout
    // change.
    for (const std::shared_ptr<UIView>& body : std::initializer_list<std::shared_ptr<UIView>>{wkWebView_, textView_}) {
        body->makeConstraints([this](ConstraintMaker& make) {
            make.top().equalTo(headerView_->bottomAnchor());
            make.left().right().bottom().equalTo(safeAreaLayoutGuide());
        });
    }
    // In a 320-point header with a 12-point-wide button, the title may run from 20 + 12 + 10 = 42
    // to 320 - 20 = 300.
    lblTitle_->makeConstraints([this](ConstraintMaker& make) {
        make.left().equalTo(btnBack_->rightAnchor()).offset(10);
        make.right().equalToSuperview().offset(-20);
        make.centerY().equalToSuperview();
    });
}
