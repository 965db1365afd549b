/*
 * Builds the chip in two steps, construction and then setupViews(), and keeps the title both in a
 * field and in the label.
 */
#include "App/AppLayers/Presentation/UIKit/Views/RecommendationView/RecommendationView.h"

#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"

std::shared_ptr<RecommendationView> RecommendationView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<RecommendationView>(new RecommendationView(frame));
    // Kept out of the constructor because setupViews() is virtual, and a call from there would not
    // reach an override.
    view->setupViews();
    return view;
}

void RecommendationView::setupViews() {
    const auto& look = UIConfig::shared();
    addSubview(lblTitle_);
    lblTitle_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 15));
    lblTitle_->setTextColor(look.colors.blue.blue_004391);
    layer().setCornerRadius(10);
    layer().setBorderColor(look.colors.blue.blue_ECF2FA);
    layer().setBorderWidth(2);
    setClipsToBounds(true);
    setBackgroundColor(look.colors.grayscale.white);
    // Pinning all four sides lets the label size the chip: its width plus 24, its height plus 6.
    lblTitle_->makeConstraints([](uikit::ConstraintMaker& make) {
        make.top().bottom().equalToSuperview().inset(3);
        make.left().right().equalToSuperview().inset(12);
    });
}

void RecommendationView::setTitle(std::optional<std::string> title) {
    title_ = std::move(title);
    lblTitle_->setText(title_);
}
