/*
 * Builds a text box from stacks, labels and icons, then wires it so that the screen's relays
 * change the views and the user's edits come back as output. Layout is made first and bindings
 * second, because the configuration relays replay their values on subscription and touch the views
 * at once. Typed text goes from the field through the masked listener into text_ and on to
 * output.value; text from the screen enters by setValue and the same listener. Focus, hint
 * position and password visibility live in relays that replay nothing, so their first values have
 * to be sent after the subscriptions.
 */
#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"

#include <algorithm>
#include <tuple>

#include "App/AppLayers/Presentation/UIKit/TextInput/WholePhoneNumber.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/input/KeyboardAvoidance.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"
#include "platform/uikit/views/UIScreen.h"

using uikit::ConstraintMaker;
using uikit::UIView;

namespace {

// False for an empty text as well as for one of blanks: "" and " \t" give false, " a" gives true.
// Only ASCII whitespace counts as blank, so a no-break space is taken for visible text.
bool hasVisibleCharacters(const std::string& text) { return text.find_first_not_of(" \t\n\r\v\f") != std::string::npos; }

uikit::UIFont myriad(AppFonts::Weight weight, uikit::CGFloat size) {
    return UIConfig::shared().fonts.font(AppFonts::Family::myriadPro(weight), size);
}

}  // namespace

// The setup steps run after the constructor, not in it: they are virtual, and the bindings need
// weak and shared pointers to a view that already has an owner. A subclass needs a factory of its
// own that keeps the same order, since this one makes a plain TextInputView.
std::shared_ptr<TextInputView> TextInputView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<TextInputView>(new TextInputView(frame));
    view->setupViews();
    view->setupBindings();
    return view;
}

