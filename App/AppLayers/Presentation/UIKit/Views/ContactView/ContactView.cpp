/*
 * Stacks an address card with a call button beside it over a hairline, and lets the hairline be
 * switched off. create() fixes the line's thickness and then builds the hierarchy and constraints
 * once; later calls just pass address data to the card or toggle the separator's wrapper. Call
 * taps are not handled here.
 */
#include "App/AppLayers/Presentation/UIKit/Views/ContactView/ContactView.h"

#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/views/UIScreen.h"

using uikit::ConstraintMaker;

std::shared_ptr<ContactView> ContactView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<ContactView>(new ContactView(frame));
    // Must precede setupViews(), which copies the value into the height constraint; a later change
    // would leave the line at the default of 1 point.
    view->heightSeparator_ = 1 / uikit::UIScreen::main().scale();
    view->setupViews();
    return view;
}

void ContactView::setupViews() {
    wrapSeparator_ = wrapped(*separatorView_, [](ConstraintMaker& make) {
        make.top().left().right().equalToSuperview();
        make.bottom().equalToSuperview().inset(16);
    });
    addSubview(container_);
    container_->addArrangedSubview(stvContent_);
    container_->addArrangedSubview(wrapSeparator_);
    stvContent_->addArrangedSubview(addressView_);
    stvContent_->addArrangedSubview(buttonWrapView_);
    buttonWrapView_->addSubview(btnCall_);
    buttonWrapView_->setContentHuggingPriority(750, uikit::UILayoutAxis::horizontal);
    stvContent_->setAxis(uikit::UILayoutAxis::horizontal);
    stvContent_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvContent_->setAlignment(uikit::UIStackView::Alignment::fill);
    container_->setAxis(uikit::UILayoutAxis::vertical);
    container_->setDistribution(uikit::UIStackView::Distribution::fill);
    container_->setAlignment(uikit::UIStackView::Alignment::fill);
    // Separates the address row from the hairline and disappears when the wrapper is hidden.
    container_->setSpacing(10);
    separatorView_->setBackgroundColor(UIConfig::shared().colors.grayscale.gray_828282);
    btnCall_->setImage(R::image::icn_button_phone().image(), uikit::UIControl::State::normal);

    container_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    separatorView_->makeConstraints([height = heightSeparator_](ConstraintMaker& make) { make.height().equalTo(height); });
    // The side insets fix the wrapper's width at 12 + 40 + 12 = 64 points. The top is just a lower
    // bound, so the wrapper is at least 40 + 5 = 45 high and a taller address leaves the button at
    // the bottom.
    btnCall_->makeConstraints([](ConstraintMaker& make) {
        make.size().equalTo(uikit::CGSize{40, 40});
        make.left().right().equalToSuperview().inset(12);
        make.bottom().equalToSuperview().inset(5);
        make.top().greaterThanOrEqualToSuperview();
    });
}

void ContactView::setModel(std::optional<Model> model) {
    model_ = std::move(model);
    if (model_) addressView_->setModel(model_->addressInfo);
}

void ContactView::setIsVisibleSeparator(bool visible) {
    isVisibleSeparator_ = visible;
    // wrapSeparator_ exists once setupViews() has run, so this may be called on any view that
    // create() returned.
    wrapSeparator_->setHidden(!visible);
}
