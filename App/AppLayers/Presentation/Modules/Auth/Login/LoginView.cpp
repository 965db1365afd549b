/*
 * Builds the login form and lays it out; what the user enters or taps is handled elsewhere.
 * `create` makes the child views through the constructor, then styles them, puts them into the
 * view tree and constrains them, in that order, because the constraints refer to parents and
 * siblings that must already be in the tree. The logo stays outside the scroll view, while the
 * rest of the form sits in one vertical stack inside it. Texts, fonts and colours are read during
 * this setup, so a finished view keeps the ones it was built with.
 */
#include "App/AppLayers/Presentation/Modules/Auth/Login/LoginView.h"

#include <unicode/unistr.h>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/lists/UIScrollView.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/views/UIImageView.h"

using namespace uikit;

namespace {

// Where `part` first stands in `text`, ignoring case, in UTF-16 units.
std::optional<NSRange> rangeIgnoringCase(const std::string& text, const std::string& part) {
    // Both strings are folded, so letter case in either makes no difference. The first match
    // counts: "No account? Sign up" with the part "SIGN UP" gives location 12 and length 7.
    auto folded = icu::UnicodeString::fromUTF8(text).foldCase();
    const auto foldedPart = icu::UnicodeString::fromUTF8(part).foldCase();
    const int32_t at = folded.indexOf(foldedPart);
    // An empty part is treated as not found, so a returned range has a length above zero.
    if (at < 0 || foldedPart.isEmpty()) return std::nullopt;
    return NSRange{static_cast<std::size_t>(at), static_cast<std::size_t>(foldedPart.length())};
}

}  // namespace

// `btnLogIn_` is declared as an `ActivityButton` but holds a `CommonButton`. `LoginViewController`
// casts it back to bind its alpha, so another kind of button here would break that cast.
LoginView::LoginView(CGRect frame)
    : UIView(frame),
      imgLogo_(UIImageView::create()),
      lblTitleForm_(UILabel::create()),
      inputLogin_(TextInputView::create()),
      inputPassword_(TextInputView::create()),
      btnRecoveryPassword_(UIButton::create(UIButton::ButtonType::system)),
      btnLogIn_(CommonButton::create(CommonButton::Style::solidRed)),
      lblRegistration_(UILabel::create()),
      scrollView_(UIScrollView::create()),
      stvContent_(UIStackView::create()) {}

// The constructor is protected, which rules out `std::make_shared`, hence the plain `new`.
std::shared_ptr<LoginView> LoginView::create(CGRect frame) {
    std::shared_ptr<LoginView> view(new LoginView(frame));
    view->btnLogIn_->setHeight(48);
    view->setupAppearance();
    view->setupSubviews();
    view->setupConstraints();
    return view;
}

void LoginView::setupAppearance() {
    const auto& look = UIConfig::shared();
    const auto text = [](const char* key) { return LocalizationService::localized(key); };
    setBackgroundColor(look.colors.grayscale.white);
    scrollView_->setShowsVerticalScrollIndicator(false);
    stvContent_->setAxis(UILayoutAxis::vertical);
    imgLogo_->setContentMode(UIViewContentMode::scaleAspectFit);
    imgLogo_->setImage(R::image::img_logo().image());

    lblTitleForm_->setFont(look.fonts.font(AppFonts::Family::proximaNova(AppFonts::Weight::bold), 24));
    lblTitleForm_->setTextColor(look.colors.grayscale.black_231F20);
    // The title and the log-in button below share one key, so a changed translation changes both.
    lblTitleForm_->setText(text("auth_login_buttonLogin"));

    inputLogin_->configuration.hint.accept(text("auth_login_inputLogin"));
    inputLogin_->configuration.returnKeyType.accept(UIReturnKeyType::next);
    // The field starts with "+7" for a phone: a whole number pasted after it replaces it.
    inputLogin_->configuration.wholePhoneNumbers.accept(true);
    inputPassword_->configuration.hint.accept(text("auth_login_inputPassword"));
    inputPassword_->configuration.passwordMode.accept(true);
    inputPassword_->configuration.contentType.accept(UITextContentType::password);

    btnRecoveryPassword_->setTitle(text("auth_login_buttonForgotPassword"), UIControl::State::normal);
    btnRecoveryPassword_->titleLabel()->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 15));
    btnRecoveryPassword_->setTitleColor(look.colors.blue.blue_004391, UIControl::State::normal);
    btnLogIn_->setTitle(text("auth_login_buttonLogin"), UIControl::State::normal);

    const std::string offer = text("auth_login_buttonCreateAccount");
    // The offer is joined to the question in one string, then looked up again to colour that part
    // alone. If the lookup finds nothing, the line is still shown, in plain grey.
    NSMutableAttributedString line(NSAttributedString(text("auth_login_labelCreateAccount") + " " + offer));
    if (const auto range = rangeIgnoringCase(line.string(), offer))
        line.addAttributes({.foregroundColor = look.colors.blue.blue_004391}, *range);
    // Colour and font are set before the attributed text: UIKit applies a label colour set
    // afterwards to the whole string, which would wipe out the blue part.
    lblRegistration_->setTextColor(look.colors.grayscale.gray_828282);
    lblRegistration_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 15));
    lblRegistration_->setTextAlignment(NSTextAlignment::center);
    lblRegistration_->setAttributedText(line);
}