void TextInputView::setupViews() {
    const auto& colors = UIConfig::shared().colors;
    // The order is the drawing order: the vertical stack holds the box background, so it goes in
    // first and the input row, hints and separator lie over it.
    for (const auto& view : std::initializer_list<std::shared_ptr<UIView>>{verticalStack_, inputStack_, lblTopHint_,
                                                                           lblHint_, separator_, lblError_})
        addSubview(view);
    verticalStack_->addArrangedSubview(bgView_);
    // Wrapping takes the error out of the view again: it hangs under the box and has no height while empty.
    verticalStack_->addArrangedSubview(wrapped(*lblError_, WrapOffsets{.left = 12, .right = -12, .top = 2, .bottom = 2}));
    verticalStack_->setAxis(uikit::UILayoutAxis::vertical);
    verticalStack_->setDistribution(uikit::UIStackView::Distribution::fill);
    verticalStack_->setAlignment(uikit::UIStackView::Alignment::fill);
    inputStack_->setAxis(uikit::UILayoutAxis::horizontal);
    inputStack_->setDistribution(uikit::UIStackView::Distribution::fill);
    inputStack_->setAlignment(uikit::UIStackView::Alignment::fill);
    inputStack_->addArrangedSubview(tfInput_);
    inputStack_->addArrangedSubview(iconVisibleContainer_);
    inputStack_->addArrangedSubview(iconRightContainer_);
    iconContainer_->addSubview(ivIcon_);
    iconVisibleContainer_->addSubview(ivIconVisible_);
    iconRightContainer_->addSubview(ivIconRight_);

    // The hint has the same font and size as the field, so it looks like text standing where the
    // typed text will be.
    lblHint_->setFont(myriad(AppFonts::Weight::regular, 17));
    lblHint_->setTextColor(colors.grayscale.gray_828282);
    lblHint_->setNumberOfLines(1);
    // The hint lies over the field, so it must let touches through to it.
    lblHint_->setUserInteractionEnabled(false);
    lblTopHint_->setFont(myriad(AppFonts::Weight::regular, 13));
    lblTopHint_->setTextColor(colors.blue.blue_004391);
    lblTopHint_->setNumberOfLines(1);
    lblTopHint_->setAlpha(0);
    lblError_->setFont(myriad(AppFonts::Weight::regular, 13));
    lblError_->setTextColor(colors.red.main);
    lblError_->setNumberOfLines(0);
    lblError_->setAlpha(0);
    tfInput_->setFont(myriad(AppFonts::Weight::regular, 17));
    tfInput_->setTextColor(colors.grayscale.black_231F20);
    separator_->setBackgroundColor(colors.grayscale.gray_BCBCBC);
    ivIcon_->setContentMode(uikit::UIViewContentMode::center);
    ivIconVisible_->setContentMode(uikit::UIViewContentMode::scaleAspectFit);
    ivIconVisible_->setImage(R::image::icn_no_visiblity().image());
    ivIconRight_->setContentMode(uikit::UIViewContentMode::scaleAspectFit);

    // Priority 999 is one below required: while the view has no size yet, or a parent forces
    // another one, these edges give way instead of conflicting with the required constraints.
    verticalStack_->makeConstraints([](ConstraintMaker& make) {
        make.top().left().equalToSuperview();
        make.right().bottom().equalToSuperview().priority(999);
    });
    bgView_->makeConstraints([](ConstraintMaker& make) { make.height().equalTo(boxHeight); });
    lblTopHint_->makeConstraints([](ConstraintMaker& make) {
        make.top().equalToSuperview().inset(7);
        make.left().equalToSuperview().inset(12);
        make.right().equalToSuperview().inset(12).priority(999);
    });
    // The row has no bottom constraint, so its content sets its height and only the top inset
    // moves it. That constraint is kept for updateInputTop and inputTop.
    inputStack_->makeConstraints([this](ConstraintMaker& make) {
        make.left().equalToSuperview().inset(12);
        make.right().equalToSuperview().inset(12).priority(999);
        inputStackTop_ = make.top().equalToSuperview().inset(23).constraint();
    });
    // One physical pixel in points: at a scale of 2 it is 0.5, at 3 a third of a point. The
    // separator ends one such pixel above the bottom of the box.
    const uikit::CGFloat pixel = 1 / uikit::UIScreen::main().scale();
    separator_->makeConstraints([this, pixel](ConstraintMaker& make) {
        make.height().equalTo(pixel);
        make.left().right().equalToSuperview();
        make.bottom().equalTo(bgView_->bottomAnchor()).offset(-pixel);
    });
    lblHint_->makeConstraints([this](ConstraintMaker& make) {
        make.left().equalTo(tfInput_->leftAnchor());
        make.right().equalTo(tfInput_->rightAnchor());
        make.centerY().equalToSuperview();
    });
    ivIcon_->makeConstraints([](ConstraintMaker& make) {
        make.top().bottom().equalToSuperview();
        make.left().right().equalToSuperview().inset(14);
        make.size().equalTo(uikit::CGSize{20, 20});
    });
    ivIconVisible_->makeConstraints([this](ConstraintMaker& make) {
        make.size().equalTo(uikit::CGSize{20, 20});
        make.left().right().equalToSuperview().inset(10);
        // Centred on the box and not on the row: the row starts 23 points down under a hint, while
        // the middle of the box is at 25, so centring on the row would put the eye too low. The
        // right icon follows the same rule.
        make.centerY().equalTo(bgView_->centerYAnchor());
    });
    ivIconRight_->makeConstraints([this](ConstraintMaker& make) {
        make.size().equalTo(uikit::CGSize{16, 16});
        make.left().right().equalToSuperview().inset(10);
        make.centerY().equalTo(bgView_->centerYAnchor());
    });
    for (const auto& container : {iconContainer_, iconVisibleContainer_, iconRightContainer_})
        container->setContentHuggingPriority(750, uikit::UILayoutAxis::horizontal);
    layoutIfNeeded();
}

