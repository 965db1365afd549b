#pragma once

#include <memory>

#include "platform/uikit/text/UITextField.h"

// A bare shell next to the text input view: it owns a field, a background and a separator, and shows none of
// them; every text input of the app is a text input view.
class BorderedTextField : public uikit::UIView {
public:
    static std::shared_ptr<BorderedTextField> create(uikit::CGRect frame = {}) {
        return std::shared_ptr<BorderedTextField>(new BorderedTextField(frame));
    }

    const std::shared_ptr<uikit::UITextField>& tfInput() const { return tfInput_; }
    const std::shared_ptr<uikit::UIView>& bgView() const { return bgView_; }
    const std::shared_ptr<uikit::UIView>& separator() const { return separator_; }

protected:
    explicit BorderedTextField(uikit::CGRect frame) : UIView(frame) {}

private:
    std::shared_ptr<uikit::UITextField> tfInput_ = uikit::UITextField::create();
    std::shared_ptr<uikit::UIView> bgView_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIView> separator_ = uikit::UIView::create();
};
