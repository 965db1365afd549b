/*
 * Lays out and fills the bar that closes an order: a price line, a line of two equal buttons and a
 * centred note, one under another. The fixed look and titles are set once in create, and setModel
 * then changes only texts and visibility, so the same bar can be filled again for another order.
 * Taps are not handled here; the owner connects the buttons through their accessors.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/RequestInfoItemBottomView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;

RequestInfoItemBottomView::RequestInfoItemBottomView(uikit::CGRect frame)
    : UIView(frame),
      btnLeft_(CommonButton::create(CommonButton::Style::solidBlue)),
      btnRight_(CommonButton::create(CommonButton::Style::solidRed)) {}

std::shared_ptr<RequestInfoItemBottomView> RequestInfoItemBottomView::create(uikit::CGRect frame) {
    // The constructor is protected, so the object is made with new and its subviews are added once
    // it is complete.
    std::shared_ptr<RequestInfoItemBottomView> view(new RequestInfoItemBottomView(frame));
    view->setupViews();
    return view;
}

void RequestInfoItemBottomView::setupViews() {
    const auto& look = UIConfig::shared();
    addSubview(stvContent_);
    stvContent_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    stvContent_->setAxis(uikit::UILayoutAxis::vertical);
    stvContent_->setAlignment(uikit::UIStackView::Alignment::fill);
    stvContent_->setDistribution(uikit::UIStackView::Distribution::fill);
    // Separates the three blocks. A hidden block leaves the stack along with its gap, so no extra
    // margins need adjusting.
    stvContent_->setSpacing(16);

    stvPriceContainer_->setAxis(uikit::UILayoutAxis::horizontal);
    // The title is held to the left end of the line and the amount to the right by their wrappers.
    stvPriceContainer_->addArrangedSubview(wrappedAlignedLeft(*lblTotalPriceTitle_));
    stvPriceContainer_->addArrangedSubview(wrappedAlignedRight(*lblTotalPriceValue_));
    for (const auto& label : {lblTotalPriceTitle_, lblTotalPriceValue_}) {
        label->setFont(look.fonts.font(AppFonts::Family::proximaNova(AppFonts::Weight::bold), 20));
        label->setTextColor(look.colors.grayscale.black_231F20);
    }
    lblTotalPriceTitle_->setText(LocalizationService::localized("cart_main_totalPrice_title"));

    stvButtons_->setAxis(uikit::UILayoutAxis::horizontal);
    stvButtons_->setAlignment(uikit::UIStackView::Alignment::fill);
    // Gives both buttons the same width. The placing of a lone question button in setModel depends
    // on this.
    stvButtons_->setDistribution(uikit::UIStackView::Distribution::fillEqually);
    stvButtons_->setSpacing(10);
    btnLeft_->setTitle(LocalizationService::localized("requestInfo_buttonCreateQuestion_title"),
                       uikit::UIControl::State::normal);
    btnRight_->setTitle(LocalizationService::localized("request_requestCard_paymentButton_title"),
                        uikit::UIControl::State::normal);
    btnLeft_->setHeight(buttonHeight);
    btnRight_->setHeight(buttonHeight);
    stvButtons_->addArrangedSubview(btnLeft_);
    stvButtons_->addArrangedSubview(btnRight_);

    lblAdditionalInfo_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 12));
    lblAdditionalInfo_->setTextColor(look.colors.grayscale.black_444444);
    lblAdditionalInfo_->setTextAlignment(uikit::NSTextAlignment::center);
    // Zero means no limit, so a long note wraps and makes the bar taller.
    lblAdditionalInfo_->setNumberOfLines(0);

    stvContent_->addArrangedSubview(stvPriceContainer_);
    stvContent_->addArrangedSubview(stvButtons_);
    stvContent_->addArrangedSubview(lblAdditionalInfo_);
}

// An empty optional is still stored, so model() then returns none while the bar goes on showing
// the previous order.
void RequestInfoItemBottomView::setModel(std::optional<Model> model) {
    model_ = std::move(model);
    if (!model_) return;
    // An empty amount removes the whole line, title included, and not just the value.
    stvPriceContainer_->setHidden(model_->totalPrice.empty());
    lblTotalPriceValue_->setText(model_->totalPrice);
    lblAdditionalInfo_->setText(model_->additionalInfo);
    // No note and an empty note are treated alike; otherwise an empty label would still add its
    // gap to the stack.
    lblAdditionalInfo_->setHidden(!model_->additionalInfo || model_->additionalInfo->empty());
    // This button is really hidden and gives up its place, so a lone pay button takes the full
    // width. With the question button alone, it fills the left half and the right half stays
    // blank.
    btnLeft_->setHidden(!model_->isShowQuestionButton);
    // The pay button keeps its half of the line, so a lone question button stays on the left.
    btnRight_->setAlpha(model_->isShowPayButton ? 1 : 0);
    // The transparent button still occupies its half, so its touches are switched off as well.
    btnRight_->setUserInteractionEnabled(model_->isShowPayButton);
    // With neither button wanted, the line itself has to go: the transparent pay button would
    // otherwise hold 48 points of empty space.
    stvButtons_->setHidden(!model_->isShowQuestionButton && !model_->isShowPayButton);
}
