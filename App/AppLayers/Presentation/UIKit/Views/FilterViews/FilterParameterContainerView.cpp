/*
 * Lays out a collapsible row and ties its look to relays. Creation runs setupViews, which ends
 * with setupBindings, so a new row is already subscribed. A tap on the title flips
 * isExpandedRelay, and the subscription to that relay turns the arrow and shows or hides the
 * content; a value sent to the relay from elsewhere does the same, but without the tap callback.
 * New content passes through updateContent, which swaps the view under the title and collapses the
 * row.
 */
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterParameterContainerView.h"

#include <numbers>

#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/rx/Binder.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/views/UIScreen.h"

using uikit::ConstraintMaker;

// Worked out on the first call and then kept; a scale of 3 gives a third of a point.
uikit::CGFloat FilterParameterContainerView::hairline() {
    static const uikit::CGFloat length = 1 / uikit::UIScreen::main().scale();
    return length;
}

// At scale 2 the dot is 6 points wide, at scale 3 it is 4.
uikit::CGFloat FilterParameterContainerView::dotSize() {
    static const uikit::CGFloat length = 12 / uikit::UIScreen::main().scale();
    return length;
}

// Setup runs after construction because a virtual call from the constructor would not reach a
// subclass's override, and because the weak references taken in setupBindings need an object
// already owned by a shared_ptr.
std::shared_ptr<FilterParameterContainerView> FilterParameterContainerView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<FilterParameterContainerView>(new FilterParameterContainerView(frame));
    view->setupViews();
    return view;
}

void FilterParameterContainerView::setupViews() {
    const auto& look = UIConfig::shared();
    addSubview(stvContainer_);
    addSubview(separatorView_);
    wrapTitle_->addSubview(lblTitle_);
    wrapTitle_->addSubview(selectedIndicator_);
    // The title row must stay the first arranged view: updateContent keeps index 0 and removes
    // what follows it.
    stvContainer_->addArrangedSubview(stvTitleContainer_);
    stvTitleContainer_->addArrangedSubview(wrapTitle_);
    stvTitleContainer_->addArrangedSubview(wrapImageDisclosure_);
    wrapImageDisclosure_->addSubview(imgDisclosure_);

    stvContainer_->setAxis(uikit::UILayoutAxis::vertical);
    stvContainer_->setAlignment(uikit::UIStackView::Alignment::fill);
    stvContainer_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvContainer_->setSpacing(24);
    stvTitleContainer_->setAxis(uikit::UILayoutAxis::horizontal);
    stvTitleContainer_->setAlignment(uikit::UIStackView::Alignment::fill);
    stvTitleContainer_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvTitleContainer_->setSpacing(10);

    imgDisclosure_->setImage(R::image::icn_disclosure_closed().image());
    imgDisclosure_->setContentMode(uikit::UIViewContentMode::scaleAspectFit);
    imgDisclosure_->setContentHuggingPriority(1000, uikit::UILayoutAxis::horizontal);
    lblTitle_->setFont(look.fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::regular), 17));
    lblTitle_->setTextColor(look.colors.grayscale.black_231F20);
    // Zero means no limit, so a long title wraps and the row grows.
    lblTitle_->setNumberOfLines(0);
    separatorView_->setBackgroundColor(look.colors.grayscale.gray_828282);
    selectedIndicator_->setBackgroundColor(look.colors.red.main);
    selectedIndicator_->layer().setCornerRadius(dotSize() / 2);
    selectedIndicator_->setClipsToBounds(true);

    stvContainer_->makeConstraints([](ConstraintMaker& make) {
        make.top().equalToSuperview();
        make.left().right().equalToSuperview().inset(20);
    });
    const auto container = stvContainer_;
    // The stack has no bottom constraint of its own. The separator hangs 16 below it and is pinned
    // to the row's bottom, and this chain gives the row its height, which follows the content as
    // it is shown or hidden.
    separatorView_->makeConstraints([container](ConstraintMaker& make) {
        make.top().equalTo(container->bottomAnchor()).offset(16);
        make.height().equalTo(hairline());
        make.left().right().bottom().equalToSuperview();
    });
    wrapImageDisclosure_->makeConstraints([](ConstraintMaker& make) { make.size().equalTo(uikit::CGSize{50, 50}); });
    imgDisclosure_->makeConstraints([](ConstraintMaker& make) { make.center().equalToSuperview(); });
    lblTitle_->makeConstraints([](ConstraintMaker& make) {
        make.top().bottom().left().equalToSuperview();
        make.right().lessThanOrEqualToSuperview().priority(250);
    });
    const auto title = lblTitle_;
    // The dot follows the title's right edge by 5 and may not pass the wrapper's edge. This limit
    // is required, while the label's own is weak, so a long title wraps early enough to leave room
    // for the dot: at scale 3, 5 + 4 = 9 points.
    selectedIndicator_->makeConstraints([title](ConstraintMaker& make) {
        make.top().equalTo(title->topAnchor()).offset(10);
        make.left().equalTo(title->rightAnchor()).offset(5);
        make.right().lessThanOrEqualToSuperview();
        make.size().equalTo(uikit::CGSize{dotSize(), dotSize()});
    });
    // Comes last because behavior relays send their current value on subscription, so the views
    // are updated at once.
    setupBindings();
}

