#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/views/UIImageView.h"

// A check-box row: the check mark, then an optional one-line title, under a transparent button. A tap on an
// enabled row toggles it and reports the new state; a disabled row is greyed and ignores taps.
class CheckBoxView : public uikit::UIView {
public:
    static std::shared_ptr<CheckBoxView> create(uikit::CGRect frame = {});

    const std::string& title() const { return title_; }
    // A blank title hides the label.
    void setTitle(std::string title);
    bool selected() const { return selected_; }
    // A disabled row keeps its mark until it is enabled or disabled again.
    void setSelected(bool selected);
    bool isDisable() const { return isDisable_; }
    void setIsDisable(bool disable);
    // Called with the new state after each accepted tap, before `tapRelay` emits.
    void setTap(std::function<void(bool)> tap) { tap_ = std::move(tap); }
    // The new state after each accepted tap.
    const rx::PublishRelay<bool>& tapRelay() const { return tapRelay_; }

    const std::shared_ptr<uikit::UIStackView>& stvContent() const { return stvContent_; }
    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<uikit::UIImageView>& imgLogo() const { return imgLogo_; }
    const std::shared_ptr<uikit::UIButton>& btnBackground() const { return btnBackground_; }

protected:
    explicit CheckBoxView(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupViews();
    virtual void updateCheckImage(bool selected);

private:
    std::string title_;
    bool selected_ = false;
    bool isDisable_ = false;
    std::function<void(bool)> tap_;
    std::shared_ptr<uikit::UIStackView> stvContent_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UILabel> lblTitle_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIImageView> imgLogo_ = uikit::UIImageView::create();
    std::shared_ptr<uikit::UIButton> btnBackground_ = uikit::UIButton::create();
    rx::PublishRelay<bool> tapRelay_;
    rx::DisposeBag bag_;
};
