/*
 * Builds the registration form: a header on top and, below it, a scrolling column of fields,
 * password section, agreement line and button. create() makes the parts, then styles, nests and
 * constrains them in that order. Behaviour is not decided here; the view only fixes texts,
 * keyboard settings and layout. The region field is a disabled input under a transparent button,
 * so it looks like the other fields but reacts to a tap.
 */
#include "App/AppLayers/Presentation/Modules/Auth/Registration/RegistrationView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/CheckBox/CheckBoxView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/lists/UIScrollView.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/text/UITextView.h"

using namespace uikit;

// Only creates the parts, so the steps in create() can use any of them without a null check.
RegistrationView::RegistrationView(CGRect frame)
    : UIView(frame),
      headerView_(HeaderView::create()),
      inputPhone_(TextInputView::create()),
      inputFirstName_(TextInputView::create()),
      inputSurnameName_(TextInputView::create()),
      inputSecondName_(TextInputView::create()),
      regionContainer_(UIView::create()),
      inputRegion_(TextInputView::create()),
      btnRegion_(UIButton::create(UIButton::ButtonType::custom)),
      lblPasswordTitle_(UILabel::create()),
      lblPasswordSubTitle_(UILabel::create()),
      inputPassword_(TextInputView::create()),
      inputPasswordConfirm_(TextInputView::create()),
      agreementContainer_(UIStackView::create()),
      txtAgreement_(UITextView::create()),
      agreementCheckbox_(CheckBoxView::create()),
      btnRegistration_(CommonButton::create(CommonButton::Style::solidRed)),
      svContainer_(UIScrollView::create()),
      stvContent_(UIStackView::create()) {}

std::shared_ptr<RegistrationView> RegistrationView::create(CGRect frame) {
    std::shared_ptr<RegistrationView> view(new RegistrationView(frame));
    view->btnRegistration_->setHeight(48);
    view->setupAppearance();
    view->addSubviews();
    // Constraints come after the nesting, because they refer to superviews and to views that must
    // share a hierarchy.
    view->setupConstraints();
    return view;
}

void RegistrationView::setupAppearance() {
    const auto& look = UIConfig::shared();
    const auto text = [](const char* key) { return LocalizationService::localized(key); };
    // Sets what the typed fields have in common: the hint and the return key. The region field is
    // not typed into, so it gets its hint alone.
    const auto configure = [&](TextInputView& input, const char* hint, UIReturnKeyType returnKey) {
        input.configuration.hint.accept(text(hint));
        input.configuration.returnKeyType.accept(returnKey);
    };
    setBackgroundColor(look.colors.grayscale.white);
    headerView_->setTitle(HeaderViewTitle{text("auth_registration_title")});

    configure(*inputPhone_, "auth_registration_phoneNumber_hint", UIReturnKeyType::next);
    inputPhone_->configuration.contentType.accept(UITextContentType::telephoneNumber);
    inputPhone_->configuration.maskType.accept(TextInputView::MaskType::phonePlus7());
    inputPhone_->configuration.wholePhoneNumbers.accept(true);
    inputPhone_->configuration.keyboardType.accept(UIKeyboardType::phonePad);
    configure(*inputFirstName_, "auth_registration_firstName_hint", UIReturnKeyType::next);
    configure(*inputSurnameName_, "auth_registration_surname_hint", UIReturnKeyType::next);
    // The return key says done here because the region comes next, and that is chosen by a tap,
    // not typed. The password pair has the same pattern: next, then done.
    configure(*inputSecondName_, "auth_registration_secondName_hint", UIReturnKeyType::done);
    inputRegion_->configuration.hint.accept(text("auth_registration_region"));
    // Disabled so that it never opens the keyboard; the button laid over it takes the tap.
    inputRegion_->configuration.enabled.accept(false);
    btnRegion_->setTitle("", UIControl::State::normal);
    // Empty title and clear background let the field underneath show through.
    btnRegion_->setBackgroundColor(UIColor::clear());

    lblPasswordTitle_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 19));
    lblPasswordTitle_->setTextColor(look.colors.grayscale.black_231F20);
    lblPasswordTitle_->setText(text("auth_registration_password_title"));
    lblPasswordSubTitle_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 14));
    lblPasswordSubTitle_->setTextColor(look.colors.grayscale.black_444444);
    // Zero means no limit on lines, so a long translation wraps instead of being cut off.
    lblPasswordSubTitle_->setNumberOfLines(0);
    lblPasswordSubTitle_->setLineBreakMode(NSLineBreakMode::byWordWrapping);
    lblPasswordSubTitle_->setText(text("auth_registration_password_subtitle"));
    configure(*inputPassword_, "auth_registration_password_hint", UIReturnKeyType::next);
    inputPassword_->configuration.contentType.accept(UITextContentType::password);
    inputPassword_->configuration.passwordMode.accept(true);
    configure(*inputPasswordConfirm_, "auth_registration_passwordConfirm_hint", UIReturnKeyType::done);
    inputPasswordConfirm_->configuration.contentType.accept(UITextContentType::password);
    inputPasswordConfirm_->configuration.passwordMode.accept(true);

    agreementContainer_->setAxis(UILayoutAxis::horizontal);
    agreementContainer_->setDistribution(UIStackView::Distribution::fill);
    agreementContainer_->setAlignment(UIStackView::Alignment::top);
    agreementContainer_->setSpacing(0);
    // The text must stay selectable, or its links would not react to taps, while editing is off so
    // that it cannot be changed.
    txtAgreement_->setEditable(false);
    // With scrolling off the text view takes the height of its content, which the stack needs to
    // give it room; a scrolling one would have no height of its own.
    txtAgreement_->setScrollEnabled(false);
    txtAgreement_->setSelectable(true);
    txtAgreement_->setDataDetectorTypes(UITextView::all);
    // Removes the text view's default top and bottom inset, so the text starts level with the top
    // of the checkbox.
    txtAgreement_->setTextContainerInset({0, 0, 0, 0});
    // The checkbox carries no text of its own, as the agreement text beside it has links.
    agreementCheckbox_->setTitle("");
    btnRegistration_->setTitle(text("auth_registration_buttonRegister_title"), UIControl::State::normal);

    // Leaves 20 points free under the button when the form is scrolled to its end.
    svContainer_->setContentInset({0, 0, 20, 0});
    stvContent_->setAxis(UILayoutAxis::vertical);
    stvContent_->setDistribution(UIStackView::Distribution::fill);
    stvContent_->setAlignment(UIStackView::Alignment::fill);
    stvContent_->setSpacing(16);
}

