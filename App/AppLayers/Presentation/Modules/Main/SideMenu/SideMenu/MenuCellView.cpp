/*
 * Draws a menu entry as a bold title over a hairline separator and flashes a gray background when
 * tapped. The tap recognizer only drives the flash and lets the touch through, so choosing the
 * entry is left to whoever handles the cell's touches. The flash has two halves: a fade in on the
 * tap and a fade out posted to the main run loop.
 */
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/SideMenu/MenuCellView.h"

#include "App/Shell/Config/UIConfig.h"
#include "platform/core/RunLoop.h"
#include "platform/rx/Rx.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/views/UIScreen.h"

using namespace uikit;

MenuCellView::MenuCellView(CGRect frame)
    : UIView(frame), lblTitle_(UILabel::create()), separator_(UIView::create()), highlightView_(UIView::create()) {}

std::shared_ptr<MenuCellView> MenuCellView::create(CGRect frame) {
    std::shared_ptr<MenuCellView> view(new MenuCellView(frame));
    // Setup follows construction because the tap gesture asks for a shared pointer to the view,
    // which does not exist inside the constructor.
    view->setupViews();
    return view;
}

void MenuCellView::setTitle(std::string title) {
    title_ = std::move(title);
    lblTitle_->setText(title_);
}

void MenuCellView::setupViews() {
    const auto& look = UIConfig::shared();
    // The highlight is added first so that it lies behind the title and the separator.
    addSubview(highlightView_);
    addSubview(lblTitle_);
    addSubview(separator_);

    highlightView_->setBackgroundColor(UIColor::systemGray().withAlphaComponent(0.3));
    // Hidden until a tap. The color already carries the 0.3 opacity, so the animations move the
    // view's own alpha between 0 and 1.
    highlightView_->setAlpha(0);
    highlightView_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });

    lblTitle_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 17));
    lblTitle_->setTextColor(look.colors.grayscale.black_231F20);
    // The title is pinned at the top and the bottom, so it sets the cell's height: a label 20
    // points high gives 18 + 20 + 16 = 54.
    lblTitle_->makeConstraints([](ConstraintMaker& make) {
        make.top().equalToSuperview().offset(18);
        make.left().equalToSuperview().offset(20);
        make.right().equalToSuperview().offset(-20);
        make.bottom().equalToSuperview().offset(-16);
    });

    separator_->setBackgroundColor(look.colors.grayscale.gray_DEDEDE);
    separator_->makeConstraints([](ConstraintMaker& make) {
        make.left().right().bottom().equalToSuperview();
        // One physical pixel at any density: 0.5 points at scale 2, a third of a point at scale 3.
        make.height().equalTo(1 / UIScreen::main().scale());
    });
    setupTapGesture();
}

void MenuCellView::setupTapGesture() {
    const auto weak = weakAs<MenuCellView>();
    whenRecognized(tapGesture(sharedAs<UIView>(),
                              [](UITapGestureRecognizer& recognizer, GestureRecognizerDelegatePolicy& policy) {
                                  // Touches still reach the views below, and other recognizers may
                                  // work at the same time, so the flash does not block row
                                  // selection or scrolling.
                                  recognizer.setCancelsTouchesInView(false);
                                  policy.simultaneousRecognition = [](UIGestureRecognizer&, UIGestureRecognizer&) { return true; };
                              }))
        .subscribe([weak](const auto&) {
            const auto view = weak.lock();
            if (!view) return;
            UIView::animate(0.1, [weak] {
                if (const auto shown = weak.lock()) shown->highlightView_->setAlpha(1);
            });
            view->scheduleHighlightReset();
        })
        .disposed(bag_);
}

// The 100 ms delay equals the length of the fade in, so the fade out begins as that one ends and
// the flash takes about 0.2 seconds. The view may be gone by then, hence the weak pointer.
void MenuCellView::scheduleHighlightReset() {
    const auto weak = weakAs<MenuCellView>();
    platform::RunLoop::main().postAfter(std::chrono::milliseconds(100), [weak] {
        UIView::animate(0.1, [weak] {
            if (const auto view = weak.lock()) view->highlightView_->setAlpha(0);
        });
    });
}
