/*
 * Builds a promotion card as a vertical stack of picture, title and description, and fills it from
 * a model. Creation makes the object first and then lays out its views once; after that, setting a
 * model changes only the texts and the picture.
 */
#include "App/AppLayers/Presentation/UIKit/Views/PromontionView/PromotionCardView.h"

#include "App/AppLayers/Presentation/UIKit/Views/RemoteImage/RemoteImage.h"
#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;

std::shared_ptr<PromotionCardView> PromotionCardView::create(uikit::CGRect frame) {
    // The constructor is protected, which rules out make_shared. The virtual setup is called after
    // construction, when the object is complete.
    auto view = std::shared_ptr<PromotionCardView>(new PromotionCardView(frame));
    view->setupViews();
    return view;
}

void PromotionCardView::setupViews() {
    const auto& look = UIConfig::shared();
    addSubview(stvContainer_);
    stvContainer_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    stvContainer_->addArrangedSubview(image_);
    stvContainer_->addArrangedSubview(lblTitle_);
    stvContainer_->addArrangedSubview(lblDescription_);
    image_->makeConstraints([this](ConstraintMaker& make) {
        // Height follows width, so a card 327 wide gets a picture 168 high and other widths scale
        // in proportion.
        make.height().equalTo(image_->widthAnchor()).multipliedBy(imageHeight / imageWidth);
    });
    stvContainer_->setAxis(uikit::UILayoutAxis::vertical);
    stvContainer_->setSpacing(10);
    stvContainer_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvContainer_->setAlignment(uikit::UIStackView::Alignment::fill);
    // Custom spacing applies to a view already arranged in the stack, so this comes after the
    // adding. It puts 6 below the picture, while the labels stay 10 apart.
    stvContainer_->setCustomSpacing(6, *image_);
    image_->layer().setCornerRadius(10);
    // Without clipping, the picture would be drawn over the rounded corners.
    image_->setClipsToBounds(true);
    image_->setContentMode(uikit::UIViewContentMode::scaleAspectFit);
    // The labels take the app's fixed sizes: the toolkit has no dynamic type to follow.
    lblTitle_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 17));
    lblTitle_->setTextColor(look.colors.grayscale.black_231F20);
    lblDescription_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 15));
    lblDescription_->setTextColor(look.colors.grayscale.black_444444);
    for (const auto& label : {lblTitle_, lblDescription_}) {
        // Zero means no limit, so long texts wrap and make the card taller.
        label->setNumberOfLines(0);
        label->setLineBreakMode(uikit::NSLineBreakMode::byWordWrapping);
    }
}

void PromotionCardView::setModel(std::optional<Model> model) {
    // None is stored too: model() then returns none while the labels and the picture still show
    // the previous promotion.
    model_ = std::move(model);
    if (!model_) return;
    lblTitle_->setText(model_->title);
    lblDescription_->setText(model_->description);
    showRemoteImage(image_, model_->imageUrl, R::image::promotion_placeholder().image());
}
