/*
 * Builds the profile's view tree and deals with looks and layout alone. setup() first styles the
 * parts, then nests them, wrapping most rows to give them margins, and last of all adds the
 * constraints, which need the finished nesting. The main stack holds the scroll view with the save
 * button below it, and the header lies in front of that stack. Two constraints are kept in members
 * so that the header and the stack's bottom edge can be moved later.
 */
#include "App/AppLayers/Presentation/Modules/Main/Profile/Profile/ProfileView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "App/Shell/DI/DependencyProvider.h"

using namespace uikit;

namespace {

// Centred at its own width, pinned top and bottom, inside `insets`.
std::shared_ptr<UIView> centredRow(UIView& view, UIEdgeInsets insets) {
    // The inner wrapper centres the view and the outer one adds the margins, so a stack that
    // stretches its rows does not stretch the view itself.
    return wrapped(*wrappedCenteredX(view), insets);
}

}  // namespace

ProfileView::ProfileView(CGRect frame, std::shared_ptr<ContractInfoView> contractInfo)
    : CustomView(frame), contractInfo_(std::move(contractInfo)) {}

std::shared_ptr<ProfileView> ProfileView::create(CGRect frame) {
    return built(new ProfileView(frame, ContractInfoView::create(DependencyProvider::shared().container())));
}

// An override is not reached from a base class constructor, so this runs only on the finished
// object, with the widgets already created.
void ProfileView::setup() {
    btnSave_->setHeight(saveHeight);
    setupViews();
    setupLayout();
    setupConstraints();
}

void ProfileView::setupViews() {
    const auto& look = UIConfig::shared();
    const auto& colors = look.colors;
    const auto text = [](const char* key) { return LocalizationService::localized(key); };
    setBackgroundColor(colors.grayscale.white);
    for (const auto& stack : {mainStack_, itemsStack_, titleStackView_}) {
        // Pointers are compared, not contents: the title row runs sideways, the other two stacks
        // downwards.
        stack->setAxis(stack == titleStackView_ ? UILayoutAxis::horizontal : UILayoutAxis::vertical);
        stack->setDistribution(UIStackView::Distribution::fill);
        stack->setAlignment(UIStackView::Alignment::fill);
        stack->setSpacing(0);
    }
    btnLogout_->setImage(R::image::icn_logout().image(), UIControl::State::normal);
    lblTitle_->setFont(look.fonts.font(AppFonts::Family::proximaNova(AppFonts::Weight::bold), 24));
    lblTitle_->setTextColor(colors.grayscale.black_231F20);
    lblTitle_->setText(text("profile_title"));
    scrollView_->setKeyboardDismissMode(UIScrollView::KeyboardDismissMode::interactive);
    btnSave_->setTitle(text("profile_apply"), UIControl::State::normal);
    tfPhone_->configuration.hint.accept(text("profile_phone_hint"));
    // The phone is the login: shown, never edited.
    tfPhone_->configuration.enabled.accept(false);
    tfEmail_->configuration.hint.accept(text("profile_email_hint"));
    tfEmail_->configuration.enabled.accept(true);
    tfFirstName_->configuration.hint.accept(text("profile_firstName_hint"));
    tfPatronomycName_->configuration.hint.accept(text("profile_patronomycName_hint"));
    tfLastName_->configuration.hint.accept(text("profile_lastName_hint"));
    const auto deleteLabel = btnDeleteAccount_->titleLabel();
    deleteLabel->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 15));
    btnDeleteAccount_->setTitleColor(colors.grayscale.gray_828282, UIControl::State::normal);
    btnDeleteAccount_->setTitleColor(colors.grayscale.black_231F20, UIControl::State::highlighted);
    btnDeleteAccount_->setTitleColor(colors.grayscale.black_231F20, UIControl::State::selected);
    btnDeleteAccount_->setTitle(text("profile_deleteAccount"), UIControl::State::normal);
}