void FilterParameterContainerView::setupBindings() {
    const auto weak = weakAs<FilterParameterContainerView>();
    // The relay says visible but the view takes hidden, so the value is inverted.
    config.isVisibleSeparator.asObservable()
        .map([](bool visible) { return !visible; })
        .bind(rx::Binder<bool>(separatorView_, [](uikit::UIView& view, const bool& hidden) { view.setHidden(hidden); }))
        .disposed(bag_);
    config.isEnabled.asObservable()
        .bind(rx::Binder<bool>(weak,
                               [](FilterParameterContainerView& row, const bool& enabled) {
                                   // The first value arrives during setup, before there is any
                                   // content. Only the content is dimmed and blocked; the title
                                   // row still expands and collapses.
                                   if (!row.content_) return;
                                   row.content_->setAlpha(enabled ? 1.0 : 0.5);
                                   row.content_->setUserInteractionEnabled(enabled);
                               }))
        .disposed(bag_);
    uikit::whenRecognized(uikit::tapGesture(stvTitleContainer_))
        .subscribe([weak](const auto&) {
            // The row owns the bag that holds this subscription, so a strong capture would keep
            // the row alive for good.
            const auto row = weak.lock();
            if (!row) return;
            const bool expanded = !row->isExpandedRelay.value();
            // The new state is fixed before the callback runs. If the callback sets new content,
            // which collapses the row, the state it was told is still applied afterwards.
            row->onTap_(expanded);
            row->isExpandedRelay.accept(expanded);
        })
        .disposed(bag_);
    isExpandedRelay.asObservable()
        .subscribe([weak](bool expanded) {
            const auto row = weak.lock();
            if (!row) return;
            // Pi is half a turn, so the arrow points the opposite way while expanded.
            row->imgDisclosure_->setTransform(uikit::CGAffineTransform::rotation(expanded ? std::numbers::pi : 0));
            if (row->content_) row->content_->setHidden(!expanded);
        })
        .disposed(bag_);
}

void FilterParameterContainerView::setTitle(std::string title) {
    title_ = std::move(title);
    lblTitle_->setText(title_);
}

void FilterParameterContainerView::setIsShowSelectedIndicator(bool show) {
    isShowSelectedIndicator_ = show;
    selectedIndicator_->setHidden(!show);
}

void FilterParameterContainerView::setContent(std::shared_ptr<uikit::UIView> content) {
    content_ = std::move(content);
    updateContent();
}

void FilterParameterContainerView::updateContent() {
    if (!content_) return;
    const auto arranged = stvContainer_->arrangedSubviews();
    // Works on a copy of the list, so removing views does not shift the indices; starting at 1
    // spares the title row.
    for (std::size_t i = 1; i < arranged.size(); ++i) arranged[i]->removeFromSuperview();
    isExpandedRelay.accept(false);
    stvContainer_->addArrangedSubview(content_);
    // Reads the relay again instead of assuming false, since a subscriber may have expanded the
    // row in answer to the collapse.
    content_->setHidden(!isExpandedRelay.value());
}
