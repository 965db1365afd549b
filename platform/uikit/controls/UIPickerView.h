#pragma once

#include <string>
#include <vector>

#include "platform/uikit/controls/HandlerList.h"
#include "platform/uikit/views/UIView.h"

namespace uikit {

class UIGestureRecognizer;

// A wheel of titled rows in one component. A person turns it by dragging (it snaps to the row nearest the
// middle when the finger lifts), by tapping a row (which turns to the middle), with a mouse wheel, or with the
// arrow keys while it shows in place of the keyboard. The row the wheel stops on is announced when it changed;
// rows selected by code are not.
class UIPickerView : public UIView {
public:
    static std::shared_ptr<UIPickerView> create() { return std::shared_ptr<UIPickerView>(new UIPickerView()); }

    // The distance between rows on the wheel's face: a drag this far, or one notch of a mouse wheel, turns it
    // by one row.
    static constexpr CGFloat rowHeight = 34;

    const std::vector<std::string>& titles() const { return titles_; }
    // New rows; the selection stays on its row when it still exists, else moves to the last row.
    void setTitles(std::vector<std::string> titles);
    std::size_t numberOfRows(std::size_t component = 0) const;
    // -1 while there are no rows. While a drag turns the wheel, the row it was on.
    int selectedRow(std::size_t component = 0) const;
    void selectRow(int row, std::size_t component = 0, bool animated = false);
    // The wheel stops on `row` under the user's finger: selects it and announces it.
    void spinTo(int row, std::size_t component = 0);
    // A mouse wheel or a touchpad turned the wheel by `distance` points (positive towards later rows). It stops
    // on a row for every whole row height turned; what is left of a row adds to the next turn the same way.
    void scrollWheel(CGFloat distance);
    // The arrow keys: the wheel turns by `rows` (negative towards earlier rows), within the rows it has.
    void step(int rows);

    // The wheel: the row in the middle on a light band, its neighbours above and below, fainter and lower the
    // further they turn away.
    void draw(CGContext& context, CGRect rect) const override;

    // (row, component) of each row the user stops on.
    HandlerList<int, std::size_t> didSelectRow;

protected:
    UIPickerView();

private:
    void dragged(UIGestureRecognizer& pan);
    void tapped(UIGestureRecognizer& tap);
    // Where the wheel is turned to, in rows: the selected row plus what a drag adds.
    CGFloat position() const { return selected_ + dragTurn_; }
    // Ends a turn of the user's on `row`, kept within the rows, and announces it when the selection changed.
    void stopOn(int row);

    std::vector<std::string> titles_;
    int selected_ = 0;
    // How far an ongoing drag has turned the wheel past the selected row, in rows.
    CGFloat dragTurn_ = 0;
    // Where the drag's finger would have put the wheel before it moved, in rows.
    CGFloat dragAnchor_ = 0;
    // The part of a row that mouse wheel turns have left over, in rows.
    CGFloat wheelTurn_ = 0;
};

}  // namespace uikit
