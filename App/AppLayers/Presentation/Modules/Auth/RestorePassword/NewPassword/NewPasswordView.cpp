/*
 * Lays out the new password screen in code. create() runs the constructor and then three steps in
 * a fixed order: texts and styles, the view tree, and the constraints, which relate views to one
 * another and so need them in the tree already. The column of texts and fields and the button are
 * separate subviews, so the button can follow the keyboard while the column gives way to it.
 */
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/NewPassword/NewPasswordView.h"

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

NewPasswordView::NewPasswordView(CGRect frame)
    : UIView(frame),
      headerView_(HeaderView::create()),
      btnCancel_(HeaderButtonCancel::create()),
      container_(UIStackView::create()),
      lblTitle_(UILabel::create()),
      lblInfo_(UILabel::create()),
      tfPassword_(TextInputView::create()),
      tfPasswordConfirm_(TextInputView::create()),
      btnNext_(CommonButton::create(CommonButton::Style::solidRed)) {}

std::shared_ptr<NewPasswordView> NewPasswordView::create(CGRect frame) {
    std::shared_ptr<NewPasswordView> view(new NewPasswordView(frame));
    view->btnNext_->setHeight(40);
    view->setupAppearance();
    view->setupSubviews();
    view->setupConstraints();
    return view;
}

void NewPasswordView::setupAppearance() {
    const auto& look = UIConfig::shared();
    const auto text = [](const char* key) { return LocalizationService::localized(key); };
    setBackgroundColor(look.colors.grayscale.white);
    container_->setAxis(UILayoutAxis::vertical);
    styleStepHeading(*lblTitle_, *lblInfo_, NSTextAlignment::left);
    lblTitle_->setText(text("auth_passwordInput_title"));
    lblInfo_->setText(text("auth_passwordInput_info"));
    tfPassword_->configuration.passwordMode.accept(true);
    tfPassword_->configuration.hint.accept(text("auth_passwordInput_password_hint"));
    tfPasswordConfirm_->configuration.passwordMode.accept(true);
    tfPasswordConfirm_->configuration.hint.accept(text("auth_passwordInput_passwordConfirm_hint"));
    btnNext_->setTitle(text("auth_passwordInput_send"), UIControl::State::normal);
}

void NewPasswordView::setupSubviews() {
    addSubview(headerView_);
    addSubview(container_);
    addSubview(btnNext_);
    // Each pair is a row and the gap below it: 18 points under the title, 16 under the explanation
    // and the first field, none under the last. The raw pointers only borrow from the members.
    const std::pair<UIView*, CGFloat> rows[] = {
        {lblTitle_.get(), 18}, {lblInfo_.get(), 16}, {tfPassword_.get(), 16}, {tfPasswordConfirm_.get(), 0}};
    for (const auto& [view, gap] : rows) container_->addArrangedSubview(wrapped(*view, UIEdgeInsets{0, 20, gap, 20}));
}

void NewPasswordView::setupConstraints() {
    headerView_->makeConstraints([this](ConstraintMaker& make) {
        make.left().right().top().equalTo(safeAreaLayoutGuide());
    });
    container_->makeConstraints([this](ConstraintMaker& make) {
        make.left().right().equalTo(safeAreaLayoutGuide());
        // The low priority lets centring yield to the two limits below. In a view 600 high, a
        // column of 240 is centred at 230 and spans 110 to 350; if the button's top rises to 300,
        // the column must end by 284 and moves up 66 points.
        make.centerY().equalToSuperview().offset(-70).priority(250);
        make.top().greaterThanOrEqualTo(headerView_->bottomAnchor());
        make.bottom().lessThanOrEqualTo(btnNext_->topAnchor()).offset(-16);
    });
    // Filled inside the closure and used after it, so that the keyboard inset works on this very
    // constraint and adds no second one.
    Constraint bottom;
    btnNext_->makeConstraints([this, &bottom](ConstraintMaker& make) {
        make.left().right().equalTo(safeAreaLayoutGuide()).inset(20);
        bottom = make.bottom().equalTo(safeAreaLayoutGuide()).inset(20).constraint();
    });
    // The 20 is the same as the inset given to the constraint above; change the two together.
    btnNextAboveKeyboard_ = std::make_unique<KeyboardBottomInset>(*this, bottom, 20);
}
