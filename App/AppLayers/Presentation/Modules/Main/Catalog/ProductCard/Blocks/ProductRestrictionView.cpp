/*
 * Places an icon at the left and a wrapping text beside it, and passes new texts and icons
 * straight on to the two views that show them.
 */
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/Blocks/ProductRestrictionView.h"

#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;

std::shared_ptr<ProductRestrictionView> ProductRestrictionView::create(uikit::CGRect frame) {
    return built(new ProductRestrictionView(frame));
}

void ProductRestrictionView::setupViews() {
    const auto& look = UIConfig::shared();
    lblText_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 14));
    lblText_->setTextColor(look.colors.grayscale.black_444444);
    lblText_->setNumberOfLines(0);
    addSubview(lblText_);
    addSubview(ivIcon_);
    ivIcon_->makeConstraints([](ConstraintMaker& make) { make.left().top().equalToSuperview(); });
    // The text alone sets the height of the notice: 34 points of text give 34 + 4 + 4 = 42. The
    // left inset is fixed, so texts of several notices line up whatever the widths of their icons.
    lblText_->makeConstraints([](ConstraintMaker& make) {
        make.top().bottom().equalToSuperview().inset(4);
        make.left().equalToSuperview().inset(36);
        make.right().equalToSuperview();
    });
}

void ProductRestrictionView::setText(std::string text) {
    text_ = std::move(text);
    lblText_->setText(text_);
}

void ProductRestrictionView::setIcon(uikit::UIImage icon) {
    icon_ = std::move(icon);
    ivIcon_->setImage(icon_);
}