void TextInputView::setupBindings() {
    const auto weak = weakAs<TextInputView>();
    // Binds `source` to a main-thread action on this view.
    const auto bindTo = [this, weak]<class T, class F>(const rx::Observable<T>& source, F action) {
        // The binder holds the view weakly, so a subscription kept in the view's own bag does not
        // keep the view alive. The raw this serves only to reach the bag while setupBindings runs.
        source.bind(rx::Binder<T>(weak, action)).disposed(bag_);
    };
    const auto& config = configuration;

    auto listener = std::make_shared<MaskedTextInputListener>(
        MaskType::none().format(), true, true, false, false, std::vector<std::string>{},
        AffinityCalculationStrategy::wholeString, std::vector<Notation>{},
        [weak](MaskedTextInput&, const std::string& value, bool) {
            // The value the mask extracts enters text_ here, which is why maskedTextDidChange has
            // nothing to do.
            if (const auto view = weak.lock()) view->text_.accept(value);
        });
    // The field sees its delegate weakly, so this member is what keeps the delegate alive. It must
    // be set before the subscriptions below, because maskedListener() reads through it and the
    // mask and length relays deliver their current values at once.
    maskedDelegate_ = std::make_shared<MaskedTextFieldDelegate>(listener, tfInput_);
    tfInput_->setDelegate(maskedDelegate_);
    // Weak again, since the view owns the delegate, which owns the listener; a strong pointer back
    // would close a cycle.
    listener->listener = std::weak_ptr<OnMaskedTextChangedListener>(sharedAs<TextInputView>());

    bindTo(config.contentType.asObservable(), [](TextInputView& v, const std::optional<uikit::UITextContentType>& type) {
        v.tfInput_->setTextContentType(type);
    });
    bindTo(config.hint.asObservable(), [](TextInputView& v, const std::string& hint) { v.lblHint_->setText(hint); });
    bindTo(config.hint.asObservable(), [](TextInputView& v, const std::string& hint) { v.lblTopHint_->setText(hint); });
    bindTo(input.validationState.asObservable().distinctUntilChanged(),
           [](TextInputView& v, const ValidationState& state) { v.setValidationState(state); });
    // Leaving or entering the field and setting a text can send the same position twice; only a
    // real change reaches the labels.
    bindTo(hintIsCollapsed_.asObservable().distinctUntilChanged(),
           [](TextInputView& v, bool collapsed) { v.setHintCollapsed(collapsed); });
    config.enabled.asObservable().bind(enabledHandler()).disposed(bag_);
    config.icon.asObservable().bind(iconHandler()).disposed(bag_);
    // A hint made only of blanks counts as no hint, so the row takes the higher position.
    bindTo(config.hint.asObservable().map(hasVisibleCharacters),
           [](TextInputView& v, bool hasHint) { v.updateInputTop(hasHint); });
    // Only the listener's settings change here; this subscription does not reformat the text
    // already shown. Set the mask before sending a value that should go through it.
    config.maskType.asObservable()
        .subscribe([weak](const MaskType& mask) {
            const auto view = weak.lock();
            if (!view) return;
            view->maskedListener()->primaryMaskFormat = mask.format();
            view->maskedListener()->customNotations = mask.notations();
        })
        .disposed(bag_);
    config.keyboardType.asObservable()
        .subscribe([weak](uikit::UIKeyboardType type) {
            if (const auto view = weak.lock()) view->tfInput_->setKeyboardType(type);
        })
        .disposed(bag_);
    config.returnKeyType.asObservable()
        .subscribe([weak](uikit::UIReturnKeyType type) {
            if (const auto view = weak.lock()) view->tfInput_->setReturnKeyType(type);
        })
        .disposed(bag_);
    config.maxCharactersCount.asObservable()
        .subscribe([weak](const std::optional<int>& count) {
            const auto view = weak.lock();
            if (!view) return;
            // A negative count becomes 0 before the cast, since -1 turned into an unsigned size
            // would be a huge limit. No count lifts the limit.
            view->maskedListener()->maxLength =
                count ? std::optional<std::size_t>(std::size_t(std::max(*count, 0))) : std::nullopt;
        })
        .disposed(bag_);
    config.inputView.asObservable().bind(inputViewHandler()).disposed(bag_);
    config.autocapitalizationType.asObservable()
        .subscribe([weak](uikit::UITextAutocapitalizationType type) {
            if (const auto view = weak.lock()) view->tfInput_->setAutocapitalizationType(type);
        })
        .disposed(bag_);
    config.displaySeparator.asObservable()
        .subscribe([weak](bool display) {
            if (const auto view = weak.lock()) view->separator_->setHidden(!display);
        })
        .disposed(bag_);
    config.rightIcon.asObservable()
        .subscribe([weak](const std::optional<uikit::UIImage>& image) {
            if (const auto view = weak.lock()) view->ivIconRight_->setImage(image);
        })
        .disposed(bag_);
    // A hidden arranged view gives up its place in the stack, so without a right icon the field
    // gets that width.
    bindTo(config.rightIcon.asObservable().map([](const std::optional<uikit::UIImage>& image) { return !image; }),
           [](TextInputView& v, bool hidden) { v.iconRightContainer_->setHidden(hidden); });
    config.textAlignment.asObservable()
        .subscribe([weak](uikit::NSTextAlignment alignment) {
            if (const auto view = weak.lock()) view->tfInput_->setTextAlignment(alignment);
        })
        .disposed(bag_);
    bindTo(config.passwordMode.asObservable(), [](TextInputView& v, bool on) { v.setPasswordMode(on); });
    config.wholePhoneNumbers.asObservable()
        .subscribe([weak](bool on) {
            // With the mode off the function is empty, and the delegate leaves edits to the
            // listener.
            if (const auto view = weak.lock()) view->maskedDelegate_->wholeText = on ? wholePhoneNumber : nullptr;
        })
        .disposed(bag_);

    // Leaving the field keeps the hint at the top only over visible text; focusing it always moves it there.
    textFieldIsFirstResponder_.asObservable()
        .filter([](bool focused) { return !focused; })
        .map([weak](bool) {
            const auto view = weak.lock();
            return view && hasVisibleCharacters(view->shownText());
        })
        .bind(hintIsCollapsed_)
        .disposed(bag_);
    textFieldIsFirstResponder_.asObservable().filter([](bool focused) { return focused; }).bind(hintIsCollapsed_).disposed(bag_);
    // Emits only when both sources have a value. The focus relay replays nothing, so the first
    // style is applied by the accept(false) near the end of this method.
    bindTo(rx::combineLatest(input.validationState.asObservable(), textFieldIsFirstResponder_.asObservable()),
           [](TextInputView& v, const std::tuple<ValidationState, bool>& pair) {
               v.applyStyle(std::get<0>(pair), std::get<1>(pair));
           });
    input.value.asObservable()
        .subscribe([weak](const std::string& value) {
            if (const auto view = weak.lock()) view->setValue(value);
        })
        .disposed(bag_);
    // The same extracted value twice in a row is reported once. The initial "" goes out while the
    // view is still being made, before a screen can subscribe to it.
    text_.asObservable().distinctUntilChanged().bind(output.value).disposed(bag_);
    input.becomeFirstResponder.asObservable()
        .subscribe([weak](const rx::Unit&) {
            if (const auto view = weak.lock()) view->tfInput_->becomeFirstResponder();
        })
        .disposed(bag_);
    input.resingFirstResponder.asObservable()
        .subscribe([weak](const rx::Unit&) {
            if (const auto view = weak.lock()) view->tfInput_->resignFirstResponder();
        })
        .disposed(bag_);
    // First value for the hint relay, sent after its subscription because it would be lost
    // otherwise. It puts the large hint into the empty box.
    hintIsCollapsed_.accept(false);
    uikit::KeyboardAvoidance::keyboardToolbar(*tfInput_)->doneBarButton()->setTarget(sharedAs<TextInputView>(),
                                                                                    &TextInputView::doneBarButtonTap);
    rx::merge(output.returnKeyTap.asObservable(), output.toolbarDone.asObservable()).bind(output.done).disposed(bag_);
    // A tap on the view outside the field, on the box margin for instance, starts editing too.
    uikit::whenRecognized(uikit::tapGesture(sharedAs<UIView>()))
        .subscribe([weak](const auto&) {
            if (const auto view = weak.lock()) view->tfInput_->becomeFirstResponder();
        })
        .disposed(bag_);
    bindTo(passwordVisible_.asObservable(), [](TextInputView& v, bool visible) { v.setPasswordVisible(visible); });
    // A tap flips the latest visibility: false becomes true, the next tap makes it false again.
    // Until passwordVisible_ has had a value a tap does nothing; setPasswordMode(true) supplies
    // it.
    uikit::whenRecognized(uikit::tapGesture(iconVisibleContainer_))
        .map([](const auto&) { return rx::Unit(); })
        .withLatestFrom(passwordVisible_.asObservable())
        .map([](bool visible) { return !visible; })
        .bind(passwordVisible_)
        .disposed(bag_);
    // First value for the focus relay: it lets the combined style through and repeats the hint
    // position, which distinctUntilChanged then drops.
    textFieldIsFirstResponder_.accept(false);
    input.validationState.accept(ValidationState::undefined());
    layoutIfNeeded();
}

