/*
 * Stacks three labels vertically and fills them from a model. create() constructs the view and
 * then calls setupViews(), without which the labels would belong to no view. Fonts, colours and
 * line limits are set once there, so setModel() changes only the texts.
 */
#include "App/AppLayers/Presentation/UIKit/Views/AddressCardView/AddressCardView.h"

#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"

std::shared_ptr<AddressCardView> AddressCardView::create(uikit::CGRect frame) {
    // The constructor is protected, which std::make_shared cannot reach, hence the plain new.
    auto view = std::shared_ptr<AddressCardView>(new AddressCardView(frame));
    view->setupViews();
    return view;
}

void AddressCardView::setupViews() {
    const auto& look = UIConfig::shared();
    addSubview(stvContainer_);
    stvContainer_->makeConstraints([](uikit::ConstraintMaker& make) { make.edges().equalToSuperview(); });
    stvContainer_->addArrangedSubview(lblTitle_);
    stvContainer_->addArrangedSubview(lblDescription_);
    stvContainer_->addArrangedSubview(lblAdditionalInfo_);
    stvContainer_->setAxis(uikit::UILayoutAxis::vertical);
    stvContainer_->setAlignment(uikit::UIStackView::Alignment::fill);
    stvContainer_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvContainer_->setSpacing(8);
    lblTitle_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 19));
    lblTitle_->setTextColor(look.colors.grayscale.black_231F20);
    // Zero means no limit, so the title and the description wrap freely, while the additional
    // information is held to one line.
    lblTitle_->setNumberOfLines(0);
    lblDescription_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 16));
    lblDescription_->setTextColor(look.colors.grayscale.black_444444);
    lblDescription_->setNumberOfLines(0);
    lblDescription_->setLineBreakMode(uikit::NSLineBreakMode::byWordWrapping);
    lblAdditionalInfo_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 14));
    lblAdditionalInfo_->setTextColor(look.colors.grayscale.gray_828282);
    lblAdditionalInfo_->setNumberOfLines(1);
}

// The model is stored before the check, so after none model() is empty while the labels still show
// the previous address.
void AddressCardView::setModel(std::optional<Model> model) {
    model_ = std::move(model);
    if (!model_) return;
    lblTitle_->setText(model_->title);
    lblDescription_->setText(model_->descriptionText);
    lblAdditionalInfo_->setText(model_->additionalInfo);
}
