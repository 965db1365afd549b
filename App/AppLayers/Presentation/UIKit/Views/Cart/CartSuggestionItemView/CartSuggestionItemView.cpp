/*
 * Builds the cart's suggestion row from nested stack views, fills it from a model and turns
 * touches into events on two relays. create() runs the set-up steps in order: the hierarchy comes
 * first, because the constraints and the custom spacing refer to views already placed in it.
 * Afterwards setModel() and setOutput() may come in either order and be repeated, since one
 * changes the labels and visibility and the other replaces the subscriptions held in bag_.
 */
#include "App/AppLayers/Presentation/UIKit/Views/Cart/CartSuggestionItemView/CartSuggestionItemView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/input/UITouch.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/views/UIScreen.h"

using uikit::ConstraintMaker;

// One physical pixel expressed in points: 0.5 at a screen scale of 2, about 0.33 at 3.
CartSuggestionItemView::CartSuggestionItemView(uikit::CGRect frame)
    : UIView(frame), heightSeparator_(1 / uikit::UIScreen::main().scale()) {}

// The set-up steps are virtual and run here, not in the constructor, where a call would not reach
// a subclass's override and no shared_ptr would own the view yet. A subclass therefore needs its
// own factory that runs the same steps.
std::shared_ptr<CartSuggestionItemView> CartSuggestionItemView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<CartSuggestionItemView>(new CartSuggestionItemView(frame));
    view->setupViews();
    view->setupConstraints();
    view->setupAppearance();
    // No output has been set yet, so this makes no subscription; setOutput() calls it again once
    // there are relays to feed.
    view->bindOutput();
    return view;
}

void CartSuggestionItemView::setupViews() {
    addSubview(stvContainer_);
    // separatorContainer_ is null until this line and render() dereferences it, so this step must
    // come before the first model. Hiding the wrapper, not the line itself, takes the inset away
    // as well.
    separatorContainer_ = wrapped(*separatorView_, uikit::UIEdgeInsets{0, 0, 16, 0});
    stvContainer_->addArrangedSubview(lblGroupTitle_);
    stvContainer_->addArrangedSubview(separatorContainer_);
    stvContainer_->addArrangedSubview(stvDesctiptionContainer_);
    stvContainer_->addArrangedSubview(stvBottomContainer_);
    stvDesctiptionContainer_->addArrangedSubview(lblDescription_);
    stvBottomContainer_->addArrangedSubview(lblPrice_);
    stvBottomContainer_->addArrangedSubview(btnAddItems_);
}

void CartSuggestionItemView::setupConstraints() {
    const auto height = heightSeparator_;
    separatorView_->makeConstraints([height](ConstraintMaker& make) { make.height().equalTo(height); });
    stvContainer_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    btnAddItems_->makeConstraints([](ConstraintMaker& make) { make.height().equalTo(32); });
    // Replaces the stack's general spacing of 14 for the gap after the title alone.
    stvContainer_->setCustomSpacing(18, *lblGroupTitle_);
}

void CartSuggestionItemView::setupAppearance() {
    const auto& look = UIConfig::shared();
    // The button hugs its content more strongly than a label does by default, so under the fill
    // distribution the spare width goes to the price.
    btnAddItems_->setContentHuggingPriority(750, uikit::UILayoutAxis::horizontal);
    stvContainer_->setAxis(uikit::UILayoutAxis::vertical);
    stvContainer_->setAlignment(uikit::UIStackView::Alignment::fill);
    stvContainer_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvContainer_->setSpacing(14);
    for (const auto& row : {stvDesctiptionContainer_, stvBottomContainer_}) {
        row->setAxis(uikit::UILayoutAxis::horizontal);
        row->setSpacing(10);
        row->setAlignment(uikit::UIStackView::Alignment::fill);
        row->setDistribution(uikit::UIStackView::Distribution::fill);
    }
    lblDescription_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 17));
    // Zero lifts the line limit, so a long description makes the row taller instead of being cut.
    lblDescription_->setNumberOfLines(0);
    lblDescription_->setLineBreakMode(uikit::NSLineBreakMode::byWordWrapping);
    lblDescription_->setTextAlignment(uikit::NSTextAlignment::left);
    lblDescription_->setTextColor(look.colors.grayscale.black_444444);
    separatorView_->setBackgroundColor(look.colors.grayscale.gray_828282);
    // Stays hidden until render() gets a non-empty title. A hidden arranged subview takes up
    // neither height nor spacing.
    lblGroupTitle_->setHidden(true);
    lblGroupTitle_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 19));
    lblGroupTitle_->setTextColor(look.colors.grayscale.black_231F20);
    btnAddItems_->setTitle(LocalizationService::localized("cart_main_suggestionButtonAdd_title"),
                           uikit::UIControl::State::normal);
}

void CartSuggestionItemView::setModel(std::optional<Model> model) {
    // None is stored too: model() then returns none while the labels keep the previous texts.
    model_ = std::move(model);
    if (model_) render(*model_);
}

void CartSuggestionItemView::render(const Model& model) {
    lblDescription_->setText(model.description);
    lblPrice_->setAttributedText(model.price);
    lblGroupTitle_->setText(model.groupTitle);
    // An empty string counts as no title, because a visible empty label would still bring its
    // 18-point gap. The presence test comes first, so empty() is called on an existing string.
    lblGroupTitle_->setHidden(!model.groupTitle || model.groupTitle->empty());
    separatorContainer_->setHidden(!model.displaySeparator);
}

void CartSuggestionItemView::setOutput(std::optional<Output> output) {
    output_ = std::move(output);
    bindOutput();
}

void CartSuggestionItemView::bindOutput() {
    // Replacing the bag ends the earlier subscriptions before new ones are made. Without it a
    // second setOutput() would make one tap fire twice, and an output of none would not silence
    // the row.
    bag_ = rx::DisposeBag();
    if (!output_) return;
    const std::weak_ptr<uikit::UIButton> weakButton = btnAddItems_;
    uikit::whenRecognized(uikit::tapGesture(
                              sharedAs<uikit::UIView>(),
                              [weakButton](uikit::UITapGestureRecognizer& recognizer,
                                           uikit::GestureRecognizerDelegatePolicy& policy) {
                                  recognizer.setCancelsTouchesInView(false);
                                  // Returning false makes the recognizer ignore the touch. That
                                  // happens for the button and whatever lies inside it, so adding
                                  // a product does not also open it. If the button is gone or the
                                  // touch has no view, the touch is accepted.
                                  policy.touchReception = [weakButton](uikit::UIGestureRecognizer&,
                                                                       const uikit::UITouch& touch) {
                                      const auto button = weakButton.lock();
                                      const auto touched = touch.view();
                                      return !(button && touched && touched->isDescendant(*button));
                                  };
                              }))
        .subscribe([relay = output_->tapOnView](const auto&) { relay.accept(rx::Unit()); })
        .disposed(bag_);
    uikit::tap(btnAddItems_)
        .subscribe([relay = output_->action](const rx::Unit&) { relay.accept(rx::Unit()); })
        .disposed(bag_);
}
