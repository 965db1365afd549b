/*
 * Builds the buttons of a screen header around one shared platform button, which the base class
 * makes and connects to a replaceable action. Each create() first makes the object, then connects
 * the action, then lays out the subviews, and that order lets the action hold a weak reference to
 * an owned view. The subclasses differ in what they put around or inside the platform button: an
 * arrow with a title, plain text, or an icon with a spinner. Their setters keep the value given,
 * where there is a getter for it, and pass it on to the subview that shows it.
 */
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderButtons.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;
using uikit::UIButton;

namespace {

uikit::UIFont semibold(uikit::CGFloat size) {
    return UIConfig::shared().fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), size);
}

// An empty string counts as blank too, as the search finds nothing in it. Only ASCII white space
// is looked for, so a non-breaking space counts as text.
bool isBlank(const std::string& text) {
    return text.find_first_not_of(" \t\n\r\v\f") == std::string::npos;
}

// The text button of the cancel and title buttons: over the whole height, 20 points inside left and right.
void placeTextButton(UIButton& button) {
    // The view takes its width from the text: a button 60 points wide makes it 20 + 60 + 20 = 100.
    button.makeConstraints([](ConstraintMaker& make) {
        make.top().bottom().equalToSuperview();
        make.left().right().equalToSuperview().inset(20);
    });
}

}  // namespace

HeaderButton::HeaderButton() : btnAction_(UIButton::create()) {
    btnAction_->setTranslatesAutoresizingMaskIntoConstraints(false);
}

// The closure looks `action_` up at the moment of the tap, so setAction() may be called at any
// time later and the newest action runs. It holds the view weakly because the view owns the button
// that keeps the closure.
void HeaderButton::setupAction() {
    btnAction_->addAction(UIButton::Event::touchUpInside, [weak = weakAs<HeaderButton>()] {
        if (const auto button = weak.lock()) button->action_();
    });
}

// setupAction() takes a weak reference to the view, so it can run only once the shared pointer
// exists, not in the constructor.
std::shared_ptr<HeaderButtonBack> HeaderButtonBack::create() {
    auto button = std::shared_ptr<HeaderButtonBack>(new HeaderButtonBack());
    button->setupAction();
    button->setupViews();
    return button;
}

void HeaderButtonBack::setupViews() {
    stackView_->setAxis(uikit::UILayoutAxis::horizontal);
    stackView_->setDistribution(uikit::UIStackView::Distribution::fill);
    stackView_->setAlignment(uikit::UIStackView::Alignment::fill);
    lblTitle_->setFont(semibold(17));
    lblTitle_->setTextColor(UIConfig::shared().colors.grayscale.black_231F20);
    lblTitle_->setNumberOfLines(1);
    // A low hugging priority lets the label stretch to fill the stack's spare width, while the
    // arrow keeps its fixed 52 points.
    lblTitle_->setContentHuggingPriority(250, uikit::UILayoutAxis::horizontal);
    btnAction()->setImage(R::image::icn_header_back().image(), UIButton::State::normal);
    btnAction()->makeConstraints([](ConstraintMaker& make) { make.width().equalTo(52); });

    addSubview(stackView_);
    stackView_->makeConstraints([](ConstraintMaker& make) {
        make.left().top().bottom().equalToSuperview();
        make.right().equalToSuperview().inset(15);
    });
    stackView_->addArrangedSubview(wrapped(*btnAction(), uikit::UIEdgeInsets{0, 4, 0, 0}));
    stackView_->addArrangedSubview(lblTitle_);
    // No title is set yet, so this hides the label and the stack shows the arrow alone.
    updateTitle();
}

// The title is kept as given, even a blank one: after "  " title() still returns the two spaces
// while the label is hidden.
void HeaderButtonBack::setTitle(std::optional<std::string> title) {
    title_ = std::move(title);
    updateTitle();
}

// A hidden label drops out of the stack's layout, so a missing or blank title takes up no width
// beside the arrow.
void HeaderButtonBack::updateTitle() {
    lblTitle_->setText(title_);
    lblTitle_->setHidden(!title_ || isBlank(*title_));
}

std::shared_ptr<HeaderButtonCancel> HeaderButtonCancel::create() {
    auto button = std::shared_ptr<HeaderButtonCancel>(new HeaderButtonCancel());
    button->setupAction();
    button->setupViews();
    return button;
}

void HeaderButtonCancel::setupViews() {
    const auto& button = btnAction();
    button->setTitle(LocalizationService::localized("common_cancel"), UIButton::State::normal);
    button->titleLabel()->setFont(semibold(15));
    button->setTitleColor(UIConfig::shared().colors.grayscale.gray_828282, UIButton::State::normal);
    addSubview(button);
    placeTextButton(*button);
}

std::shared_ptr<HeaderButtonWithTitle> HeaderButtonWithTitle::create() {
    auto button = std::shared_ptr<HeaderButtonWithTitle>(new HeaderButtonWithTitle());
    button->setupAction();
    button->setupViews();
    return button;
}

// No text is set here; the button stays without one until setTitle() is called.
void HeaderButtonWithTitle::setupViews() {
    const auto& button = btnAction();
    button->titleLabel()->setFont(semibold(15));
    button->setTitleColor(UIConfig::shared().colors.blue.blue_004391, UIButton::State::normal);
    addSubview(button);
    placeTextButton(*button);
}

void HeaderButtonWithTitle::setTitle(std::optional<std::string> title) {
    title_ = std::move(title);
    btnAction()->setTitle(title_, UIButton::State::normal);
}

// None means "no change": the current font stays, and a font set earlier is not swapped back for
// the header's own.
void HeaderButtonWithTitle::setFont(std::optional<uikit::UIFont> font) {
    if (font) btnAction()->titleLabel()->setFont(*font);
}

// As with the font, none keeps the colour in use.
void HeaderButtonWithTitle::setTitleColor(std::optional<uikit::UIColor> color) {
    if (color) btnAction()->setTitleColor(color, UIButton::State::normal);
}

std::shared_ptr<HeaderButtonWithIcon> HeaderButtonWithIcon::create() {
    auto button = std::shared_ptr<HeaderButtonWithIcon>(new HeaderButtonWithIcon());
    button->setupAction();
    button->setupViews();
    return button;
}

void HeaderButtonWithIcon::setupViews() {
    ivIcon_->setContentMode(iconContentMode_);
    activity_->setAlpha(0);
    addSubview(ivIcon_);
    // The order of adding sets the layers: the button lies over the icon to take its taps, and the
    // spinner is drawn above both.
    addSubview(btnAction());
    addSubview(activity_);
    ivIcon_->makeConstraints([](ConstraintMaker& make) {
        make.edges().equalToSuperview();
        // With the icon pinned to all edges, this width becomes the width of the whole header
        // button.
        make.width().equalTo(52);
    });
    btnAction()->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    activity_->makeConstraints([](ConstraintMaker& make) { make.center().equalToSuperview(); });
}

// The content mode is applied again with each image, so the order in which a screen sets icon and
// mode does not matter.
void HeaderButtonWithIcon::setIcon(std::optional<uikit::UIImage> icon) {
    icon_ = std::move(icon);
    ivIcon_->setImage(icon_);
    ivIcon_->setContentMode(iconContentMode_);
}

// The mode is remembered as well as applied, because setIcon() reads it back for the next image.
void HeaderButtonWithIcon::setIconContentMode(uikit::UIViewContentMode mode) {
    iconContentMode_ = mode;
    ivIcon_->setContentMode(mode);
}
