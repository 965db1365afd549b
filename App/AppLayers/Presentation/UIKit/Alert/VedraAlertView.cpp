/*
 * Builds the alert's card and wires its buttons. create() constructs the view, then setupViews()
 * reads the stored configuration to stack the title, subtitle, content and button row from top to
 * bottom, and setupBindings() connects the relays to the buttons. Parts that the configuration
 * leaves out are not stacked, but their labels and buttons exist all the same, so the bindings
 * need no null checks. The card reports taps and leaves closing to its owner.
 */
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Common/Extensions/Uppercased.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/controls/Binders.h"
#include "platform/uikit/controls/Streams.h"

using uikit::ConstraintMaker;
using uikit::UIButton;
using uikit::UIView;

// With Custom ruled out, whatever is not Ok is taken as Yes, so a further alternative in the
// variant would silently get the "common_yes" title until it is handled here.
std::string VedraAlertView::OkButtonType::title() const {
    if (const auto* custom = std::get_if<Custom>(&kind)) return custom->text;
    return uppercased(LocalizationService::localized(std::holds_alternative<Ok>(kind) ? "common_ok" : "common_yes"));
}

std::string VedraAlertView::CancelButtonType::title() const {
    if (const auto* custom = std::get_if<Custom>(&kind)) return custom->text;
    return uppercased(LocalizationService::localized("common_cancel"));
}

// The 200 by 200 frame is just a starting value; layout replaces it once the card has constraints.
VedraAlertView::VedraAlertView(Configuration configuration)
    : UIView(uikit::CGRect{0, 0, 200, 200}), configuration_(std::move(configuration)) {}

std::shared_ptr<VedraAlertView> VedraAlertView::create(Configuration configuration) {
    std::shared_ptr<VedraAlertView> view(new VedraAlertView(std::move(configuration)));
    view->setupViews();
    view->setupBindings();
    return view;
}

void VedraAlertView::setupViews() {
    const auto& look = UIConfig::shared();
    const auto alignment = configuration_.titleAlignment == TitleAlignment::left ? uikit::NSTextAlignment::left
                                                                                   : uikit::NSTextAlignment::center;
    setClipsToBounds(true);
    setBackgroundColor(look.colors.grayscale.white);

    lblTitle_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 19));
    lblTitle_->setTextColor(look.colors.grayscale.black_231F20);
    // Zero lines means no limit, so a long text wraps and makes the card taller.
    lblTitle_->setNumberOfLines(0);
    lblTitle_->setTextAlignment(alignment);
    lblSubTitle_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 17));
    lblSubTitle_->setTextColor(look.colors.grayscale.gray_333333);
    lblSubTitle_->setNumberOfLines(0);
    lblSubTitle_->setTextAlignment(alignment);
    const auto buttonFont = look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 16);
    btnCancel_->setTitleColor(look.colors.grayscale.gray_828282, UIButton::State::normal);
    btnCancel_->titleLabel()->setFont(buttonFont);
    btnOk_->setTitleColor(look.colors.red.main, UIButton::State::normal);
    btnOk_->titleLabel()->setFont(buttonFont);

    mainStack_->setAxis(uikit::UILayoutAxis::vertical);
    mainStack_->setDistribution(uikit::UIStackView::Distribution::fill);
    mainStack_->setAlignment(uikit::UIStackView::Alignment::fill);
    addSubview(mainStack_);
    mainStack_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    buttonStack_->setDistribution(uikit::UIStackView::Distribution::fill);
    buttonStack_->setAlignment(uikit::UIStackView::Alignment::bottom);
    buttonStack_->setSpacing(buttonSpacing);

    // Presence counts, not length: an empty string still adds a row with its top inset, while
    // nullopt adds none.
    if (configuration_.title) {
        lblTitle_->setText(configuration_.title);
        mainStack_->addArrangedSubview(wrapped(*lblTitle_, uikit::UIEdgeInsets{20, 25, 0, 25}));
    }
    if (configuration_.subTitle) {
        lblSubTitle_->setText(configuration_.subTitle);
        // The first text row sits 20 points from the top; below a title the gap is 14. After a
        // title line of 19 points the subtitle starts at 20 + 19 + 14 = 53.
        const uikit::CGFloat top = configuration_.title ? 14 : 20;
        mainStack_->addArrangedSubview(wrapped(*lblSubTitle_, uikit::UIEdgeInsets{top, 25, 0, 25}));
    }
    if (const auto& content = configuration_.contentView) {
        mainStack_->addArrangedSubview(wrapped(*content, uikit::UIEdgeInsets{20, 25, 0, 25}));
    }
    // The button row, last, so the card ends right below the buttons: the stack against the right edge, 25
    // points in, and at least 20 points from the left.
    auto buttonRow = UIView::create();
    buttonRow->addSubview(buttonStack_);
    // In fit mode this row can decide the card's width: buttons 48 and 16 points wide need 20 + 48
    // + 16 + 16 + 25 = 125 points. Without buttons the stack is empty and the row has no height.
    buttonStack_->makeConstraints([](ConstraintMaker& make) {
        make.top().bottom().equalToSuperview();
        make.right().equalToSuperview().offset(-25);
        make.left().greaterThanOrEqualToSuperview().offset(20);
    });
    mainStack_->addArrangedSubview(buttonRow);

    const auto addButton = [this](const std::shared_ptr<UIButton>& button, const std::string& title) {
        button->setTitle(title, UIButton::State::normal);
        button->makeConstraints([](ConstraintMaker& make) { make.height().equalTo(buttonHeight); });
        buttonStack_->addArrangedSubview(button);
    };
    // The order of these two calls is the order in the row: cancel first, ok nearest the right
    // edge.
    if (configuration_.buttonCancel) addButton(btnCancel_, configuration_.buttonCancel->title());
    if (configuration_.buttonOk) addButton(btnOk_, configuration_.buttonOk->title());
}

void VedraAlertView::setupBindings() {
    // A publish relay holds no value, so a button keeps its initial enabled state until the first
    // accept(), and a value sent before this binding exists is lost.
    input.enableOkButton.asObservable().bind(uikit::enabledBinding(btnOk_)).disposed(bag_);
    input.enableCancelButton.asObservable().bind(uikit::enabledBinding(btnCancel_)).disposed(bag_);
    uikit::tap(btnOk_).bind(output.didOk).disposed(bag_);
    uikit::tap(btnCancel_).bind(output.didCancel).disposed(bag_);
}
