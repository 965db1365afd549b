/*
 * Builds the badge from two pieces side by side: a red chip around the localized promotion word,
 * and a grey text that starts to the right of it. The chip is tied to the top and bottom of the
 * view, so its fixed height is also the height of the badge.
 */
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/Blocks/ProductPromotionView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;

std::shared_ptr<ProductPromotionView> ProductPromotionView::create(uikit::CGRect frame) {
    return built(new ProductPromotionView(frame));
}

void ProductPromotionView::setupViews() {
    const auto& look = UIConfig::shared();
    lblSale_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::bold), 13));
    lblSale_->setTextColor(look.colors.grayscale.white);
    lblSale_->setText(LocalizationService::localized("products_list_promo"));
    lblDateExpireSale_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 13));
    lblDateExpireSale_->setTextColor(look.colors.grayscale.gray_B4B4B4);
    roundCorners(*saleView_, 10);
    saleView_->setBackgroundColor(look.colors.red.main);
    saleView_->addSubview(lblSale_);
    addSubview(lblDateExpireSale_);
    addSubview(saleView_);
    saleView_->makeConstraints([](ConstraintMaker& make) {
        make.height().equalTo(21);
        make.top().bottom().left().equalToSuperview();
    });
    // The chip is as wide as its word plus 8 points on each side: a word 60 points wide gives a
    // 76-point chip, and the date text then starts at 76 + 16 = 92. The height left to the word is
    // 21 - 2 - 2 = 17 points.
    lblSale_->makeConstraints([](ConstraintMaker& make) {
        make.left().right().equalToSuperview().inset(8);
        make.top().bottom().equalToSuperview().inset(2);
    });
    lblDateExpireSale_->makeConstraints([this](ConstraintMaker& make) {
        make.left().equalTo(saleView_->rightAnchor()).offset(16);
        make.right().equalToSuperview();
        make.centerY().equalToSuperview();
    });
}

void ProductPromotionView::setExpireDate(std::string expireDate) {
    expireDate_ = std::move(expireDate);
    lblDateExpireSale_->setText(expireDate_);
}