void LoginView::setupSubviews() {
    addSubview(imgLogo_);
    addSubview(scrollView_);
    scrollView_->addSubview(stvContent_);
    // The wrapper carries the title's margins, 100 above and 24 below, as part of the stack, so
    // they scroll away with the title.
    const auto titleWrapper = wrapped(*lblTitleForm_, UIEdgeInsets{100, 0, 24, 0});
    for (const std::shared_ptr<UIView>& view :
         std::initializer_list<std::shared_ptr<UIView>>{titleWrapper, inputLogin_, inputPassword_, btnRecoveryPassword_,
                                                        btnLogIn_, lblRegistration_})
        stvContent_->addArrangedSubview(view);
}

void LoginView::setupConstraints() {
    // The logo ends 20 + 60 = 80 points below the top of the safe area. The scroll view starts
    // there, so before any scrolling the title begins at 80 + 100 = 180.
    imgLogo_->makeConstraints([this](ConstraintMaker& make) {
        make.left().equalTo(safeAreaLayoutGuide().leftAnchor()).offset(20);
        make.top().equalTo(safeAreaLayoutGuide().topAnchor()).offset(20);
        make.width().equalTo(140);
        make.height().equalTo(60);
    });
    scrollView_->makeConstraints([this](ConstraintMaker& make) {
        make.top().equalTo(imgLogo_->bottomAnchor());
        make.left().equalTo(safeAreaLayoutGuide().leftAnchor()).offset(20);
        // Offsets grow to the right and downwards, so insets from the right and bottom edges are
        // negative. A safe area 320 wide leaves the form 320 - 20 - 20 = 280.
        make.right().equalTo(safeAreaLayoutGuide().rightAnchor()).offset(-20);
        make.bottom().equalTo(safeAreaLayoutGuide().bottomAnchor()).offset(-38);
    });
    stvContent_->makeConstraints([this](ConstraintMaker& make) {
        // The edges tie the scroll view's content size to the stack, and the equal width keeps
        // that content from scrolling sideways. Without the width the stack would be as wide as
        // its contents ask for.
        make.edges().equalToSuperview();
        make.width().equalTo(scrollView_);
    });
    // Custom spacing applies after the named view and needs that view to be in the stack already,
    // which `setupSubviews` has seen to.
    stvContent_->setCustomSpacing(16, *inputLogin_);
    stvContent_->setCustomSpacing(36, *inputPassword_);
    stvContent_->setCustomSpacing(36, *btnRecoveryPassword_);
    stvContent_->setCustomSpacing(60, *btnLogIn_);
    // The controller puts a tap gesture on this label, so its height is also the height of the
    // area that reacts.
    lblRegistration_->makeConstraints([](ConstraintMaker& make) { make.height().greaterThanOrEqualTo(45); });
}
