/*
 * Shows one pane of a stack by making the others transparent and untouchable at once and fading
 * the chosen one in. An index comes in through `input.select`, is checked against the panes and
 * reaches `showSegment` on the main scheduler. The tab segment's index only goes out through
 * `output.selected`, so the owner has to connect it to `input.select` for a tab to switch panes.
 */
#include "App/AppLayers/Presentation/UIKit/TabSegment/SegmentContentView.h"

#include "App/AppLayers/Presentation/UIKit/TabSegment/TabSegmentView.h"
#include "platform/uikit/layout/ConstraintMaker.h"

SegmentContentView::SegmentContentView(uikit::CGRect frame, std::shared_ptr<TabSegmentView> segmentControl)
    : UIView(frame), segmentControl_(std::move(segmentControl)) {}

std::shared_ptr<SegmentContentView> SegmentContentView::create(std::shared_ptr<TabSegmentView> segmentControl) {
    auto view = std::shared_ptr<SegmentContentView>(new SegmentContentView({}, std::move(segmentControl)));
    // Called after construction, since a virtual call in the constructor would not reach an
    // override.
    view->setupBindings();
    return view;
}

std::shared_ptr<SegmentContentView> SegmentContentView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<SegmentContentView>(new SegmentContentView(frame, nullptr));
    view->setupBindings();
    return view;
}

void SegmentContentView::setupBindings() {
    input.select.asObservable()
        .observeOn(rx::Scheduler::main())
        .subscribe([weak = weakAs<SegmentContentView>()](int index) {
            const auto view = weak.lock();
            // `select` replays its initial 0 on subscription, before there are panes; this check
            // drops it.
            if (view && index >= 0 && std::size_t(index) < view->segmentsContent_.size()) view->showSegment(index);
        })
        .disposed(bag_);
    if (segmentControl_) segmentControl_->selectedIndexRelay().asObservable().bind(output.selected).disposed(bag_);
}

void SegmentContentView::setupContent() {
    for (const auto& pane : segmentsContent_) {
        addSubview(pane);
        pane->makeConstraints([](uikit::ConstraintMaker& make) { make.edges().equalToSuperview(); });
    }
    // Sent again because the initial 0 was dropped. The panes must be set before this call.
    input.select.accept(0);
}

// `index` must be within the panes: it is used unchecked in the animation block.
void SegmentContentView::showSegment(int index) {
    for (std::size_t i = 0; i < segmentsContent_.size(); ++i) {
        if (int(i) == index) continue;
        segmentsContent_[i]->setUserInteractionEnabled(false);
        segmentsContent_[i]->setAlpha(0);
    }
    UIView::animate(fadeDuration, [weak = weakAs<SegmentContentView>(), index] {
        const auto view = weak.lock();
        if (!view) return;
        const auto& pane = view->segmentsContent_[std::size_t(index)];
        pane->setUserInteractionEnabled(true);
        pane->setAlpha(1);
    });
}