// Made on first use and kept, so later calls return the same binder. The reference points into the
// view and must not outlive it.
const rx::Binder<bool>& TextInputView::enabledHandler() {
    if (!enabledHandler_)
        enabledHandler_.emplace(weakAs<TextInputView>(),
                                [](TextInputView& view, bool enabled) { view.setUserInteractionEnabled(enabled); });
    return *enabledHandler_;
}

const rx::Binder<std::shared_ptr<UIView>>& TextInputView::inputViewHandler() {
    if (!inputViewHandler_)
        inputViewHandler_.emplace(weakAs<TextInputView>(), [](TextInputView& view, const std::shared_ptr<UIView>& input) {
            view.tfInput_->setInputView(input);
        });
    return *inputViewHandler_;
}

const rx::Binder<std::optional<uikit::UIImage>>& TextInputView::iconHandler() {
    if (!iconHandler_)
        iconHandler_.emplace(weakAs<TextInputView>(),
                             [](TextInputView& view, const std::optional<uikit::UIImage>& image) { view.setIcon(image); });
    return *iconHandler_;
}

// Reports the text as shown, with the mask's formatting, and not the extracted value that
// output.value carries. It reaches output.done as well through the merge in setupBindings.
void TextInputView::doneBarButtonTap() { output.toolbarDone.accept(shownText()); }

