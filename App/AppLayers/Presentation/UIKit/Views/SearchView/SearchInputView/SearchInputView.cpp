/*
 * Builds the search bar and makes output.text the single record of what the field holds. Typing
 * and text from the owner both go through textDidChange, which drops repeats and shows or hides
 * the clear image; a clear tap goes through clearText, which reports every time. The hint and
 * enabled relays act on the field as soon as they are subscribed and again on each change. The
 * setup steps run in create, in order, because constraints and bindings rely on the containers
 * made in setupViews.
 */
#include "App/AppLayers/Presentation/UIKit/Views/SearchView/SearchInputView/SearchInputView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/views/UIScreen.h"

using uikit::ConstraintMaker;

namespace {

// The icons are 16 points high in a row of 50 less the hairline: they sit in the middle of their containers.
std::shared_ptr<uikit::UIView> wrappedIcon(uikit::UIImageView& icon, uikit::UIEdgeInsets insets) {
    // The centre is required, while the top and bottom margins have priority 999, just under
    // required. A container shorter than 15 + 16 + 15 = 46 points therefore gives up the margins
    // instead of causing a conflict. At 49.5 points the icon has 16.75 above and below, so they
    // hold.
    return wrapped(icon, [insets](ConstraintMaker& make) {
        make.left().equalToSuperview().offset(insets.left);
        make.right().equalToSuperview().offset(-insets.right);
        make.centerY().equalToSuperview();
        make.top().greaterThanOrEqualToSuperview().offset(insets.top).priority(999);
        make.bottom().lessThanOrEqualToSuperview().offset(-insets.bottom).priority(999);
    });
}

}  // namespace

// The screen's scale is read once, here. A bar that already exists keeps its hairline if the scale
// changes later.
SearchInputView::SearchInputView(uikit::CGRect frame)
    : UIView(frame),
      configuration{.hint = rx::BehaviorRelay<std::string>(LocalizationService::localized("search_searchScreen_input_hint"))},
      separatorHeight_(1 / uikit::UIScreen::main().scale()) {}

// The bindings need weak pointers to the view, which exist only after a shared_ptr owns it, so
// nothing is set up in the constructor.
std::shared_ptr<SearchInputView> SearchInputView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<SearchInputView>(new SearchInputView(frame));
    view->setupViews();
    view->setupConstraints();
    view->setupStyle();
    view->setupBindings();
    return view;
}

void SearchInputView::setupViews() {
    addSubview(bgView_);
    addSubview(separator_);
    bgView_->addSubview(stvContent_);
    // Made before the icon's container but added last: the order of the addArrangedSubview calls
    // decides the order from left to right.
    removeTextContainer_ = wrappedIcon(*imgRemoveText_, uikit::UIEdgeInsets{15, 12, 15, 15});
    stvContent_->addArrangedSubview(wrappedIcon(*imgSearchIcon_, uikit::UIEdgeInsets{15, 15, 15, 0}));
    stvContent_->addArrangedSubview(wrapped(*tfInput_, uikit::UIEdgeInsets{15, 12, 15, 0}));
    stvContent_->addArrangedSubview(removeTextContainer_);
}

void SearchInputView::setupConstraints() {
    makeConstraints([](ConstraintMaker& make) { make.height().equalTo(height); });
    bgView_->makeConstraints([](ConstraintMaker& make) { make.top().left().right().equalToSuperview(); });
    stvContent_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    const auto hairline = separatorHeight_;
    // The hairline is taken out of the bar's 50 points, not added to them. Pinned between the
    // background and the bar's bottom, it leaves the background 49.5 points at a scale of 2.
    separator_->makeConstraints([this, hairline](ConstraintMaker& make) {
        make.top().equalTo(bgView_->bottomAnchor());
        make.height().equalTo(hairline);
        make.left().right().bottom().equalToSuperview();
    });
    for (const auto& icon : {imgSearchIcon_, imgRemoveText_})
        icon->makeConstraints([](ConstraintMaker& make) { make.size().equalTo(uikit::CGSize{16, 16}); });
    // The field gives way to the fixed icons.
    tfInput_->setContentHuggingPriority(1, uikit::UILayoutAxis::horizontal);
}

