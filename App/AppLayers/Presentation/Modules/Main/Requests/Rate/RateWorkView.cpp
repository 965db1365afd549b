/*
 * Builds the rating screen's view tree in code. create() runs three steps in order: texts and
 * colours, then the hierarchy, then the constraints. The title, stars and comment sit in a
 * vertical stack centred between the header and the send button. That middle area ends at the
 * button, so when the keyboard raises the button the stack moves up with it.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/Rate/RateWorkView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/Rate/RatingStars.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;

RateWorkView::RateWorkView(uikit::CGRect frame)
    : UIView(frame), btnSend_(CommonButton::create(CommonButton::Style::solidRed)) {}

std::shared_ptr<RateWorkView> RateWorkView::create(uikit::CGRect frame) {
    std::shared_ptr<RateWorkView> view(new RateWorkView(frame));
    // The setup steps follow construction, and constraints come last because they refer to
    // superviews and siblings that setupViews() has to attach first.
    view->setupStyles();
    view->setupViews();
    view->setupConstraints();
    return view;
}

void RateWorkView::setupStyles() {
    const auto& look = UIConfig::shared();
    setBackgroundColor(look.colors.grayscale.white);
    // Also sets the rating to zero, so the screen opens with empty stars.
    applyRatingStarsLook(*rateView_);
    lblTitle_->setText(LocalizationService::localized("rateRequest_title"));
    lblTitle_->setFont(look.fonts.font(AppFonts::Family::proximaNova(AppFonts::Weight::bold), 24));
    lblTitle_->setTextColor(look.colors.grayscale.black_231F20);
    lblTitle_->setTextAlignment(uikit::NSTextAlignment::left);
    lblTitle_->setNumberOfLines(0);
    tvComment_->configuration.hint.accept(LocalizationService::localized("rateRequest_inputComment_hint"));
    btnSend_->setTitle(LocalizationService::localized("rateRequest_buttonSend_title"), uikit::UIControl::State::normal);
}

void RateWorkView::setupViews() {
    addSubview(headerView_);
    addSubview(wrapContentView_);
    addSubview(btnSend_);
    wrapContentView_->addSubview(stvContent_);
    stvContent_->setAxis(uikit::UILayoutAxis::vertical);
    stvContent_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvContent_->setAlignment(uikit::UIStackView::Alignment::fill);
    stvContent_->setSpacing(24);
    stvContent_->addArrangedSubview(lblTitle_);
    // Gives 20 points below the title in place of the stack's 24. It follows addArrangedSubview
    // because custom spacing applies to a view already arranged in the stack.
    stvContent_->setCustomSpacing(20, *lblTitle_);
    // The stack's fill alignment stretches its rows to full width; the wrapper takes the stretch
    // and the stars stay at the left.
    stvContent_->addArrangedSubview(wrappedAlignedLeft(*rateView_));
    stvContent_->addArrangedSubview(tvComment_);
}

void RateWorkView::setupConstraints() {
    headerView_->makeConstraints(
        [this](ConstraintMaker& make) { make.top().left().right().equalTo(safeAreaLayoutGuide()); });
    btnSend_->setHeight(48);
    uikit::Constraint bottom;
    btnSend_->makeConstraints([this, &bottom](ConstraintMaker& make) {
        make.left().right().equalToSuperview().inset(20);
        // Kept so that the keyboard helper below can adjust this very constraint. The 21 here and
        // the 21 given to the helper are the same resting inset and must change together.
        bottom = make.bottom().equalTo(safeAreaLayoutGuide()).inset(21).constraint();
    });
    btnSendAboveKeyboard_ = std::make_unique<KeyboardBottomInset>(*this, bottom, 21);
    wrapContentView_->makeConstraints([this](ConstraintMaker& make) {
        make.top().equalTo(headerView_->bottomAnchor());
        make.left().right().equalToSuperview().inset(20);
        make.bottom().equalTo(btnSend_->topAnchor());
    });
    stvContent_->makeConstraints([](ConstraintMaker& make) {
        // No top, bottom or height is set, so the stack is as tall as its content.
        make.left().right().centerY().equalToSuperview();
    });
}