void TextInputView::maskedTextDidChange(MaskedTextInput&, const std::string&, bool) {}

// The focus relay is fed before the event goes out, so the hint and colours are asked to change
// before the screen reacts. Ending follows the same order.
void TextInputView::maskedTextInputDidBeginEditing() {
    textFieldIsFirstResponder_.accept(true);
    output.startEditing.accept(rx::Unit());
}

void TextInputView::maskedTextInputDidEndEditing() {
    textFieldIsFirstResponder_.accept(false);
    output.endEditing.accept(shownText());
}

void TextInputView::maskedTextInputShouldReturn() { output.returnKeyTap.accept(shownText()); }

// Gives 0 until setupViews has made the constraint, then the inset last set.
uikit::CGFloat TextInputView::inputTop() const {
    const auto& constraints = inputStackTop_.layoutConstraints();
    return constraints.empty() ? 0 : constraints.front()->constant();
}

void TextInputView::setValidationState(const ValidationState& state) {
    if (state.isInvalid()) {
        lblError_->setText(state.error);
        lblError_->setAlpha(1);
    } else {
        lblError_->setAlpha(0);
        // Emptying the text, and not just fading the label, is what gives the height under the box
        // back. Undefined and valid states both end here.
        lblError_->setText(std::string());
    }
}

void TextInputView::setHintCollapsed(bool collapsed) {
    // displayTopHint is read only at this moment, so changing it shows at the next move of the
    // hint. With it off, a collapsed hint is not visible in either place.
    lblTopHint_->setAlpha(collapsed && configuration.displayTopHint.value() ? 1 : 0);
    lblHint_->setAlpha(collapsed ? 0 : 1);
}

void TextInputView::applyStyle(const ValidationState& state, bool isFocused) {
    const auto& colors = UIConfig::shared().colors;
    if (isFocused) {
        const auto& accent = state.isInvalid() ? colors.red.main : colors.blue.blue_004391;
        bgView_->setBackgroundColor(colors.blue.blue_E7EEF9);
        separator_->setBackgroundColor(accent);
        lblTopHint_->setTextColor(accent);
    } else {
        bgView_->setBackgroundColor(colors.grayscale.gray_F6F6F6);
        // An error keeps the separator red with or without focus; an undefined or valid state
        // gives blue while focused and grey otherwise.
        separator_->setBackgroundColor(state.isInvalid() ? colors.red.main : colors.grayscale.gray_BCBCBC);
    }
}

void TextInputView::updateInputTop(bool hasHint) {
    // For a row 20 points high in the box of 50, an inset of 15 leaves 15 below, so the text is
    // centred; 23 leaves 7 below and makes room for the small hint above.
    inputStackTop_.updateInset(hasHint ? 23 : 15);
    layoutIfNeeded();
}

void TextInputView::setIcon(const std::optional<uikit::UIImage>& image) {
    ivIcon_->setImage(image);
    const auto& arranged = inputStack_->arrangedSubviews();
    const bool inRow = std::find(arranged.begin(), arranged.end(), iconContainer_) != arranged.end();
    // Index 1 puts the icon right after the field and before the eye. Checking the row first means
    // that replacing one image with another changes only the picture and does not insert the
    // container twice.
    if (image && !inRow)
        inputStack_->insertArrangedSubview(iconContainer_, 1);
    else if (!image && inRow)
        inputStack_->removeArrangedSubview(iconContainer_);
}

void TextInputView::setPasswordMode(bool on) {
    iconVisibleContainer_->setHidden(!on);
    iconVisibleContainer_->setUserInteractionEnabled(on);
    tfInput_->setSecureTextEntry(on);
    // Each switch into password mode starts with the text concealed, whatever the eye showed
    // before. Switching off sends nothing, because setPasswordVisible(false) would make a plain
    // field secure again.
    if (on) passwordVisible_.accept(false);
}

void TextInputView::setPasswordVisible(bool visible) {
    ivIconVisible_->setImage(visible ? R::image::icn_no_visiblity().image() : R::image::icn_visible().image());
    tfInput_->setSecureTextEntry(!visible);
}

void TextInputView::setValue(const std::string& value) {
    // The comparison is with the formatted text. It ends the loop when a screen sends back what is
    // already shown, and leaves the hint as it is.
    if (value == shownText()) return;
    maskedListener()->setText(value, maskedDelegate_->input());
    // A filled or focused field keeps the hint at the top; clearing it with "" while it is not
    // being edited brings the large hint back.
    hintIsCollapsed_.accept(!value.empty() || tfInput_->isFirstResponder());
}
