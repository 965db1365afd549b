/*
 * Keeps a wheel position made of a selected row plus a fractional drag turn, and draws the rows as
 * if on a cylinder around it. Drags, taps, mouse wheel turns and arrow keys all end in stopOn,
 * which clamps the row, selects it and announces a change. Drawing and tapping use the same angle
 * formula, so the two must change together for a tap to find the row seen under the finger.
 */
#include "platform/uikit/controls/UIPickerView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/uikit/input/UIGestureRecognizer.h"
#include "platform/uikit/views/CGContext.h"
#include "platform/uikit/views/UIScreen.h"

namespace uikit {

UIPickerView::UIPickerView() : UIView({0, 0, UIScreen::main().bounds().width(), 216}) {
    // The recognisers hold their view weakly; their targets reach the wheel through it.
    const auto pan = UIPanGestureRecognizer::create();
    pan->addTarget([](UIGestureRecognizer& recognizer) {
        if (const auto picker = std::dynamic_pointer_cast<UIPickerView>(recognizer.view())) picker->dragged(recognizer);
    });
    addGestureRecognizer(pan);
    const auto tap = UITapGestureRecognizer::create();
    tap->addTarget([](UIGestureRecognizer& recognizer) {
        if (const auto picker = std::dynamic_pointer_cast<UIPickerView>(recognizer.view())) picker->tapped(recognizer);
    });
    addGestureRecognizer(tap);
}

void UIPickerView::setTitles(std::vector<std::string> titles) {
    setNeedsDisplay();
    titles_ = std::move(titles);
    // With row 4 selected, a cut to three titles selects row 2. An empty list leaves 0 here, which
    // selectedRow reports as -1.
    selected_ = std::clamp(selected_, 0, std::max(0, int(titles_.size()) - 1));
    dragTurn_ = 0;
}

std::size_t UIPickerView::numberOfRows(std::size_t component) const { return component == 0 ? titles_.size() : 0; }

int UIPickerView::selectedRow(std::size_t component) const {
    return component == 0 && !titles_.empty() ? selected_ : -1;
}

void UIPickerView::selectRow(int row, std::size_t component, bool /*animated*/) {
    if (component != 0 || row < 0 || row >= int(titles_.size())) return;
    selected_ = row;
    // Dropping the drag's turn makes the wheel sit exactly on the row.
    dragTurn_ = 0;
    setNeedsDisplay();
}

void UIPickerView::spinTo(int row, std::size_t component) {
    if (component != 0 || row < 0 || row >= int(titles_.size())) return;
    selectRow(row, component);
    // Announces even when the row was already selected, unlike stopOn.
    didSelectRow.call(row, component);
}

void UIPickerView::scrollWheel(CGFloat distance) {
    // Turning back starts afresh rather than first undoing what was left over the other way.
    if (wheelTurn_ * distance < 0) wheelTurn_ = 0;
    wheelTurn_ += distance / rowHeight;
    // The cast cuts towards zero, so both directions keep their remainder. 50 points are 1.47
    // rows: one row turns and 0.47 stays, and 20 points more make 1.06, which turns another.
    const int rows = int(wheelTurn_);
    if (rows == 0) return;
    wheelTurn_ -= rows;
    stopOn(selected_ + rows);
}

void UIPickerView::step(int rows) { stopOn(selected_ + rows); }

void UIPickerView::stopOn(int row) {
    if (titles_.empty()) return;
    row = std::clamp(row, 0, int(titles_.size()) - 1);
    // Compared before selectRow overwrites selected_. selectRow runs even without a change,
    // because it also snaps a partly dragged wheel back onto its row.
    const bool changed = row != selected_;
    selectRow(row);
    if (changed) didSelectRow.call(row, 0);
}

void UIPickerView::dragged(UIGestureRecognizer& recognizer) {
    if (titles_.empty()) return;
    // Rows follow the finger from where the drag began, without jumping by the recogniser's slop.
    const CGFloat moved = static_cast<UIPanGestureRecognizer&>(recognizer).translation(this).y / rowHeight;
    switch (recognizer.state()) {
        case UIGestureRecognizer::State::began:
            // Adding the distance already moved cancels it in later steps. From row 2 with 10
            // points moved, the anchor is 2.29; at 44 points the wheel stands at 2.29 - 1.29 = 1,
            // so dragging down brings earlier rows.
            dragAnchor_ = position() + moved;
            break;
        case UIGestureRecognizer::State::changed:
            // Only the turn changes here, not selected_, so the selection is the same until the
            // finger lifts. The clamp stops the wheel at the first and last row.
            dragTurn_ = std::clamp(dragAnchor_ - moved, 0.0, CGFloat(titles_.size() - 1)) - selected_;
            setNeedsDisplay();
            break;
        case UIGestureRecognizer::State::ended:
            stopOn(int(std::lround(position())));
            break;
        default:
            // A drag that ends any other way returns to the selected row without announcing it.
            selectRow(selected_);
            break;
    }
}

void UIPickerView::tapped(UIGestureRecognizer& recognizer) {
    if (recognizer.state() != UIGestureRecognizer::recognized) return;
    // The row drawn nearest to the finger turns to the middle.
    const CGFloat y = recognizer.location(this).y;
    const CGRect area = bounds();
    const CGFloat radius = area.height() / 2;
    int nearest = -1;
    CGFloat nearestDistance = 0;
    for (int row = 0; row < int(titles_.size()); ++row) {
        // At a height of 216 the radius is 108, so the next row is turned 34 / 108 = 0.31 radians
        // and lies about 33 points from the middle, the one after it about 64. A tap 60 points
        // below the middle therefore picks the second row.
        const CGFloat angle = (row - position()) * rowHeight / radius;
        if (std::abs(angle) >= std::numbers::pi / 2) continue;
        const CGFloat distance = std::abs(area.midY() + radius * std::sin(angle) - y);
        if (nearest < 0 || distance < nearestDistance) {
            nearest = row;
            nearestDistance = distance;
        }
    }
    if (nearest >= 0) stopOn(nearest);
}

void UIPickerView::draw(CGContext& context, CGRect /*rect*/) const {
    const CGRect area = bounds();
    const CGFloat middle = area.midY(), radius = area.height() / 2;
    context.saveGState();
    context.clip(area);
    context.fillRoundedRect({area.minX() + 8, middle - rowHeight / 2, area.width() - 16, rowHeight}, 8,
                            UIColor(118.0 / 255, 118.0 / 255, 128.0 / 255, 0.12));
    NSParagraphStyle centred;
    centred.alignment = NSTextAlignment::center;
    const auto measurer = textMeasurer();
    // Follows the drag, so the fully dark row can differ from the selected one until the wheel
    // stops.
    const int inTheMiddle = int(std::lround(position()));
    // Rows sit on a wheel whose radius is half the height: further rows turn away, closer together, smaller
    // and fainter; rows turned a quarter or more are out of sight.
    for (int row = 0; row < int(titles_.size()); ++row) {
        const CGFloat angle = (row - position()) * rowHeight / radius;
        if (std::abs(angle) >= std::numbers::pi / 2) continue;
        // Cosine of the turn: 1 in the middle, near 0 at the edge. The font shrinks from 21
        // towards 15.75 points, and opacity falls from 0.65 for a neighbour at rest towards 0.2.
        const CGFloat facing = std::cos(angle);
        const NSAttributedString title(
            titles_[row], {.font = UIFont::systemFont(21 * (0.75 + 0.25 * facing)),
                           .foregroundColor = UIColor(0, 0, 0, row == inTheMiddle ? 1 : 0.2 + 0.5 * facing * facing),
                           .paragraphStyle = centred});
        // The measured height centres the text on its row; without a measurer a full row height
        // stands in.
        const CGFloat height = measurer ? measurer->measure(title, {.numberOfLines = 1}).height : rowHeight;
        const CGFloat y = middle + radius * std::sin(angle);
        context.drawText(title, {area.minX() + 16, y - height / 2, area.width() - 32, height},
                         {.numberOfLines = 1, .lineBreakMode = NSLineBreakMode::byTruncatingTail});
    }
    context.restoreGState();
}

}  // namespace uikit
