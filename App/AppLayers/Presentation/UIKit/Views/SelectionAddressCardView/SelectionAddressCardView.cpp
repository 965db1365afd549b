/*
 * Builds the row once in create() and afterwards only swaps its content in setModel(). The layout
 * is a chain from top to bottom: the stack with the card and the radio image hangs from the top,
 * and the separator's container starts 10 points below it and ends at the row's bottom. The row's
 * height therefore follows from the card's texts.
 */
#include "App/AppLayers/Presentation/UIKit/Views/SelectionAddressCardView/SelectionAddressCardView.h"

#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/views/UIScreen.h"

using uikit::ConstraintMaker;

// One physical pixel in points: 0.5 at scale 2, a third at scale 3. The scale is read once, so a
// later change does not reach an existing row.
SelectionAddressCardView::SelectionAddressCardView(uikit::CGRect frame)
    : UIView(frame), heightSeparator_(1 / uikit::UIScreen::main().scale()) {}

std::shared_ptr<SelectionAddressCardView> SelectionAddressCardView::create(uikit::CGRect frame) {
    // The constructor is protected, which rules out make_shared here.
    auto view = std::shared_ptr<SelectionAddressCardView>(new SelectionAddressCardView(frame));
    view->setupViews();
    return view;
}

void SelectionAddressCardView::setupViews() {
    const auto& look = UIConfig::shared();
    // The container holds the hairline and the 16 points below it, so the row's bottom margin is
    // part of it.
    const auto separatorContainer = wrapped(*separatorView_, uikit::UIEdgeInsets{0, 0, 16, 0});
    const auto hairline = heightSeparator_;
    separatorView_->makeConstraints([hairline](ConstraintMaker& make) { make.height().equalTo(hairline); });
    separatorView_->setBackgroundColor(look.colors.grayscale.gray_828282);
    addSubview(separatorContainer);

    addSubview(stvContent_);
    stvContent_->makeConstraints([](ConstraintMaker& make) { make.top().left().right().equalToSuperview(); });
    // The container may be stretched to the card's height. The image stays 20 by 20 at its top,
    // because the bottom constraint only forbids it to stick out.
    const auto imageContainer = wrapped(*imgSelection_, [](ConstraintMaker& make) {
        make.size().equalTo(uikit::CGSize{20, 20});
        make.top().left().right().equalToSuperview();
        make.bottom().lessThanOrEqualToSuperview();
    });
    stvContent_->addArrangedSubview(addressCard_);
    stvContent_->addArrangedSubview(imageContainer);
    stvContent_->setSpacing(10);
    stvContent_->setAlignment(uikit::UIStackView::Alignment::fill);
    stvContent_->setDistribution(uikit::UIStackView::Distribution::fill);
    imgSelection_->setContentHuggingPriority(750, uikit::UILayoutAxis::horizontal);
    imgSelection_->setContentMode(uikit::UIViewContentMode::scaleAspectFit);

    // Made after both views were added, since a constraint between siblings needs their common
    // superview.
    separatorContainer->makeConstraints([this](ConstraintMaker& make) {
        make.top().equalTo(stvContent_->bottomAnchor()).offset(10);
        make.left().right().bottom().equalToSuperview();
    });
}

void SelectionAddressCardView::setModel(std::optional<Model> model) {
    // An empty model is stored too, so model() then returns none while the earlier card stays on
    // screen.
    model_ = std::move(model);
    if (!model_) return;
    addressCard_->setModel(model_->model);
    imgSelection_->setImage((model_->isSelected ? R::image::icn_radio_button_selected()
                                                : R::image::icn_radio_button_unselect())
                                .image());
}
