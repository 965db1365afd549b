/*
 * Fills a row with a wrapping title on the left and a stack of buttons on the right, both held 20
 * points from the row's edges. The width the title may wrap at is known only once layout has
 * placed the buttons, so layoutSubviews() hands it back to the label.
 */
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderViewTitleWithButtons.h"

#include <algorithm>

#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;

std::shared_ptr<HeaderViewTitleWithButtons> HeaderViewTitleWithButtons::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<HeaderViewTitleWithButtons>(new HeaderViewTitleWithButtons(frame));
    // Virtual calls inside a constructor don't reach a subclass's override, so the subviews are
    // set up once the object is complete.
    view->setupViews();
    return view;
}

void HeaderViewTitleWithButtons::setupViews() {
    const auto& look = UIConfig::shared();
    addSubview(lblTitle_);
    addSubview(rightContainer_);
    lblTitle_->setFont(look.fonts.font(AppFonts::Family::proximaNova(AppFonts::Weight::bold), 24));
    lblTitle_->setTextColor(look.colors.grayscale.black_231F20);
    lblTitle_->setTextAlignment(uikit::NSTextAlignment::left);
    lblTitle_->setNumberOfLines(0);
    lblTitle_->setContentHuggingPriority(750, uikit::UILayoutAxis::horizontal);
    // A long title (a server's) ends before the buttons rather than running under them.
    lblTitle_->makeConstraints([this](ConstraintMaker& make) {
        make.top().bottom().left().equalToSuperview().inset(20);
        make.right().lessThanOrEqualTo(rightContainer_->leftAnchor()).offset(-titleSpacing);
    });
    rightContainer_->makeConstraints([this](ConstraintMaker& make) {
        make.top().bottom().right().equalToSuperview().inset(20);
        make.left().greaterThanOrEqualTo(lblTitle_->leftAnchor());
    });
}

void HeaderViewTitleWithButtons::layoutSubviews() {
    UIView::layoutSubviews();
    // A wrapping label given no width of its own wraps ever narrower: it wraps at the room left of the buttons.
    const auto room = std::max<uikit::CGFloat>(rightContainer_->frame().minX() - titleSpacing - lblTitle_->frame().minX(), 0);
    // In a row 375 wide with buttons 52 wide, the buttons start at 303 and the room is 303 - 10 -
    // 20 = 273. An unchanged width is not set again.
    if (room > 0 && room != lblTitle_->preferredMaxLayoutWidth()) lblTitle_->setPreferredMaxLayoutWidth(room);
}

void HeaderViewTitleWithButtons::setTitle(std::optional<std::string> title) {
    title_ = std::move(title);
    lblTitle_->setText(title_);
}

void HeaderViewTitleWithButtons::setButtons(std::optional<std::vector<std::shared_ptr<HeaderButton>>> buttons) {
    buttons_ = std::move(buttons);
    // The old buttons leave first, so the same buttons given again end up in the new order.
    removeAllSubviews(*rightContainer_);
    if (!buttons_) return;
    for (const auto& button : *buttons_) rightContainer_->addArrangedSubview(button);
}
