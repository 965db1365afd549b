/*
 * Builds the row once, in `create`, and from then on only reacts to touches on its button.
 * `setupViews` stacks and constrains the parts and ends with `setupTargets`, which wires the
 * flash. A press fades the grey in at once, while the end of a touch waits 100 ms before fading it
 * out. The callbacks hold the row weakly, so neither the button nor a pending fade keeps it alive.
 */
#include "App/AppLayers/Presentation/UIKit/Cell/DisclosureCell/DisclosureCellView.h"

#include <chrono>

#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/core/RunLoop.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/views/UIScreen.h"

using uikit::ConstraintMaker;
using Event = uikit::UIControl::Event;

namespace {

// In seconds, used for each direction of the fade.
constexpr uikit::TimeInterval flashDuration = 0.1;

}  // namespace

// Setup runs after construction because `setupViews` is virtual, and a call from the constructor
// would not reach an override. It also takes weak pointers to the row, which need a shared owner
// to exist already.
std::shared_ptr<DisclosureCellView> DisclosureCellView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<DisclosureCellView>(new DisclosureCellView(frame));
    view->setupViews();
    return view;
}

void DisclosureCellView::setTitle(std::string title) {
    title_ = std::move(title);
    lblTitle_->setText(title_);
}

void DisclosureCellView::setupViews() {
    const auto& look = UIConfig::shared();
    // Later subviews lie above earlier ones: the grey stays behind the text, and the button comes
    // last so that nothing covers it.
    addSubview(highlightView_);
    addSubview(stvContent_);
    addSubview(separator_);
    addSubview(btnAction_);

    // The colour itself is 30% opaque, so fading the view's alpha to 1 gives a light tint and not
    // a solid grey.
    highlightView_->setAlpha(0);
    highlightView_->setBackgroundColor(uikit::UIColor::gray().withAlphaComponent(0.3));
    highlightView_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });

    // `select_` is read at the moment of the tap, so a handler set later still applies; until then
    // it is an empty lambda.
    btnAction_->addAction(Event::touchUpInside, [weak = weakAs<DisclosureCellView>()] {
        if (const auto row = weak.lock()) row->select_();
    });
    btnAction_->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });

    // The stack stretches its children to the full height. The container takes that stretch, so
    // the arrow stays 10 by 10 and centred beside a tall title, and its side constraints hold the
    // container's width to 10.
    const auto imageContainer = uikit::UIView::create();
    imageContainer->addSubview(imgMore_);
    imgMore_->makeConstraints([](ConstraintMaker& make) {
        make.centerY().equalToSuperview();
        make.left().right().equalToSuperview();
        make.size().equalTo(uikit::CGSize{10, 10});
    });
    stvContent_->addArrangedSubview(lblTitle_);
    stvContent_->addArrangedSubview(imageContainer);
    stvContent_->setSpacing(10);
    stvContent_->setAlignment(uikit::UIStackView::Alignment::fill);
    stvContent_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvContent_->makeConstraints([](ConstraintMaker& make) {
        make.top().equalToSuperview().offset(18);
        make.left().right().equalToSuperview().inset(20);
        // The row has no fixed height: it is the content plus 18 above and 16 below, so a title 20
        // points high gives a row of 54.
        make.bottom().equalToSuperview().offset(-16);
    });

    lblTitle_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 17));
    lblTitle_->setTextColor(look.colors.grayscale.black_231F20);
    lblTitle_->setNumberOfLines(0);
    lblTitle_->setContentHuggingPriority(250, uikit::UILayoutAxis::horizontal);

    imgMore_->setContentMode(uikit::UIViewContentMode::scaleAspectFit);
    imgMore_->setImage(R::image::icn_arrow_right().image());

    separator_->setBackgroundColor(look.colors.grayscale.gray_DEDEDE);
    separator_->makeConstraints([](ConstraintMaker& make) {
        make.left().right().bottom().equalToSuperview();
        // One device pixel: 0.5 points on a screen of scale 2.
        make.height().equalTo(1 / uikit::UIScreen::main().scale());
    });

    setupTargets();
}

void DisclosureCellView::setupTargets() {
    const auto weak = weakAs<DisclosureCellView>();
    btnAction_->addAction(Event::touchDown, [weak] {
        if (const auto row = weak.lock()) row->highlight();
    });
    // Covers the ways a touch can leave or end, including cancellation; an event left out would
    // leave the row grey. A touch up inside runs this as well as the select action.
    btnAction_->addAction(Event::touchDragExit | Event::touchUpInside | Event::touchUpOutside | Event::touchCancel,
                          [weak] {
                              if (const auto row = weak.lock()) row->unhighlight();
                          });
}

void DisclosureCellView::highlight() {
    uikit::UIView::animate(flashDuration, [weak = weakAs<DisclosureCellView>()] {
        if (const auto row = weak.lock()) row->highlightView_->setAlpha(1);
    });
}

void DisclosureCellView::unhighlight() {
    // The delay lets a short tap show its whole flash. With a press at 0 ms and a release at 20
    // ms, the fade-in ends at 100 ms, and the fade-out runs from 120 to 220 ms.
    platform::RunLoop::main().postAfter(std::chrono::milliseconds(100), [weak = weakAs<DisclosureCellView>()] {
        if (!weak.lock()) return;
        uikit::UIView::animate(flashDuration, [weak] {
            if (const auto row = weak.lock()) row->highlightView_->setAlpha(0);
        });
    });
}
