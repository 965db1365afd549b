/*
 * Builds a column of title, explanation, e-mail field and next button, plus a header, and deals
 * with looks and layout alone. The constructor only creates the parts; create() then styles them
 * and lastly arranges them, since constraints can tie views together only once they share a
 * parent. The cancel button is created here but not placed: the controller hands it to the header.
 */
#include "App/AppLayers/Presentation/Modules/Main/Profile/EmailEdit/EmailEditView.h"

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

EmailEditView::EmailEditView(CGRect frame)
    : UIView(frame),
      headerView_(HeaderView::create()),
      btnCancel_(HeaderButtonCancel::create()),
      container_(UIStackView::create()),
      lblTitle_(UILabel::create()),
      lblInfo_(UILabel::create()),
      tfEmail_(TextInputView::create()),
      btnNext_(CommonButton::create(CommonButton::Style::solidBlue)) {}

std::shared_ptr<EmailEditView> EmailEditView::create(CGRect frame) {
    // The constructor is protected and out of reach for std::make_shared, hence the plain new.
    std::shared_ptr<EmailEditView> view(new EmailEditView(frame));
    view->btnNext_->setHeight(40);
    view->setupViews();
    view->setupLayout();
    return view;
}

void EmailEditView::setupViews() {
    const auto text = [](const char* key) { return LocalizationService::localized(key); };
    setBackgroundColor(UIConfig::shared().colors.grayscale.white);
    container_->setAxis(UILayoutAxis::vertical);
    container_->setDistribution(UIStackView::Distribution::fill);
    container_->setAlignment(UIStackView::Alignment::fill);
    styleStepHeading(*lblTitle_, *lblInfo_, NSTextAlignment::center);
    lblTitle_->setText(text("emailEdit_title"));
    lblInfo_->setText(text("emailEdit_description"));
    tfEmail_->configuration.keyboardType.accept(UIKeyboardType::emailAddress);
    tfEmail_->configuration.maskType.accept(TextInputView::MaskType::none());
    tfEmail_->configuration.textAlignment.accept(NSTextAlignment::center);
    tfEmail_->configuration.hint.accept(text("emailEdit_textField_hint"));
    btnNext_->setTitle(text("emailEdit_btnNext_title"), UIControl::State::normal);
}

void EmailEditView::setupLayout() {
    addSubview(headerView_);
    addSubview(container_);
    // Insets run top, left, bottom, right, so the spacing sits in each row's bottom: 18 points
    // under the title and the explanation, 38 between the field and the button.
    container_->addArrangedSubview(wrapped(*lblTitle_, UIEdgeInsets{0, 20, 18, 20}));
    container_->addArrangedSubview(wrapped(*lblInfo_, UIEdgeInsets{0, 20, 18, 20}));
    // Fill alignment stretches each row to the full width, so the field is centred inside a
    // wrapper of its own to keep its 200 points.
    container_->addArrangedSubview(wrapped(*wrappedCenteredX(*tfEmail_), UIEdgeInsets{0, 20, 38, 20}));
    container_->addArrangedSubview(wrappedCenteredX(*btnNext_));
    headerView_->makeConstraints([this](ConstraintMaker& make) {
        make.left().right().top().equalTo(safeAreaLayoutGuide());
    });
    container_->makeConstraints([this](ConstraintMaker& make) {
        make.left().right().equalTo(safeAreaLayoutGuide());
        // In a view 480 points high the column's middle lies at 240 - 100 = 140, which leaves more
        // room below, where the keyboard comes up.
        make.centerY().equalToSuperview().offset(-100);
    });
    tfEmail_->makeConstraints([](ConstraintMaker& make) { make.width().equalTo(emailWidth); });
}
