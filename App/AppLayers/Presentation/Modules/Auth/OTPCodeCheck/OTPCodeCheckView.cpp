/*
 * Builds the screen for entering a one-time code: a header at the top and, above the middle, a
 * stack with the title, explanation, code field and resend controls. The code field is a small
 * view of its own that sets its size from the inside, and the outer stack just places it. Both
 * views are made in two steps, construction and then setup, and in both the children join the tree
 * before constraints name them. The labels get their style here but no text.
 */
#include "App/AppLayers/Presentation/Modules/Auth/OTPCodeCheck/OTPCodeCheckView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/text/UITextField.h"

using namespace uikit;

namespace {

// Shared by both views in this file, so the Myriad Pro texts take their font from one place; the
// title uses another family.
UIFont myriad(AppFonts::Weight weight, CGFloat size) {
    return UIConfig::shared().fonts.font(AppFonts::Family::myriadPro(weight), size);
}

}  // namespace

OTPCodeCheckView::CodeInputView::CodeInputView(CGRect frame)
    : UIView(frame), tfInput_(UITextField::create()), bgView_(UIView::create()), separator_(UIView::create()) {}

// The `setupViews` call is what makes the field usable: after the constructor alone the three
// parts exist but are not yet in the view.
std::shared_ptr<OTPCodeCheckView::CodeInputView> OTPCodeCheckView::CodeInputView::create(CGRect frame) {
    std::shared_ptr<CodeInputView> view(new CodeInputView(frame));
    view->setupViews();
    return view;
}

void OTPCodeCheckView::CodeInputView::setupViews() {
    const auto& colors = UIConfig::shared().colors;
    tfInput_->setKeyboardType(UIKeyboardType::numberPad);
    tfInput_->setFont(myriad(AppFonts::Weight::regular, 34));
    tfInput_->setTextColor(colors.grayscale.black_231F20);
    tfInput_->setTextAlignment(NSTextAlignment::center);
    bgView_->setBackgroundColor(colors.grayscale.gray_F6F6F6);
    separator_->setBackgroundColor(colors.grayscale.gray_BCBCBC);
    // Later subviews lie on top: the text field is added last so that the panel doesn't cover it
    // or take its touches.
    addSubview(bgView_);
    addSubview(separator_);
    addSubview(tfInput_);
    // The panel fixes the height of the whole view: pinned at top and bottom and 50 high, it makes
    // the view 50 high too. Its width stays 154, centred, even when the outer stack stretches the
    // view across the screen.
    bgView_->makeConstraints([](ConstraintMaker& make) {
        make.top().bottom().centerX().equalToSuperview();
        make.width().equalTo(154);
        make.height().equalTo(50);
    });
    // A line one point high along the panel's bottom edge, drawn inside the panel's 50 points and
    // not below them.
    separator_->makeConstraints([this](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(bgView_);
        make.height().equalTo(1);
    });
    // The field is 15 points in from each side of the panel, which leaves 154 - 2 * 15 = 124 for
    // the code. Its height is its own, centred in the view.
    tfInput_->makeConstraints([this](ConstraintMaker& make) {
        make.centerY().equalToSuperview();
        make.left().right().equalTo(bgView_).inset(15);
    });
}

OTPCodeCheckView::OTPCodeCheckView(CGRect frame)
    : UIView(frame),
      headerView_(HeaderView::create()),
      btnCancel_(HeaderButtonCancel::create()),
      lblTitle_(UILabel::create()),
      lblInfo_(UILabel::create()),
      codeInput_(CodeInputView::create()),
      lblResend_(UILabel::create()),
      btnResend_(UIButton::create(UIButton::ButtonType::custom)),
      container_(UIStackView::create()) {}

// Constraints come last because they refer to the superview and because custom spacing needs views
// that are already arranged in the stack.
std::shared_ptr<OTPCodeCheckView> OTPCodeCheckView::create(CGRect frame) {
    std::shared_ptr<OTPCodeCheckView> view(new OTPCodeCheckView(frame));
    view->setupStyles();
    view->setupViews();
    view->setupConstraints();
    return view;
}

void OTPCodeCheckView::setupStyles() {
    const auto& look = UIConfig::shared();
    const auto& gray = look.colors.grayscale;
    setBackgroundColor(gray.white);
    lblTitle_->setFont(look.fonts.font(AppFonts::Family::proximaNova(AppFonts::Weight::bold), 24));
    lblTitle_->setTextColor(gray.black_231F20);
    lblTitle_->setTextAlignment(NSTextAlignment::center);
    lblInfo_->setFont(myriad(AppFonts::Weight::regular, 14));
    lblInfo_->setTextColor(gray.gray_333333);
    lblInfo_->setTextAlignment(NSTextAlignment::center);
    // Zero means no line limit, so a long translation wraps and makes the stack taller instead of
    // being cut off.
    lblInfo_->setNumberOfLines(0);
    lblResend_->setFont(myriad(AppFonts::Weight::regular, 14));
    lblResend_->setTextColor(gray.gray_333333);
    lblResend_->setTextAlignment(NSTextAlignment::center);
    lblResend_->setNumberOfLines(0);
    btnResend_->setTitleColor(look.colors.blue.blue_004391, UIControl::State::normal);
    btnResend_->titleLabel()->setFont(myriad(AppFonts::Weight::heavy, 15));
    btnResend_->setTitle(LocalizationService::localized("auth_otpCode_resendButton"), UIControl::State::normal);
    container_->setAxis(UILayoutAxis::vertical);
    container_->setDistribution(UIStackView::Distribution::fill);
    container_->setAlignment(UIStackView::Alignment::fill);
}

// The order of this list is the order on screen from top to bottom, and the custom spacings count
// on it.
void OTPCodeCheckView::setupViews() {
    addSubview(headerView_);
    addSubview(container_);
    for (const std::shared_ptr<UIView>& view : std::initializer_list<std::shared_ptr<UIView>>{
             lblTitle_, lblInfo_, codeInput_, lblResend_, btnResend_})
        container_->addArrangedSubview(view);
}

void OTPCodeCheckView::setupConstraints() {
    // No height is given, so the header has to bring its own.
    headerView_->makeConstraints([this](ConstraintMaker& make) {
        make.left().right().top().equalTo(safeAreaLayoutGuide());
    });
    // The stack has no top or bottom constraint: its contents give the height and its centre stays
    // 100 points above the middle. In a view 800 high the centre is at 300, and a text that grows
    // by 20 pushes the stack 10 up and 10 down.
    container_->makeConstraints([this](ConstraintMaker& make) {
        make.left().right().equalTo(safeAreaLayoutGuide());
        make.centerY().equalToSuperview().offset(-100);
    });
    // Each gap follows the named view. With the field's 50 and the button's 40 the fixed part is
    // 18 + 18 + 67 + 50 + 40 = 193 points; the three labels add their own heights.
    container_->setCustomSpacing(18, *lblTitle_);
    container_->setCustomSpacing(18, *lblInfo_);
    container_->setCustomSpacing(67, *codeInput_);
    btnResend_->makeConstraints([](ConstraintMaker& make) { make.height().equalTo(40); });
}