void SearchInputView::setupStyle() {
    const auto& look = UIConfig::shared();
    bgView_->setBackgroundColor(look.colors.grayscale.gray_F6F6F6);
    separator_->setBackgroundColor(look.colors.grayscale.gray_BCBCBC);
    imgSearchIcon_->setImage(R::image::icn_reaserch().image());
    imgRemoveText_->setImage(R::image::icn_remove().image());
    imgSearchIcon_->setContentMode(uikit::UIViewContentMode::scaleAspectFit);
    imgRemoveText_->setContentMode(uikit::UIViewContentMode::scaleAspectFit);
    stvContent_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvContent_->setAlignment(uikit::UIStackView::Alignment::fill);
    tfInput_->setPlaceholder(LocalizationService::localized("search_searchScreen_input_hint"));
    tfInput_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 17));
    tfInput_->setTextColor(look.colors.grayscale.black_231F20);
}

void SearchInputView::setupBindings() {
    const auto weak = weakAs<SearchInputView>();
    // The relay is copied into the closure, so no pointer to the view is needed; the copy has to
    // share its subscribers with the original, or owners would hear nothing.
    uikit::controlEvent(tfInput_, uikit::UIControl::Event::editingDidBegin)
        .subscribe([relay = output.startEditing](const rx::Unit&) { relay.accept(rx::Unit()); })
        .disposed(bag_);
    uikit::controlEvent(tfInput_, uikit::UIControl::Event::editingDidEnd)
        .subscribe([relay = output.endEditing](const rx::Unit&) { relay.accept(rx::Unit()); })
        .disposed(bag_);
    // The stream also delivers the current text on subscription. That first "" goes through
    // textDidChange and hides the clear image of a new bar.
    uikit::text(tfInput_)
        .subscribe([weak](const std::string& text) {
            if (const auto view = weak.lock()) view->textDidChange(text);
        })
        .disposed(bag_);
    // The container takes the taps because a hidden view gets no touches, and because its 12 + 16
    // + 15 = 43 points of width are easier to hit than the 16 of the icon.
    uikit::whenRecognized(uikit::tapGesture(removeTextContainer_))
        .subscribe([weak](const auto&) {
            if (const auto view = weak.lock()) view->clearText();
        })
        .disposed(bag_);
    // A text the owner sets (a search shown again) is the field's text as much as a typed one: it is reported and
    // gets its clear image.
    input.text.asObservable()
        .subscribe([weak](const std::string& text) {
            const auto view = weak.lock();
            if (!view) return;
            view->tfInput_->setText(text);
            // Setting the text from code is not an edit and does not come back through the field's
            // stream, so the report is made by hand.
            view->textDidChange(text);
        })
        .disposed(bag_);
    configuration.hint.asObservable()
        .subscribe([weak](const std::string& hint) {
            if (const auto view = weak.lock()) view->tfInput_->setPlaceholder(hint);
        })
        .disposed(bag_);
    // Switches the field alone. Its touches then fall through to the views behind it, while the
    // clear container goes on taking taps.
    configuration.enabled.asObservable()
        .subscribe([weak](bool enabled) {
            if (const auto view = weak.lock()) view->tfInput_->setUserInteractionEnabled(enabled);
        })
        .disposed(bag_);
}

// Comparing with the relay filters out stream events that carry no new text, such as the start and
// end of editing. A relay still at nullopt differs from every string, so the first value passes
// even when empty.
void SearchInputView::textDidChange(const std::string& text) {
    if (output.text.value() != text) output.text.accept(text);
    imgRemoveText_->setHidden(text.empty());
}

// Leaves textDidChange out on purpose of the report: a tap on an empty field must still send "",
// which the comparison there would swallow. Only the icon is hidden, not its container, so the
// field keeps its width.
void SearchInputView::clearText() {
    tfInput_->setText("");
    output.text.accept(std::string());
    imgRemoveText_->setHidden(true);
}