// Order decides what lies on top: the header is added after the scroll view, and the region button
// after its field so that it receives the touches.
void RegistrationView::addSubviews() {
    addSubview(svContainer_);
    addSubview(headerView_);
    svContainer_->addSubview(stvContent_);
    regionContainer_->addSubview(inputRegion_);
    regionContainer_->addSubview(btnRegion_);
    // The list is the order on screen from top to bottom. Its element type is spelled out because
    // the entries are pointers to different view classes.
    for (const std::shared_ptr<UIView>& view : std::initializer_list<std::shared_ptr<UIView>>{
             inputPhone_, inputFirstName_, inputSurnameName_, inputSecondName_, regionContainer_, lblPasswordTitle_,
             lblPasswordSubTitle_, inputPassword_, inputPasswordConfirm_, agreementContainer_, btnRegistration_})
        stvContent_->addArrangedSubview(view);
    agreementContainer_->addArrangedSubview(agreementCheckbox_);
    agreementContainer_->addArrangedSubview(txtAgreement_);
}

void RegistrationView::setupConstraints() {
    // The header starts at the very top edge, above the safe area, but keeps to the safe area at
    // the sides.
    headerView_->makeConstraints([this](ConstraintMaker& make) {
        make.top().equalToSuperview();
        make.left().right().equalTo(safeAreaLayoutGuide());
    });
    svContainer_->makeConstraints([this](ConstraintMaker& make) {
        make.top().equalTo(headerView_->bottomAnchor());
        make.left().right().bottom().equalTo(safeAreaLayoutGuide());
    });
    // The top and bottom pins give the scroll view its content height. The width is tied to the
    // scroll view itself, so the form scrolls only vertically: at 320 points wide the column is
    // 280, and with 20 on each side the content is 320 again.
    stvContent_->makeConstraints([this](ConstraintMaker& make) {
        make.top().bottom().equalToSuperview();
        make.left().right().equalToSuperview().inset(20);
        make.width().equalTo(svContainer_).offset(-40);
    });
    inputRegion_->makeConstraints([this](ConstraintMaker& make) {
        make.edges().equalToSuperview();
        make.width().equalTo(regionContainer_);
    });
    btnRegion_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    // Each value replaces the general spacing of 16 in the gap after the named view: 42 separates
    // the region from the password section, while 13 keeps the password title close to its
    // subtitle.
    stvContent_->setCustomSpacing(42, *regionContainer_);
    stvContent_->setCustomSpacing(13, *lblPasswordTitle_);
    stvContent_->setCustomSpacing(24, *inputPasswordConfirm_);
    stvContent_->setCustomSpacing(56, *agreementContainer_);
    // The row's own spacing is 0, so this alone sets the gap between checkbox and text.
    agreementContainer_->setCustomSpacing(5, *agreementCheckbox_);
}
