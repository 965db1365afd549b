#pragma once

#include <memory>
#include <vector>

#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/uikit/views/UIView.h"

class TabSegmentView;

// Panes stacked on each other, of which only the chosen one shows and takes touches; it fades in. Paired with
// a tab segment whose selected index it passes on.
class SegmentContentView : public uikit::UIView {
public:
    struct Input {
        // The pane to show; indexes outside the panes are ignored.
        rx::BehaviorRelay<int> select{0};
    };
    struct Output {
        // The tab segment's selected index.
        rx::PublishRelay<int> selected;
    };
    static constexpr double fadeDuration = 0.3;

    static std::shared_ptr<SegmentContentView> create(std::shared_ptr<TabSegmentView> segmentControl);
    static std::shared_ptr<SegmentContentView> create(uikit::CGRect frame = {});

    const Input input;
    const Output output{};

    const std::shared_ptr<TabSegmentView>& segmentControl() const { return segmentControl_; }
    const std::vector<std::shared_ptr<uikit::UIView>>& segmentsContent() const { return segmentsContent_; }
    // The panes, index by index with the tabs; installed by `setupContent`.
    void setSegmentsContent(std::vector<std::shared_ptr<uikit::UIView>> panes) { segmentsContent_ = std::move(panes); }
    // Pins every pane to the view's edges and shows the first.
    virtual void setupContent();

protected:
    SegmentContentView(uikit::CGRect frame, std::shared_ptr<TabSegmentView> segmentControl);
    virtual void setupBindings();
    virtual void showSegment(int index);

private:
    std::shared_ptr<TabSegmentView> segmentControl_;
    std::vector<std::shared_ptr<uikit::UIView>> segmentsContent_;
    rx::DisposeBag bag_;
};
