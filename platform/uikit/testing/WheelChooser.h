#pragma once

#include <memory>

#include "platform/uikit/controls/UIPickerView.h"

namespace uikit::testing {

// A view that brings a picker wheel in place of the keyboard while it has the focus, as a chooser does.
class WheelChooser : public UIView {
public:
    static std::shared_ptr<WheelChooser> create() { return std::shared_ptr<WheelChooser>(new WheelChooser()); }

    std::shared_ptr<UIPickerView> picker = UIPickerView::create();
    bool canBecomeFirstResponder() const override { return true; }
    std::shared_ptr<UIView> inputView() const override { return picker; }

protected:
    WheelChooser() = default;
};

}  // namespace uikit::testing
