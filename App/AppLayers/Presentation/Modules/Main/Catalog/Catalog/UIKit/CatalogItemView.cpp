/*
 * Lays out and fills one tile of the two-column grid. The width comes from the screen rather than
 * from the frame passed in, and the height follows from the picture's proportion and the wrapped
 * title. Setting a model changes nothing on screen until updateContent is called.
 */
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/UIKit/CatalogItemView.h"

#include <cmath>

#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/kits/images/WebImage.h"
#include "platform/kits/URL.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/views/UIScreen.h"

using uikit::ConstraintMaker;

uikit::CGFloat CatalogItemView::tileWidth() {
    // Rounded down so that two tiles and the gap still fit in one row: on a 375-point screen, (375
    // - 40 - 10) / 2 = 162.5 gives 162.
    return std::floor((uikit::UIScreen::main().bounds().width() - 2 * sideInset - interitemSpacing) / 2);
}

std::shared_ptr<CatalogItemView> CatalogItemView::create(uikit::CGRect frame) {
    std::shared_ptr<CatalogItemView> view(new CatalogItemView(frame));
    view->setupLayout();
    return view;
}

void CatalogItemView::setupLayout() {
    const auto& look = UIConfig::shared();
    addSubview(imgItem_);
    addSubview(lblTitle_);
    imgItem_->setContentMode(uikit::UIViewContentMode::scaleAspectFit);
    lblTitle_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 17));
    lblTitle_->setTextColor(look.colors.grayscale.black_231F20);
    lblTitle_->setTextAlignment(uikit::NSTextAlignment::center);
    lblTitle_->setNumberOfLines(0);
    lblTitle_->setLineBreakMode(uikit::NSLineBreakMode::byWordWrapping);

    const uikit::CGFloat width = tileWidth();
    // Width and height are fixed; the right edge has priority 999, just below required, so it
    // gives way if the enclosing frame differs from the tile width.
    imgItem_->makeConstraints([width](ConstraintMaker& make) {
        make.width().equalTo(width);
        make.height().equalTo(width * 31 / 36);
        make.left().top().equalToSuperview();
        make.right().equalToSuperview().priority(999);
    });
    lblTitle_->makeConstraints([this](ConstraintMaker& make) {
        make.top().equalTo(imgItem_->bottomAnchor()).offset(11);
        make.left().equalToSuperview();
        make.bottom().right().equalToSuperview().priority(999);
    });
}

void CatalogItemView::updateContent() {
    lblTitle_->setText(model_ ? std::optional(model_->title) : std::nullopt);
    if (model_ && model_->image && kits::URL::fromString(*model_->image)) {
        kits::WebImage::setImage(imgItem_, *model_->image, std::nullopt);
        return;
    }
    // A tile may be shown again with another model, so a download begun for the last one is
    // stopped before it can replace the placeholder.
    kits::WebImage::cancelDownload(imgItem_);
    imgItem_->setImage(model_ && model_->placeholder ? model_->placeholder : R::image::img_category_thumb().image());
}
