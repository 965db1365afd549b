/*
 * Lays out a cart line as a vertical stack of heading, separator, description row and price row,
 * fills it from a model and forwards taps to two relays. create() runs its steps in a needed
 * order: the separator's height is known before the constraints use it, and both wrappers exist
 * before the styles and bindings touch them. setModel() redraws from the stored model, while
 * setOutput() replaces the tap subscriptions. A touch in the delete area is kept from the card's
 * own recogniser, so it reports a deletion and not a tap as well.
 */
#include "App/AppLayers/Presentation/UIKit/Views/Cart/CartItemView/CartItemView.h"

#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/input/UITouch.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/views/UIScreen.h"

using uikit::ConstraintMaker;

std::shared_ptr<CartItemView> CartItemView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<CartItemView>(new CartItemView(frame));
    // One physical pixel in points, for example a third of a point at scale 3. It has to be set
    // before setupConstraints(), which copies the value.
    view->heightSeparator_ = 1 / uikit::UIScreen::main().scale();
    view->setupViews();
    view->setupConstraints();
    view->setupStyles();
    // No output is set yet, so this call subscribes to nothing; setOutput() binds again later.
    view->bindOutput();
    return view;
}

void CartItemView::setupViews() {
    addSubview(stvContainer_);
    stvContainer_->addArrangedSubview(lblGroupTitle_);
    // The wrapper holds the line and the 16 points below it, so hiding the wrapper removes both
    // together.
    separatorWrap_ = wrapped(*separatorView_, [](ConstraintMaker& make) {
        make.top().left().right().equalToSuperview();
        make.bottom().equalToSuperview().inset(16);
    });
    stvContainer_->addArrangedSubview(separatorWrap_);
    stvContainer_->addArrangedSubview(stvDesctiptionContainer_);
    stvContainer_->addArrangedSubview(stvBottomContainer_);
    stvDesctiptionContainer_->addArrangedSubview(lblDescription_);
    // The wrapper is the icon's tap area. It grows with a description of several lines, the icon staying at its
    // top: a wrapper of exactly the icon's height would cut the description to two lines.
    deleteWrap_ = wrapped(*imgDelete_, [](ConstraintMaker& make) {
        // With the 15 point icon these margins make the tap area 25 + 15 = 40 points wide and at
        // least 12 + 15 + 12 = 39 high.
        make.left().equalToSuperview().offset(25);
        make.right().equalToSuperview();
        make.top().equalToSuperview().offset(12);
        make.bottom().lessThanOrEqualToSuperview().inset(12);
    });
    stvDesctiptionContainer_->addArrangedSubview(deleteWrap_);
    stvBottomContainer_->addArrangedSubview(lblPrice_);
    stvBottomContainer_->addArrangedSubview(btnChangeItems_);
}

void CartItemView::setupConstraints() {
    separatorView_->makeConstraints([height = heightSeparator_](ConstraintMaker& make) { make.height().equalTo(height); });
    stvContainer_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    imgDelete_->makeConstraints([](ConstraintMaker& make) { make.size().equalTo(uikit::CGSize{15, 15}); });
    btnChangeItems_->makeConstraints([](ConstraintMaker& make) { make.height().equalTo(32); });
}

void CartItemView::setupStyles() {
    const auto& look = UIConfig::shared();
    // These views hug their content more strongly than the labels beside them, which keep the
    // default priority. Spare width in a row therefore goes to the description or the price.
    imgDelete_->setContentHuggingPriority(750, uikit::UILayoutAxis::horizontal);
    deleteWrap_->setContentHuggingPriority(750, uikit::UILayoutAxis::horizontal);
    btnChangeItems_->setContentHuggingPriority(750, uikit::UILayoutAxis::horizontal);
    stvContainer_->setAxis(uikit::UILayoutAxis::vertical);
    stvContainer_->setAlignment(uikit::UIStackView::Alignment::fill);
    stvContainer_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvContainer_->setSpacing(14);
    for (const auto& row : {stvDesctiptionContainer_, stvBottomContainer_}) {
        row->setAxis(uikit::UILayoutAxis::horizontal);
        row->setAlignment(uikit::UIStackView::Alignment::fill);
        row->setDistribution(uikit::UIStackView::Distribution::fill);
        row->setSpacing(10);
    }
    imgDelete_->setImage(R::image::icn_delete().image());
    imgDelete_->setContentMode(uikit::UIViewContentMode::scaleAspectFit);
    lblDescription_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 17));
    lblDescription_->setNumberOfLines(0);
    lblDescription_->setLineBreakMode(uikit::NSLineBreakMode::byWordWrapping);
    lblDescription_->setTextAlignment(uikit::NSTextAlignment::left);
    // Stays hidden until a model brings a heading that is not empty.
    lblGroupTitle_->setHidden(true);
    lblGroupTitle_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 19));
    lblGroupTitle_->setTextColor(look.colors.grayscale.black_231F20);
    // A touch on the quantity counts as a tap on the card.
    btnChangeItems_->setUserInteractionEnabled(false);
    separatorView_->setBackgroundColor(look.colors.grayscale.gray_828282);
}

