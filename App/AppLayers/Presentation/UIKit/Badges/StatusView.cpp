/*
 * Draws a fixed-height pill whose colours come from a style. A style holds just its kind, plus two
 * colours when it is custom; the palette is looked up in UIConfig when setStyle() asks for the
 * colours, which are then copied into the view and its label. The title is independent of the
 * style, so the two can be set in either order.
 */
#include "App/AppLayers/Presentation/UIKit/Badges/StatusView.h"

#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;
using uikit::UIColor;

UIColor StatusView::Style::backgroundColor() const {
    const auto& colors = UIConfig::shared().colors;
    switch (kind_) {
        case Kind::custom: return backgroundColor_;
        case Kind::promotion: return colors.red.main;
        case Kind::execute: return colors.green.green_27AE60;
        case Kind::cancel: return colors.grayscale.gray_828282;
        case Kind::ready: return colors.blue.blue_2F80ED;
        case Kind::awaiting: return colors.red.orange_F2994A;
    }
    return backgroundColor_;
}

// Built-in kinds share white text, so only a custom style's own text colour is read.
UIColor StatusView::Style::textColor() const {
    return kind_ == Kind::custom ? textColor_ : UIConfig::shared().colors.grayscale.white;
}

// Built-in styles leave their stored colours at the defaults, so comparing them would say nothing.
// A custom style never equals a built-in one, even if both show the same colours.
bool StatusView::Style::operator==(const Style& other) const {
    if (kind_ != other.kind_) return false;
    return kind_ != Kind::custom || (textColor_ == other.textColor_ && backgroundColor_ == other.backgroundColor_);
}

std::shared_ptr<StatusView> StatusView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<StatusView>(new StatusView(frame));
    // Runs after construction because a virtual call inside the constructor would not reach a
    // subclass's override.
    view->setupViews();
    return view;
}

void StatusView::setupViews() {
    const auto& look = UIConfig::shared();
    addSubview(lblTitle_);
    cornerRadius_ = 10;
    roundCorners(*this, cornerRadius_);
    lblTitle_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::bold), 14));
    lblTitle_->setTextColor(look.colors.grayscale.white);
    // At 750 the title outweighs weaker width limits and gives way to stronger ones: a limit of 60
    // at priority 700 leaves a long title whole, at 800 it narrows the pill.
    lblTitle_->setContentCompressionResistancePriority(750, uikit::UILayoutAxis::horizontal);
    lblTitle_->setContentHuggingPriority(750, uikit::UILayoutAxis::horizontal);
    lblTitle_->makeConstraints([](ConstraintMaker& make) {
        make.top().bottom().equalToSuperview().inset(2);
        make.left().right().equalToSuperview().inset(6);
    });
    // Of the 21 points the label gets 17, after the insets of 2 above and below.
    makeConstraints([](ConstraintMaker& make) { make.height().equalTo(height); });
}

void StatusView::setStyle(std::optional<Style> style) {
    style_ = std::move(style);
    if (!style_) return;
    setBackgroundColor(style_->backgroundColor());
    lblTitle_->setTextColor(style_->textColor());
}

void StatusView::setTitle(std::string title) {
    title_ = std::move(title);
    lblTitle_->setText(title_);
}
