#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QTextLayout>

#include "platform/uikit/views/Geometry.h"
#include "platform/uikit/text/NSAttributedString.h"
#include "platform/uikit/text/NSRange.h"
#include "platform/uikit/text/TextMeasurement.h"

class QPainter;

namespace render {

class QtTextMeasurer;

// Text laid out once, in design metrics, for measuring and drawing alike: what is measured is what is drawn.
// Lines wrap at the container's width; the first character's paragraph style spaces the lines and aligns them
// within that width when drawn. A text cut by the line limit (or a line wider than a bounded single line) ends
// in "…" when the break mode truncates.
class QtTextLayout {
public:
    QtTextLayout(const QtTextMeasurer& fonts, const uikit::NSAttributedString& text,
                 const uikit::TextContainer& container);
    QtTextLayout(const QtTextLayout&) = delete;
    QtTextLayout& operator=(const QtTextLayout&) = delete;

    // Each side rounded up to a whole point; a line cut short counts as the full width when it is bounded.
    uikit::CGSize size() const;
    // Draws the lines with `origin` as the top left of the container.
    void draw(QPainter& painter, uikit::CGPoint origin) const;
    // In the container's coordinates.
    uikit::CGRect caretRect(std::size_t index) const;
    std::vector<uikit::CGRect> selectionRects(uikit::NSRange range) const;
    // The UTF-16 index of the character drawn under `point` (container coordinates); none beside the lines, and
    // on the "…" of a cut line.
    std::optional<std::size_t> characterIndex(uikit::CGPoint point) const;

private:
    struct Line {
        QTextLine line;
        qreal x;  // from the alignment
        qreal y;
        qreal height;
    };
    // The cut line, rebuilt as the longest start of the rest of its paragraph that fits with "…" after it.
    void elide(const Line& line, qreal width);
    void drawStrikethrough(QPainter& painter, const QTextLayout& layout, const Line& line, QPointF origin) const;

    const QtTextMeasurer& fonts_;
    uikit::NSAttributedString text_;
    QString string_;
    QTextLayout layout_;
    std::vector<Line> lines_;
    // The drawn form of the last line when it was cut; a layout of one line.
    std::unique_ptr<QTextLayout> elided_;
    qreal elidedX_ = 0;
    qreal width_ = 0;
    qreal height_ = 0;
    bool cutShort_ = false;
    bool bounded_ = false;
    qreal lineSpacing_ = 0;
};

}  // namespace render