void CartItemView::setModel(std::optional<Model> model) {
    model_ = std::move(model);
    render();
}

// Without a model it returns at once and leaves the labels as they are.
void CartItemView::render() {
    if (!model_) return;
    const auto& look = UIConfig::shared();
    const auto& m = *model_;
    lblGroupTitle_->setText(m.groupTitle);
    // A missing heading and an empty one are treated alike. A hidden view takes no room in the
    // stack, so no gap remains above the line.
    lblGroupTitle_->setHidden(!m.groupTitle || m.groupTitle->empty());
    btnChangeItems_->setTitle(m.itemsInBascket, uikit::UIControl::State::normal);
    // Whether a reason is present decides three things: the description turns grey, the reason
    // replaces the price and the quantity disappears. Only its presence counts, so an empty reason
    // would block the line too.
    lblDescription_->setTextColor(m.blockReason ? look.colors.grayscale.gray_828282 : look.colors.grayscale.black_444444);
    lblDescription_->setText(m.description);
    if (m.blockReason) {
        lblPrice_->setText(m.blockReason);
        lblPrice_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 14));
        lblPrice_->setTextColor(look.colors.red.red_A60F2E);
    } else {
        // The attributed price brings its own look, so this branch sets no font or colour. Without
        // a price the label is emptied, which also removes an earlier block reason.
        lblPrice_->setAttributedText(m.price);
    }
    separatorWrap_->setHidden(!m.displaySeparator);
    btnChangeItems_->setHidden(m.blockReason.has_value());
}

void CartItemView::setOutput(std::optional<Output> output) {
    output_ = std::move(output);
    bindOutput();
}

void CartItemView::bindOutput() {
    // Replacing the bag ends the subscriptions it held. Without this, each setOutput() would add
    // another set and one touch would be reported several times.
    bag_ = rx::DisposeBag();
    if (!output_) return;
    // The callback below is kept by a recogniser attached to this card, so a strong pointer in it
    // would keep the card alive for good.
    const auto weak = weakAs<CartItemView>();
    uikit::whenRecognized(uikit::tapGesture(
                              std::static_pointer_cast<uikit::UIView>(shared_from_this()),
                              [weak](uikit::UITapGestureRecognizer& recognizer, uikit::GestureRecognizerDelegatePolicy& policy) {
                                  recognizer.setCancelsTouchesInView(false);
                                  policy.touchReception = [weak](uikit::UIGestureRecognizer&, const uikit::UITouch& touch) {
                                      const auto card = weak.lock();
                                      const auto touched = touch.view();
                                      // With nothing to compare, the touch is accepted as an
                                      // ordinary tap.
                                      if (!card || !card->deleteWrap_ || !touched) return true;
                                      // A view counts as its own descendant in UIKit, so touches
                                      // on the wrapper's margins are refused here just like those
                                      // on the icon. They are left to the recogniser below.
                                      return !touched->isDescendant(*card->deleteWrap_);
                                  };
                              }))
        .map([](const auto&) { return rx::Unit(); })
        .bind(output_->tap)
        .disposed(bag_);
    if (deleteWrap_) {
        uikit::whenRecognized(uikit::tapGesture(deleteWrap_, [](uikit::UITapGestureRecognizer& recognizer,
                                                               uikit::GestureRecognizerDelegatePolicy&) {
            recognizer.setCancelsTouchesInView(false);
        }))
            .map([](const auto&) { return rx::Unit(); })
            .bind(output_->tapDelete)
            .disposed(bag_);
    }
}
