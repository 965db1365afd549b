#include "platform/uikit/controls/UIPickerView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/uikit/views/CGContext.h"

#include "platform/uikit/views/UIScreen.h"

namespace uikit {

UIPickerView::UIPickerView() : UIView({0, 0, UIScreen::main().bounds().width(), 216}) {}

void UIPickerView::setTitles(std::vector<std::string> titles) {
    setNeedsDisplay();
    titles_ = std::move(titles);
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

void UIPickerView::draw(CGContext& context, CGRect /*rect*/) const {
    constexpr CGFloat rowHeight = 34;
    const CGRect area = bounds();
    const CGFloat middle = area.midY(), radius = area.height() / 2;
    context.saveGState();
    context.clip(area);
    context.fillRoundedRect({area.minX() + 8, middle - rowHeight / 2, area.width() - 16, rowHeight}, 8,
                            UIColor(118.0 / 255, 118.0 / 255, 128.0 / 255, 0.12));
    NSParagraphStyle centred;
    centred.alignment = NSTextAlignment::center;
    const auto measurer = textMeasurer();
    // Rows sit on a wheel whose radius is half the height: further rows turn away, closer together, smaller
    // and fainter; rows turned a quarter or more are out of sight.
    for (int row = 0; row < int(titles_.size()); ++row) {
        const CGFloat angle = (row - selected_) * rowHeight / radius;
        if (std::abs(angle) >= std::numbers::pi / 2) continue;
        const CGFloat facing = std::cos(angle);
        const NSAttributedString title(
            titles_[row], {.font = UIFont::systemFont(21 * (0.75 + 0.25 * facing)),
                           .foregroundColor = UIColor(0, 0, 0, row == selected_ ? 1 : 0.2 + 0.5 * facing * facing),
                           .paragraphStyle = centred});
        const CGFloat height = measurer ? measurer->measure(title, {.numberOfLines = 1}).height : rowHeight;
        const CGFloat y = middle + radius * std::sin(angle);
        context.drawText(title, {area.minX() + 16, y - height / 2, area.width() - 32, height},
                         {.numberOfLines = 1, .lineBreakMode = NSLineBreakMode::byTruncatingTail});
    }
    context.restoreGState();
}

}  // namespace uikit
