#pragma once

#include <memory>

#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/text/UITextField.h"

// The count input's field: a light-blue box with a dark-blue line under it, the text centred, and the OK
// button inside its right margin.
class CountInputTextField : public uikit::UIView {
public:
    static std::shared_ptr<CountInputTextField> create(uikit::CGRect frame = {});

    const std::shared_ptr<uikit::UITextField>& tfInput() const { return tfInput_; }
    const std::shared_ptr<uikit::UIView>& bgView() const { return bgView_; }
    const std::shared_ptr<uikit::UIView>& separator() const { return separator_; }
    const std::shared_ptr<uikit::UIButton>& btnOk() const { return btnOk_; }
    // A text that is no quantity shows in red over a red line.
    void setInvalid(bool invalid);

protected:
    explicit CountInputTextField(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupViews();

private:
    std::shared_ptr<uikit::UITextField> tfInput_ = uikit::UITextField::create();
    std::shared_ptr<uikit::UIView> bgView_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIView> separator_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIButton> btnOk_ = uikit::UIButton::create();
};