void ProfileView::setupLayout() {
    const auto& look = UIConfig::shared();
    // Main stack and header overlap at the top. The header is added second and so is drawn in
    // front, with the list scrolling beneath it.
    addSubview(mainStack_);
    addSubview(headerView_);

    // Hiding this wrapper rather than the button takes the margins away too: 10 + 48 + 10 = 68
    // points go back to the list, since a stack gives a hidden row no space.
    wrapBtnSave_ = wrapped(*btnSave_, UIEdgeInsets{10, 20, 10, 20});
    mainStack_->addArrangedSubview(scrollView_);
    mainStack_->addArrangedSubview(wrapBtnSave_);
    scrollView_->addSubview(itemsStack_);

    headerView_->setTopContent(contractInfo_);
    headerView_->setTitle(HeaderViewTitle{std::static_pointer_cast<UIView>(titleStackView_)});
    headerView_->setDisplayCentralContent(false);
    headerView_->centralContainer()->setHidden(true);

    btnRecoveryPassword_->setTitle(LocalizationService::localized("profile_changePassword_title"),
                                   UIControl::State::normal);
    btnRecoveryPassword_->titleLabel()->setFont(
        look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 15));
    btnRecoveryPassword_->setTitleColor(look.colors.blue.blue_004391, UIControl::State::normal);

    // The title row fills its width, so one part has to stretch. The high hugging priority keeps
    // the button at its size and leaves the slack to the title: in a row of 320 points, 60 go to
    // the button and 260 to the title's wrapper.
    btnLogout_->setContentHuggingPriority(750, UILayoutAxis::horizontal);
    titleStackView_->addArrangedSubview(wrapped(*lblTitle_, UIEdgeInsets{15, 20, 15, 15}));
    titleStackView_->addArrangedSubview(btnLogout_);

    wrapModeTesterView_ = wrapped(*testerModeView_, UIEdgeInsets{36, 20, 0, 20});
    wrapBtnRecoveryPassword_ = centredRow(*btnRecoveryPassword_, UIEdgeInsets{40, 20, 0, 20});
    const auto wrapDeleteAccount = centredRow(*btnDeleteAccount_, UIEdgeInsets{10, 20, 20, 20});

    // The fields stand 20 points in from the sides, as every other row's content does.
    const auto field = [](UIView& input) { return wrapped(input, UIEdgeInsets{0, 20, 0, 20}); };
    // The order here is the order on screen. The element type is spelled out because the items are
    // pointers to different classes, from which no common list type could be deduced. The contract
    // and region rows go in unwrapped and so reach both sides.
    for (const std::shared_ptr<UIView>& item : std::initializer_list<std::shared_ptr<UIView>>{
             contractView_, regionView_, field(*tfPhone_), field(*tfEmail_), field(*tfFirstName_),
             field(*tfPatronomycName_), field(*tfLastName_), wrapModeTesterView_, wrapBtnRecoveryPassword_,
             wrapDeleteAccount})
        itemsStack_->addArrangedSubview(item);
}

void ProfileView::setupConstraints() {
    headerView_->makeConstraints([this](ConstraintMaker& make) {
        // The top is tied to the view itself and not to the safe area, so at rest the header
        // reaches up behind the status bar.
        headerTop_ = make.top().equalToSuperview().constraint();
        make.left().right().equalTo(safeAreaLayoutGuide());
    });
    mainStack_->makeConstraints([this](ConstraintMaker& make) {
        make.top().left().right().equalTo(safeAreaLayoutGuide());
        mainStackBottom_ = make.bottom().equalTo(safeAreaLayoutGuide()).constraint();
    });
    itemsStack_->makeConstraints([this](ConstraintMaker& make) {
        // Tying the edges to the scroll view makes the rows' total height the scrollable height;
        // the equal width below rules out sideways scrolling.
        make.edges().equalToSuperview();
        make.width().equalTo(scrollView_);
    });
    btnLogout_->makeConstraints([](ConstraintMaker& make) { make.width().equalTo(60); });
    btnDeleteAccount_->makeConstraints([](ConstraintMaker& make) { make.height().equalTo(40); });
}
