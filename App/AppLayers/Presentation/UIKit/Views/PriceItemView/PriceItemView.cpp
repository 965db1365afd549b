/*
 * Keeps a plain title, a styled title and a style side by side and repaints one label from them
 * after each change. The setters only store their value and call update, which decides what is
 * shown. A plain title or style set while a styled title is present is kept and takes effect once
 * that is cleared.
 */
#include "App/AppLayers/Presentation/UIKit/Views/PriceItemView/PriceItemView.h"

#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"

std::shared_ptr<PriceItemView> PriceItemView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<PriceItemView>(new PriceItemView(frame));
    view->setupViews();
    return view;
}

void PriceItemView::setupViews() {
    addSubview(lblTitle_);
    lblTitle_->makeConstraints([](uikit::ConstraintMaker& make) { make.edges().equalToSuperview(); });
    // Gives the label its font and colour before a title is set.
    update();
}

void PriceItemView::setTitle(std::optional<std::string> title) {
    title_ = std::move(title);
    update();
}

void PriceItemView::setAttributedTitle(std::optional<uikit::NSAttributedString> title) {
    attributedTitle_ = std::move(title);
    update();
}

void PriceItemView::setStyle(Style style) {
    style_ = style;
    update();
}

void PriceItemView::update() {
    if (attributedTitle_) {
        lblTitle_->setAttributedText(attributedTitle_);
        return;
    }
    const auto& look = UIConfig::shared();
    // Both other styles share one look: regular 15 in grey, against heavy 17 in near black.
    const bool known = style_ == Style::normal;
    lblTitle_->setFont(look.fonts.font(AppFonts::Family::myriadPro(known ? AppFonts::Weight::heavy : AppFonts::Weight::regular),
                                       known ? 17 : 15));
    lblTitle_->setTextColor(known ? look.colors.grayscale.black_231F20 : look.colors.grayscale.gray_828282);
    lblTitle_->setText(title_);
}
