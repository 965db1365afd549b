#pragma once

#include <string>
#include <vector>

#include "platform/uikit/controls/HandlerList.h"
#include "platform/uikit/views/UIView.h"

namespace uikit {

// A wheel of titled rows in one component. The user's choices are announced; rows selected by code are not.
class UIPickerView : public UIView {
public:
    static std::shared_ptr<UIPickerView> create() { return std::shared_ptr<UIPickerView>(new UIPickerView()); }

    const std::vector<std::string>& titles() const { return titles_; }
    // New rows; the selection stays on its row when it still exists, else moves to the last row.
    void setTitles(std::vector<std::string> titles);
    std::size_t numberOfRows(std::size_t component = 0) const;
    // -1 while there are no rows.
    int selectedRow(std::size_t component = 0) const;
    void selectRow(int row, std::size_t component = 0, bool animated = false);
    // The wheel stops on `row` under the user's finger: selects it and announces it.
    void spinTo(int row, std::size_t component = 0);

    // The wheel: the selected row in the middle on a light band, its neighbours above and below, fainter and
    // lower the further they turn away.
    void draw(CGContext& context, CGRect rect) const override;

    // (row, component) of each row the user stops on.
    HandlerList<int, std::size_t> didSelectRow;

protected:
    UIPickerView();

private:
    std::vector<std::string> titles_;
    int selected_ = 0;
};

}  // namespace uikit
