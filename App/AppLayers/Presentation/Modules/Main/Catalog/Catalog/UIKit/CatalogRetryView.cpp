/*
 * Builds a white panel with a centred message and a retry button under it. The panel does not
 * react to the tap itself: the button is exposed through btnRetry(), and the tap is left to
 * whoever holds the panel.
 */
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/UIKit/CatalogRetryView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;

CatalogRetryView::CatalogRetryView(uikit::CGRect frame)
    : UIView(frame), btnRetry_(CommonButton::create(CommonButton::Style::solidRed)) {}

std::shared_ptr<CatalogRetryView> CatalogRetryView::create(uikit::CGRect frame) {
    std::shared_ptr<CatalogRetryView> view(new CatalogRetryView(frame));
    view->setupViews();
    return view;
}

void CatalogRetryView::setupViews() {
    const auto& look = UIConfig::shared();
    setBackgroundColor(look.colors.grayscale.white);
    lblInfo_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 18));
    lblInfo_->setTextColor(look.colors.grayscale.black_444444);
    lblInfo_->setText(LocalizationService::localized("catalog_main_fetchFailed"));
    lblInfo_->setNumberOfLines(0);
    lblInfo_->setTextAlignment(uikit::NSTextAlignment::center);
    btnRetry_->setTitle(LocalizationService::localized("catalog_main_retryFetch"), uikit::UIControl::State::normal);
    // Both views join the panel before their constraints are made, since those refer to the
    // superview.
    addSubview(lblInfo_);
    addSubview(btnRetry_);
    lblInfo_->makeConstraints([](ConstraintMaker& make) {
        make.centerY().equalToSuperview();
        make.left().right().equalToSuperview().inset(20);
    });
    // Hung from the message's bottom edge, so a message that wraps onto more lines pushes the
    // button down instead of running into it. No width is set here.
    btnRetry_->makeConstraints([this](ConstraintMaker& make) {
        make.centerX().equalToSuperview();
        make.top().equalTo(lblInfo_->bottomAnchor()).offset(30);
        make.height().equalTo(42);
    });
}
