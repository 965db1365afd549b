#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/views/UIImageView.h"

// One row of a radio group: the round mark, then a title of any number of lines, under a transparent button.
class RadioGroupItemView : public uikit::UIView {
public:
    static std::shared_ptr<RadioGroupItemView> create(uikit::CGRect frame = {});

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    bool selected() const { return selected_; }
    void setSelected(bool selected) { selected_ = selected; }
    bool isEnabled() const { return isEnabled_; }
    void setIsEnabled(bool enabled) { isEnabled_ = enabled; }
    // Called with the new state after a tap.
    void setSelection(std::function<void(bool)> selection) { selection_ = std::move(selection); }
    // The new state after each tap.
    rx::Observable<bool> selectionStream() const { return selectionRelay_.asObservable(); }

    const std::shared_ptr<uikit::UIButton>& btnBackground() const { return btnBackground_; }
    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<uikit::UIImageView>& ivIcon() const { return ivIcon_; }

    // The mark, the title colour and whether taps are taken, from `selected` and `isEnabled`.
    virtual void updateAppearance();

protected:
    explicit RadioGroupItemView(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupViews();

private:
    std::string title_;
    bool selected_ = false;
    bool isEnabled_ = true;
    std::function<void(bool)> selection_ = [](bool) {};
    std::shared_ptr<uikit::UIButton> btnBackground_ = uikit::UIButton::create();
    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIImageView> ivIcon_ = uikit::UIImageView::create();
    rx::PublishRelay<bool> selectionRelay_;
    rx::DisposeBag bag_;
};
