/*
 * Builds a search bar and keeps the field, the clear image and the output relays in step. Typed
 * text arrives from the field's stream, passes through textChanged and reaches output.text only
 * when it differs from the last value; a clear tap writes to the field and the relay directly, and
 * text from the owner goes to the field alone. create runs the four setup steps in a fixed order,
 * since each later step uses views or values made by an earlier one.
 */
#include "App/AppLayers/Presentation/UIKit/Views/SearchView/SearchInputView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/views/UIScreen.h"

using uikit::ConstraintMaker;

namespace {

std::string hintText() { return LocalizationService::localized("search_searchScreen_input_hint"); }

}  // namespace

// The hint relay starts with the localized text, so the bar has a placeholder even if the owner
// never sets one.
SearchInputView::SearchInputView(uikit::CGRect frame)
    : UIView(frame), configuration{.hint = rx::BehaviorRelay<std::string>(hintText())} {}

std::shared_ptr<SearchInputView> SearchInputView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<SearchInputView>(new SearchInputView(frame));
    // Must be set before setupConstraints, which copies the value into the separator's height. It
    // comes to one device pixel: 0.5 points at a scale of 2, a third of a point at 3.
    view->separatorHeight_ = 1 / uikit::UIScreen::main().scale();
    // Views come first, because constraints between them need a shared hierarchy, and because the
    // wrapper that setupConstraints and setupBindings use is created there.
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
    // The 16-point images stand centred in the 50-point row.
    const auto centredImage = [](uikit::UIView& image, uikit::CGFloat left, uikit::CGFloat right) {
        // Left and right are fixed on both sides, so the wrapper's width follows from the image:
        // 15 + 16 + 0 = 31 points for the search icon and 12 + 16 + 15 = 43 for the clear image.
        return wrapped(image, [left, right](ConstraintMaker& make) {
            make.left().equalToSuperview().offset(left);
            make.right().equalToSuperview().inset(right);
            make.centerY().equalToSuperview();
            make.top().greaterThanOrEqualToSuperview().offset(15);
        });
    };
    stvContent_->addArrangedSubview(centredImage(*imgSearchIcon_, 15, 0));
    stvContent_->addArrangedSubview(wrapped(*tfInput_, uikit::UIEdgeInsets{15, 12, 15, 0}));
    // Kept in a member because the tap recognizer goes on the wrapper, not on the image.
    removeTextWrap_ = centredImage(*imgRemoveText_, 12, 15);
    stvContent_->addArrangedSubview(removeTextWrap_);
}

void SearchInputView::setupConstraints() {
    makeConstraints([](ConstraintMaker& make) { make.height().equalTo(height); });
    bgView_->makeConstraints([](ConstraintMaker& make) { make.top().left().right().equalToSuperview(); });
    stvContent_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    const auto background = bgView_;
    // The background has no height of its own. The separator is pinned to the bar's bottom and to
    // the background's bottom edge, so the background takes what is left: 50 - 0.5 = 49.5 points
    // at a scale of 2. An image then has (49.5 - 16) / 2 = 16.75 points above it, within the
    // minimum of 15.
    separator_->makeConstraints([background, height = separatorHeight_](ConstraintMaker& make) {
        make.top().equalTo(background->bottomAnchor());
        make.height().equalTo(height);
        make.left().right().bottom().equalToSuperview();
    });
    for (const auto& image : {imgSearchIcon_, imgRemoveText_})
        image->makeConstraints([](ConstraintMaker& make) { make.size().equalTo(uikit::CGSize{16, 16}); });
    // This wrapper has no member, so it is reached as the image's superview, which exists only
    // once setupViews has run. Both wrappers hug their content more strongly so that spare width
    // goes to the field.
    imgSearchIcon_->superview()->setContentHuggingPriority(750, uikit::UILayoutAxis::horizontal);
    removeTextWrap_->setContentHuggingPriority(750, uikit::UILayoutAxis::horizontal);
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
    tfInput_->setPlaceholder(hintText());
    tfInput_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 17));
    tfInput_->setTextColor(look.colors.grayscale.black_231F20);
}

void SearchInputView::setupBindings() {
    // The closures are kept alive by bag_, a member of this view, so a strong pointer in them
    // would keep the view alive for good.
    const auto weak = weakAs<SearchInputView>();
    uikit::controlEvent(tfInput_, uikit::UIControl::Event::editingDidBegin).bind(output.startEditing).disposed(bag_);
    uikit::controlEvent(tfInput_, uikit::UIControl::Event::editingDidEnd).bind(output.endEditing).disposed(bag_);
    uikit::text(tfInput_)
        .subscribe([weak](const std::string& text) {
            if (const auto view = weak.lock()) view->textChanged(text);
        })
        .disposed(bag_);
    uikit::whenRecognized(uikit::tapGesture(removeTextWrap_))
        .subscribe([weak](const auto&) {
            const auto view = weak.lock();
            if (!view) return;
            // The relay is written without the comparison in textChanged, so a tap on an already
            // empty field reports "" again.
            view->tfInput_->setText("");
            view->output.text.accept(std::string());
            view->imgRemoveText_->setHidden(true);
        })
        .disposed(bag_);
    input.text.asObservable()
        .subscribe([weak](const std::string& text) {
            if (const auto view = weak.lock()) view->tfInput_->setText(text);
        })
        .disposed(bag_);
    // A behaviour relay replays its current value on subscription, so this sets the placeholder
    // once more during create and then follows later changes.
    configuration.hint.asObservable()
        .subscribe([weak](const std::string& hint) {
            if (const auto view = weak.lock()) view->tfInput_->setPlaceholder(hint);
        })
        .disposed(bag_);
    configuration.enabled.asObservable()
        .subscribe([weak](bool enabled) {
            if (const auto view = weak.lock()) view->tfInput_->setUserInteractionEnabled(enabled);
        })
        .disposed(bag_);
}

// The relay starts at nullopt, which equals no string, so even a first "" is reported. After that
// a repeated value is dropped: "ab" followed by "ab" gives one report. The image is updated in
// either case.
void SearchInputView::textChanged(const std::string& text) {
    if (output.text.value() != text) output.text.accept(text);
    imgRemoveText_->setHidden(text.empty());
}
