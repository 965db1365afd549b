#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/layout/UIStackView.h"

// Segmented tabs: a rounded light-blue strip of equal tabs, the selected one a white chip. The selected index
// is published on a value relay, which a tap always sets, also on the tab already selected.
class TabSegmentView : public uikit::UIView {
public:
    static std::shared_ptr<TabSegmentView> create(uikit::CGRect frame = {});

    const std::vector<std::string>& tabs() const { return tabs_; }
    // Replaces the tabs, the one at `selectedIndex` drawn selected; reports nothing.
    void configure(std::vector<std::string> tabs);
    uikit::CGFloat height() const { return height_; }
    void setHeight(uikit::CGFloat height);
    int selectedIndex() const { return selectedIndex_; }
    // Shown and reported at the next `updateSelection`.
    void setSelectedIndex(int index) { selectedIndex_ = index; }
    // Draws the tab at `selectedIndex` selected and reports the index, whether it changed or not.
    virtual void updateSelection();
    // The selected index now, then at every update; 0 before any.
    const rx::BehaviorRelay<int>& selectedIndexRelay() const { return selectedIndexRelay_; }

    const std::shared_ptr<uikit::UIStackView>& stvContent() const { return stvContent_; }
    const std::shared_ptr<uikit::UIView>& wrapView() const { return wrapView_; }

protected:
    explicit TabSegmentView(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupViews();

private:
    std::vector<std::string> tabs_;
    uikit::CGFloat height_ = 48;
    int selectedIndex_ = 0;
    std::shared_ptr<uikit::UIStackView> stvContent_ = uikit::UIStackView::create();
    rx::BehaviorRelay<int> selectedIndexRelay_{0};
    std::shared_ptr<uikit::UIView> wrapView_;
    uikit::Constraint wrapHeight_;
    rx::DisposeBag bag_;
};
