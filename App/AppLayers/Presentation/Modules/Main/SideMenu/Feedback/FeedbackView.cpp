/*
 * Lays out the feedback form, which has two states under one group of radio buttons: an e-mail
 * state with two text fields and a send button, and a phone state with a table of contacts. Both
 * share one vertical stack, and showEmailContent switches between them by hiding views and
 * swapping the stack's bottom constraint. The form is built in the e-mail state.
 */
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Feedback/FeedbackView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Shell/Config/UIConfig.h"

using namespace uikit;

FeedbackView::FeedbackView(CGRect frame)
    : UIView(frame),
      headerView_(HeaderView::create()),
      radioGroupView_(RadioGroupView::create()),
      lblTitleRadioGroupView_(UILabel::create()),
      stvContentContainer_(UIStackView::create()),
      tfEmail_(TextInputView::create()),
      tfMessage_(TextInputView::create()),
      btnSend_(CommonButton::create(CommonButton::Style::solidRed)),
      tvListContacts_(UITableView::create()) {}

// setupConstraints must come last: it ties views to each other and sets spacing after arranged
// subviews, so they have to be in the tree by then.
std::shared_ptr<FeedbackView> FeedbackView::create(CGRect frame) {
    std::shared_ptr<FeedbackView> view(new FeedbackView(frame));
    view->setupStyles();
    view->setupViews();
    view->setupConstraints();
    return view;
}

void FeedbackView::setupStyles() {
    const auto& look = UIConfig::shared();
    const auto text = [](const char* key) { return LocalizationService::localized(key); };
    setBackgroundColor(look.colors.grayscale.white);
    headerView_->setTitle(HeaderViewTitle(text("feedback_title")));
    // The required hugging priority keeps the header at its natural height, so spare vertical
    // space goes to the content below it.
    headerView_->setContentHuggingPriority(1000, UILayoutAxis::vertical);

    lblTitleRadioGroupView_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 17));
    lblTitleRadioGroupView_->setTextColor(look.colors.grayscale.black_231F20);
    lblTitleRadioGroupView_->setText(text("feedback_typeCommunication_title"));

    tfMessage_->configuration.hint.accept(text("feedback_textField_comment_hint"));
    tfEmail_->configuration.hint.accept(text("feedback_textField_email_hint"));
    tfEmail_->configuration.maskType.accept(TextInputView::MaskType::none());
    tfEmail_->configuration.keyboardType.accept(UIKeyboardType::emailAddress);
    btnSend_->setTitle(text("feedback_buttonSend_title"), UIControl::State::normal);

    stvContentContainer_->setAxis(UILayoutAxis::vertical);
    stvContentContainer_->setAlignment(UIStackView::Alignment::fill);
    stvContentContainer_->setDistribution(UIStackView::Distribution::fill);
    tvListContacts_->setTableFooterView(UIView::create());
    tvListContacts_->setSeparatorStyle(UITableView::SeparatorStyle::none);
    // Matches the e-mail state, in which the phone constraint is switched off in setupConstraints.
    tvListContacts_->setHidden(true);
}

void FeedbackView::setupViews() {
    addSubview(headerView_);
    addSubview(stvContentContainer_);
    addSubview(tvListContacts_);
    addSubview(btnSend_);
    // This is the order from top to bottom. The fields and the table can share the stack because
    // hidden arranged subviews take no room.
    for (const std::shared_ptr<UIView>& view : std::initializer_list<std::shared_ptr<UIView>>{
             lblTitleRadioGroupView_, radioGroupView_, tfEmail_, tfMessage_, tvListContacts_})
        stvContentContainer_->addArrangedSubview(view);
}

void FeedbackView::setupConstraints() {
    headerView_->makeConstraints([this](ConstraintMaker& make) {
        make.top().equalTo(safeAreaLayoutGuide().topAnchor());
        make.left().equalTo(safeAreaLayoutGuide().leftAnchor());
        make.right().equalTo(safeAreaLayoutGuide().rightAnchor());
    });
    stvContentContainer_->makeConstraints([this](ConstraintMaker& make) {
        make.top().equalTo(headerView_->bottomAnchor()).offset(28);
        make.left().equalToSuperview().offset(20);
        make.right().equalToSuperview().offset(-20);
        // In the e-mail state the stack may end higher than 10 points above the button but never
        // lower, so the fields keep their natural height and aren't stretched.
        bottomConstraintEmailContent_ = make.bottom().lessThanOrEqualTo(btnSend_->topAnchor()).offset(-10).constraint();
        // In the phone state the stack reaches exactly to the safe area's bottom, which gives the
        // table, having no natural height of its own, all the space that is left.
        bottomConstraintPhoneContent_ = make.bottom().equalTo(safeAreaLayoutGuide().bottomAnchor()).constraint();
    });
    // The two bottom constraints can't hold together. The button is 48 high and 20 above the safe
    // area's bottom, so one wants the stack to end at least 78 points above that edge and the
    // other exactly on it.
    bottomConstraintPhoneContent_->deactivate();
    btnSend_->makeConstraints([this](ConstraintMaker& make) {
        make.left().equalTo(safeAreaLayoutGuide().leftAnchor()).offset(20);
        make.right().equalTo(safeAreaLayoutGuide().rightAnchor()).offset(-20);
        make.bottom().equalTo(safeAreaLayoutGuide().bottomAnchor()).offset(-20);
    });
    btnSend_->setHeight(48);
    // Each gap follows the view it names. The 30 points after the radio group therefore separate
    // it from the e-mail field in one state and from the table in the other.
    stvContentContainer_->setCustomSpacing(24, *lblTitleRadioGroupView_);
    stvContentContainer_->setCustomSpacing(30, *radioGroupView_);
    stvContentContainer_->setCustomSpacing(16, *tfEmail_);
}

// Can be called repeatedly with the same value, since it sets every part of the state outright
// instead of toggling it.
void FeedbackView::showEmailContent(bool email) {
    if (email) {
        // In both branches the old constraint is released before the new one is activated, so the
        // conflicting pair is never active together.
        bottomConstraintPhoneContent_->deactivate();
        bottomConstraintEmailContent_->activate();
    } else {
        bottomConstraintEmailContent_->deactivate();
        bottomConstraintPhoneContent_->activate();
    }
    tfEmail_->setHidden(!email);
    tfMessage_->setHidden(!email);
    // The button lies outside the stack, and hiding it doesn't free its place; the table gets that
    // space through the phone constraint, which ignores the button.
    btnSend_->setHidden(!email);
    tvListContacts_->setHidden(email);
}
