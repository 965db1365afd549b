#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/uikit/controls/UIPickerView.h"

// A choice field: a text input whose keyboard is a one-column wheel over a list of strings. The field shows
// the chosen string; hint, icons and look are the embedded text input's, which screens set through `tfInput`.
class PickerInputView : public uikit::UIView {
public:
    struct Input {
        rx::PublishRelay<std::vector<std::string>> items;
        rx::PublishRelay<int> selectedIndex;
    };
    struct Output {
        // Each row the user scrolls to, and 0 when the first focus selects the first row.
        rx::PublishRelay<int> index;
        // The string of each selection made through `input.selectedIndex`, the first-focus one included.
        rx::PublishRelay<std::string> item;
    };

    static std::shared_ptr<PickerInputView> create(uikit::CGRect frame = {});

    // The string at `index`, or "" outside the list.
    static std::string item(int index, const std::vector<std::string>& items);

    const Input& input() const { return input_; }
    const Output& output() const { return output_; }
    const std::shared_ptr<TextInputView>& tfInput() const { return tfInput_; }
    const std::shared_ptr<uikit::UIPickerView>& pickerView() const { return pickerView_; }
    // The index last selected through the input or by the first focus; none after every new list.
    const rx::BehaviorRelay<std::optional<int>>& selectedIndex() const { return selectedIndex_; }

protected:
    explicit PickerInputView(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupViews();

private:
    Input input_;
    Output output_;
    std::shared_ptr<TextInputView> tfInput_ = TextInputView::create();
    std::shared_ptr<uikit::UIPickerView> pickerView_ = uikit::UIPickerView::create();
    rx::DisposeBag bag_;
    rx::BehaviorRelay<std::optional<int>> selectedIndex_{std::nullopt};
};
