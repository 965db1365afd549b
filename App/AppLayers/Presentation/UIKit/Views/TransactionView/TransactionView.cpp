/*
 * Shows a payment as a vertical stack: a title line with the price and the card number, the
 * description, the date and a wrapped hairline. create() does the building in a fixed order, and
 * setModel() later changes nothing but the four label texts. The stack is tied to all the edges of
 * the view, so the row grows with its description.
 */
#include "App/AppLayers/Presentation/UIKit/Views/TransactionView/TransactionView.h"

#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/views/UIScreen.h"

using uikit::ConstraintMaker;

std::shared_ptr<TransactionView> TransactionView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<TransactionView>(new TransactionView(frame));
    // Has to come before setupConstraints(), which copies the value into the hairline's height;
    // otherwise the default of 1 would be used.
    view->heightSeparator_ = 1 / uikit::UIScreen::main().scale();
    // Goes before the constraints, which need the container to have a superview and the labels to
    // be in the stack.
    view->setupViews();
    view->setupConstraints();
    view->setupStyles();
    return view;
}

void TransactionView::setupViews() {
    addSubview(container_);
    // The 16 points under the hairline belong to the wrapper, which makes it 16.5 points tall at
    // scale 2.
    wrapSeparator_ = wrapped(*separatorView_, [](ConstraintMaker& make) {
        make.top().left().right().equalToSuperview();
        make.bottom().equalToSuperview().inset(16);
    });
    stvTitle_->addArrangedSubview(wrappedAlignedLeft(*lblPrice_));
    stvTitle_->addArrangedSubview(wrappedAlignedRight(*lblCardPan_));
    stvTitle_->addArrangedSubview(imgCardIcon_);
    container_->addArrangedSubview(stvTitle_);
    container_->addArrangedSubview(lblDescription_);
    container_->addArrangedSubview(lblDate_);
    container_->addArrangedSubview(wrapSeparator_);
}

void TransactionView::setupConstraints() {
    container_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    separatorView_->makeConstraints([height = heightSeparator_](ConstraintMaker& make) { make.height().equalTo(height); });
    // Custom spacing applies after the named view: 12 points between description and date, and 12
    // between date and hairline. The gap under the title line keeps the stack's own spacing.
    container_->setCustomSpacing(12, *lblDescription_);
    container_->setCustomSpacing(12, *lblDate_);
}

void TransactionView::setupStyles() {
    const auto& look = UIConfig::shared();
    separatorView_->setBackgroundColor(look.colors.grayscale.gray_828282);
    stvTitle_->setAxis(uikit::UILayoutAxis::horizontal);
    stvTitle_->setAlignment(uikit::UIStackView::Alignment::fill);
    stvTitle_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvTitle_->setSpacing(12);
    container_->setAxis(uikit::UILayoutAxis::vertical);
    container_->setAlignment(uikit::UIStackView::Alignment::fill);
    container_->setDistribution(uikit::UIStackView::Distribution::fill);
    for (const auto& label : {lblPrice_, lblCardPan_}) {
        label->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 17));
        label->setTextColor(look.colors.grayscale.black_231F20);
    }
    lblDescription_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 16));
    // Zero means no limit, so a description of any length wraps in full.
    lblDescription_->setNumberOfLines(0);
    lblDescription_->setTextColor(look.colors.grayscale.black_444444);
    lblDate_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 13));
    lblDate_->setTextColor(look.colors.grayscale.gray_828282);
    imgCardIcon_->setImage(R::image::icn_card_placeholder().image());
    // A stack gives a hidden arranged view no room, so the title line ends with the card number.
    // setModel() does not touch the icon.
    imgCardIcon_->setHidden(true);
}

void TransactionView::setModel(std::optional<Model> model) {
    // Stored even when empty: model() then returns none, while the labels go on showing the
    // previous payment.
    model_ = std::move(model);
    if (!model_) return;
    lblPrice_->setText(model_->price);
    lblDate_->setText(model_->date);
    lblDescription_->setText(model_->description);
    lblCardPan_->setText(model_->cardPan);
}
