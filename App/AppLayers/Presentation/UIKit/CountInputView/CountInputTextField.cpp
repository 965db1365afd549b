/*
 * Builds and styles a quantity field out of four subviews: a box, a line under it, a text input
 * and an OK button. The factory makes the object first and then runs the setup, which styles the
 * subviews, adds them and only then constrains them to their superview. The view does not judge
 * its own text: its owner calls the error switch, which recolours the text and the line together.
 */
#include "App/AppLayers/Presentation/UIKit/CountInputView/CountInputTextField.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/input/KeyboardAvoidance.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;

// Setup runs after construction because it is virtual: called from the constructor, it would not
// reach an override.
std::shared_ptr<CountInputTextField> CountInputTextField::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<CountInputTextField>(new CountInputTextField(frame));
    view->setupViews();
    return view;
}

void CountInputTextField::setupViews() {
    const auto& look = UIConfig::shared();
    setClipsToBounds(true);
    // Only the upper corners show rounded: the box runs 4 points below the clipped bottom.
    bgView_->setBackgroundColor(look.colors.blue.blue_F1F7FD);
    bgView_->layer().setCornerRadius(4);
    tfInput_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 17));
    // The normal colours come from the same switch as the error look, so they are written in one
    // place.
    setInvalid(false);
    tfInput_->setTextAlignment(uikit::NSTextAlignment::center);
    tfInput_->setKeyboardType(uikit::UIKeyboardType::decimalPad);
    // No toolbar above the keyboard: the OK button confirms.
    tfInput_->setInputAccessoryView(uikit::UIView::create());
    uikit::KeyboardAvoidance::setKeyboardDistance(*tfInput_, 0);
    btnOk_->setTitle(LocalizationService::localized("common_ok"), uikit::UIButton::State::normal);
    btnOk_->setTitleColor(look.colors.red.main, uikit::UIButton::State::normal);
    btnOk_->titleLabel()->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 16));

    // The box goes in first, so that the line, the text and the button lie over it.
    addSubview(bgView_);
    addSubview(separator_);
    addSubview(tfInput_);
    addSubview(btnOk_);
    bgView_->makeConstraints([](ConstraintMaker& make) {
        make.left().right().top().equalToSuperview();
        make.bottom().equalToSuperview().offset(4);
    });
    separator_->makeConstraints([](ConstraintMaker& make) {
        make.left().right().bottom().equalToSuperview();
        make.height().equalTo(1);
    });
    tfInput_->makeConstraints([](ConstraintMaker& make) {
        // The 50 points on the right hold the 40-point button and a 10-point gap; the same inset
        // on the left keeps the text centred in the whole box.
        make.left().right().equalToSuperview().inset(50);
        make.top().bottom().equalToSuperview().inset(10);
    });
    btnOk_->makeConstraints([](ConstraintMaker& make) {
        make.width().equalTo(40);
        make.right().top().bottom().equalToSuperview();
    });
}

void CountInputTextField::setInvalid(bool invalid) {
    const auto& colors = UIConfig::shared().colors;
    separator_->setBackgroundColor(invalid ? colors.red.main : colors.blue.blue_002E81);
    tfInput_->setTextColor(invalid ? colors.red.main : colors.grayscale.black_231F20);
}
