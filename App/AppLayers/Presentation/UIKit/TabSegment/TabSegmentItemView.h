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
    static constexpr uikit::CGFloat titleFontSize = 16;
    // The title shrinks down to this share of its size before anything of it is cut.
    static constexpr uikit::CGFloat minimumTitleScale = 0.1;
    // The title's least distance from the chip's sides.
    static constexpr uikit::CGFloat titleInset = 6;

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

    void layoutSubviews() override;

protected:
    explicit TabSegmentItemView(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupViews();

private:
    // The title at full size on one line, else on two, else smaller on two: whole words, inside the chip.
    void fitTitle();

    bool isSelected_ = false;
    std::string title_;
    std::shared_ptr<uikit::UIButton> btnTab_ = uikit::UIButton::create();
    rx::PublishRelay<rx::Unit> tap_;
    rx::DisposeBag bag_;
};
