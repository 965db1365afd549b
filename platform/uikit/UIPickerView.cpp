/*
 * Models a picker with a single column of titles, component 0, and keeps the selected row inside
 * the list. selectRow changes the selection silently, while spinTo also calls the didSelectRow
 * handlers.
 */
#include "platform/uikit/UIPickerView.h"

#include <algorithm>

#include "platform/uikit/UIScreen.h"

namespace uikit {

UIPickerView::UIPickerView() : UIView({0, 0, UIScreen::main().bounds().width(), 216}) {}

void UIPickerView::setTitles(std::vector<std::string> titles) {
    setNeedsDisplay();
    titles_ = std::move(titles);
    // A shorter list pulls the selection back to its last row; an empty one sets it to 0, which
    // selectedRow reports as -1.
    selected_ = std::clamp(selected_, 0, std::max(0, int(titles_.size()) - 1));
}

std::size_t UIPickerView::numberOfRows(std::size_t component) const { return component == 0 ? titles_.size() : 0; }

int UIPickerView::selectedRow(std::size_t component) const {
    return component == 0 && !titles_.empty() ? selected_ : -1;
}

void UIPickerView::selectRow(int row, std::size_t component, bool /*animated*/) {
    if (component != 0 || row < 0 || row >= int(titles_.size())) return;
    selected_ = row;
}

void UIPickerView::spinTo(int row, std::size_t component) {
    if (component != 0 || row < 0 || row >= int(titles_.size())) return;
    selected_ = row;
    didSelectRow.call(row, component);
}

}  // namespace uikit
