#pragma once

#include <memory>
#include <string>

#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"
#include "platform/uikit/controls/UIButton.h"

// One tab of a tab segment: a button filling the item, white with a soft shadow when selected.
class TabSegmentItemView : public uikit::UIView {
public:
    static std::shared_ptr<TabSegmentItemView> create(uikit::CGRect frame = {});

    bool isSelected() const { return isSelected_; }
    void setIsSelected(bool selected) { isSelected_ = selected; }
    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    const std::shared_ptr<uikit::UIButton>& btnTab() const { return btnTab_; }
    // Every tap of the tab.
    rx::Observable<rx::Unit> tap() const { return tap_.asObservable(); }

    // The chip and title colour of the selected or unselected tab.
    virtual void updateAppearance();

protected:
    explicit TabSegmentItemView(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupViews();

private:
    bool isSelected_ = false;
    std::string title_;
    std::shared_ptr<uikit::UIButton> btnTab_ = uikit::UIButton::create();
    rx::PublishRelay<rx::Unit> tap_;
    rx::DisposeBag bag_;
};
