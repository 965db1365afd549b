/*
 * Shows a text badge over an image recoloured through its tint. The title drives the size: it sits
 * at fixed insets from the badge's edges, while the image is pinned to those same edges and
 * stretches. The setters keep the given values in the view and pass them on to the label and the
 * image.
 */
#include "App/AppLayers/Presentation/UIKit/Badges/LabelView.h"

#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;

namespace {

// Template rendering draws only the image's shape, in the current tint, so one image serves every
// badge colour.
std::optional<uikit::UIImage> backgroundShape() {
    const auto image = R::image::image_background_label().image();
    if (!image) return std::nullopt;
    return image->withRenderingMode(uikit::UIImage::RenderingMode::alwaysTemplate);
}

}  // namespace

LabelView::LabelView(uikit::CGRect frame)
    : CustomView(frame), imgBackground_(uikit::UIImageView::create(backgroundShape())) {}

std::shared_ptr<LabelView> LabelView::create(uikit::CGRect frame) {
    return built(new LabelView(frame));
}

void LabelView::setup() {
    const auto& look = UIConfig::shared();
    addSubview(imgBackground_);
    addSubview(lblTitle_);
    lblTitle_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 13));
    lblTitle_->setTextColor(look.colors.grayscale.white);
    // The shape stretches to the text rather than sizing the badge itself.
    for (const auto axis : {uikit::UILayoutAxis::horizontal, uikit::UILayoutAxis::vertical}) {
        imgBackground_->setContentHuggingPriority(1, axis);
        imgBackground_->setContentCompressionResistancePriority(1, axis);
    }
    imgBackground_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    // The insets turn the title's size into the badge's: a title 30 by 16 gives 46 by 22.
    lblTitle_->makeConstraints([](ConstraintMaker& make) {
        make.top().bottom().equalToSuperview().inset(3);
        make.left().right().equalToSuperview().inset(8);
    });
}

void LabelView::setText(std::optional<std::string> text) {
    text_ = std::move(text);
    lblTitle_->setText(text_);
}

// bgColor() reports the last argument, even an empty one, so after red and then none it is empty
// while the image stays red.
void LabelView::setBgColor(std::optional<uikit::UIColor> color) {
    bgColor_ = color;
    if (color) imgBackground_->setTintColor(color);
}
