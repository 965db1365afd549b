/*
 * Lays out the body of the search screen and joins the bar's relays to the view's own. Text given
 * to input.name goes down into the bar, comes back through the bar's output.text and there decides
 * whether the button is visible; a tap on the button reads the same relay, so both work from one
 * value. setupViews also runs the bindings and the constraints, and all of it must be done before
 * the first layout pass.
 */
#include "App/AppLayers/Presentation/UIKit/Views/SearchView/SearchContentView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/rx/Binder.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/input/UITouch.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;

// Setup waits until the shared_ptr exists, because weakAs and shared_from_this need an owner,
// which an object still under construction lacks. Virtual setup methods called from the
// constructor would not reach a subclass's overrides either.
std::shared_ptr<SearchContentView> SearchContentView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<SearchContentView>(new SearchContentView(frame));
    view->setupViews();
    return view;
}

void SearchContentView::setupViews() {
    addSubview(rivSearch_);
    addSubview(imgLogoItems_);
    addSubview(btnSearch_);
    setBackgroundColor(UIConfig::shared().colors.grayscale.white);
    imgLogoItems_->setImage(R::image::img_construction_items().image());
    imgLogoItems_->setContentMode(uikit::UIViewContentMode::scaleAspectFit);
    btnSearch_->makeConstraints([](ConstraintMaker& make) { make.height().equalTo(48); });
    btnSearch_->setTitle(LocalizationService::localized("search_searchScreen_buttonFind_title"),
                         uikit::UIControl::State::normal);
    setupBindings();
    setupConstraints();
}

void SearchContentView::setupBindings() {
    const auto weak = weakAs<SearchContentView>();
    rivSearch_->output.text.asObservable()
        .map([](const std::optional<std::string>& text) { return !text || text->empty(); })
        .bind(rx::Binder<bool>(btnSearch_, [](CommonButton& button, const bool& hidden) { button.setHidden(hidden); }))
        .disposed(bag_);
    uikit::whenRecognized(
        uikit::tapGesture(std::static_pointer_cast<uikit::UIView>(shared_from_this()),
                          [weak](uikit::UITapGestureRecognizer& recognizer, uikit::GestureRecognizerDelegatePolicy& policy) {
                              // The recognizer only listens in: touches still reach the views
                              // under it.
                              recognizer.setCancelsTouchesInView(false);
                              policy.touchReception = [weak](uikit::UIGestureRecognizer&, const uikit::UITouch& touch) {
                                  const auto view = weak.lock();
                                  const auto touched = touch.view();
                                  if (!view || !touched) return true;
                                  // Descendants count as well, so a tap on the bar's clear image
                                  // is refused here and empties the text without also firing
                                  // tapOnView.
                                  return !touched->isDescendant(*view->btnSearch_) && !touched->isDescendant(*view->rivSearch_);
                              };
                          }))
        .map([](const auto&) { return rx::Unit(); })
        .bind(output.tapOnView)
        .disposed(bag_);
    // compactMap drops nullopt, so the relay's initial value leaves the bar alone, while an empty
    // string passes and empties it. The bar subscribed in its own create, so a value sent from
    // here is not lost.
    input.name.asObservable().compactMap().bind(rivSearch_->input.text).disposed(bag_);
    uikit::tap(btnSearch_)
        .subscribe([weak](const rx::Unit&) {
            const auto view = weak.lock();
            if (!view) return;
            if (const auto& text = view->rivSearch_->output.text.value()) view->output.findProduct.accept(*text);
        })
        .disposed(bag_);
}

void SearchContentView::setupConstraints() {
    auto& safeArea = safeAreaLayoutGuide();
    rivSearch_->makeConstraints([&safeArea](ConstraintMaker& make) {
        make.top().equalTo(safeArea).offset(20);
        make.left().right().equalTo(safeArea).inset(20);
    });
    const auto search = rivSearch_;
    imgLogoItems_->makeConstraints([search](ConstraintMaker& make) {
        // The picture starts 20 + 50 + 65 = 135 points under the safe area's top, the 50 being the
        // bar's own height. In a view 375 wide it gets 375 - 61 - 70 = 244 points, and the image
        // is fitted into 244 by 113.
        make.top().equalTo(search->bottomAnchor()).offset(65);
        make.left().equalToSuperview().offset(61);
        make.right().equalToSuperview().inset(70);
        make.height().equalTo(113);
    });
    uikit::Constraint bottom;
    // The closure must run before makeConstraints returns: it fills bottom, which the next
    // statement hands on, and it holds references to locals.
    btnSearch_->makeConstraints([&safeArea, &bottom](ConstraintMaker& make) {
        make.left().right().equalTo(safeArea).inset(20);
        bottom = make.bottom().equalTo(safeArea).inset(bottomOffset).constraint();
    });
    // layoutSubviews dereferences this pointer unchecked, so an override of setupConstraints has
    // to call this one.
    btnSearchAboveKeyboard_ = std::make_unique<KeyboardBottomInset>(*this, bottom, bottomOffset);
}

// Where the view lies on the screen can change after the keyboard came up (a push, a rotation of the layout).
void SearchContentView::layoutSubviews() {
    UIView::layoutSubviews();
    btnSearchAboveKeyboard_->update();
}
