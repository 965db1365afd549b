/*
 * Builds the phone screen as a header and one column of title, explanation, phone field and
 * button. create() runs the constructor, then appearance, view tree and constraints in that order,
 * since the constraints relate views that must already be in the tree. The button is a row of the
 * column, so a single centring constraint places it together with the field.
 */
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/PhoneInput/PhoneInputView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Auth/Common/StepHeading.h"
#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"

using namespace uikit;

PhoneInputView::PhoneInputView(CGRect frame)
    : UIView(frame),
      headerView_(HeaderView::create()),
      btnCancel_(HeaderButtonCancel::create()),
      container_(UIStackView::create()),
      lblTitle_(UILabel::create()),
      lblInfo_(UILabel::create()),
      tfPhone_(TextInputView::create()),
      btnNext_(CommonButton::create(CommonButton::Style::solidBlue)) {}

std::shared_ptr<PhoneInputView> PhoneInputView::create(CGRect frame) {
    std::shared_ptr<PhoneInputView> view(new PhoneInputView(frame));
    // Set on the button itself, as setupConstraints() gives it no height.
    view->btnNext_->setHeight(40);
    view->setupAppearance();
    view->setupSubviews();
    view->setupConstraints();
    return view;
}

void PhoneInputView::setupAppearance() {
    const auto& look = UIConfig::shared();
    const auto text = [](const char* key) { return LocalizationService::localized(key); };
    setBackgroundColor(look.colors.grayscale.white);
    container_->setAxis(UILayoutAxis::vertical);
    styleStepHeading(*lblTitle_, *lblInfo_, NSTextAlignment::center);
    lblTitle_->setText(text("auth_passwordPhone_title"));
    // A starting text; the controller replaces it when the view model has a description.
    lblInfo_->setText(text("auth_passwordPhone_info"));
    tfPhone_->configuration.maskType.accept(TextInputView::MaskType::phonePlus7());
    tfPhone_->configuration.wholePhoneNumbers.accept(true);
    // This keypad has no return key; the controller ends editing on a tap instead.
    tfPhone_->configuration.keyboardType.accept(UIKeyboardType::phonePad);
    tfPhone_->configuration.textAlignment.accept(NSTextAlignment::center);
    btnNext_->setTitle(text("auth_passwordPhone_buttonSend"), UIControl::State::normal);
}

void PhoneInputView::setupSubviews() {
    addSubview(headerView_);
    addSubview(container_);
    container_->addArrangedSubview(wrapped(*lblTitle_, UIEdgeInsets{0, 20, 18, 20}));
    container_->addArrangedSubview(wrapped(*lblInfo_, UIEdgeInsets{0, 20, 18, 20}));
    // Two wrappers: the inner one centres the field so that it can keep its own width, where a
    // plain row would be stretched across the column; the outer one adds the margins and the gap
    // of 38 points before the button.
    container_->addArrangedSubview(wrapped(*wrappedCenteredX(*tfPhone_), UIEdgeInsets{0, 20, 38, 20}));
    container_->addArrangedSubview(wrappedCenteredX(*btnNext_));
}

void PhoneInputView::setupConstraints() {
    headerView_->makeConstraints([this](ConstraintMaker& make) {
        make.left().right().top().equalTo(safeAreaLayoutGuide());
    });
    container_->makeConstraints([this](ConstraintMaker& make) {
        make.left().right().equalTo(safeAreaLayoutGuide());
        // Lifts the column by 100 points: in a view 480 high the middle is at 240, so the column's
        // centre lies at 140.
        make.centerY().equalToSuperview().offset(-100);
    });
    // The centring wrapper leaves the width open, so it is fixed here. The constant is static,
    // which is why the closure captures nothing.
    tfPhone_->makeConstraints([](ConstraintMaker& make) { make.width().equalTo(phoneWidth); });
}
