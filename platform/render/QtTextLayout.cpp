/*
 * Lays out an attributed string in a container, then measures, draws and answers caret and
 * selection queries from that one layout. All the layout work happens in the constructor: it
 * breaks the text into lines, stacks them from the top and records each line's position and
 * height. When text must be truncated, it also builds a second, one-line layout ending in an
 * ellipsis, which drawing uses in place of the last line. The other public methods only read these
 * results, in coordinates relative to the layout's top left corner.
 */
#include "platform/render/QtTextLayout.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>

#include "platform/render/QtTextMeasurer.h"

namespace render {
namespace {

using uikit::CGFloat;
using uikit::CGPoint;
using uikit::CGRect;
using uikit::CGSize;
using uikit::NSLineBreakMode;
using uikit::NSTextAlignment;
using uikit::TextContainer;
using uikit::UIColor;
using uikit::UIFont;

// Qt wants a width for every line, also when wrapping is off and the width does not matter.
constexpr qreal anyWidth = 1e6;
// One UTF-16 unit long. The format range in elide and the line end in drawStrikethrough count on
// that.
const QString ellipsis = QStringLiteral("\u2026");

// A single line is not wrapped even when the width is bounded, so its natural width can exceed the
// container and show the constructor that it overflows.
QTextOption::WrapMode wrapMode(const TextContainer& container) {
    if (!std::isfinite(container.maxWidth) || container.numberOfLines == 1) return QTextOption::NoWrap;
    if (container.lineBreakMode == NSLineBreakMode::byCharWrapping) return QTextOption::WrapAnywhere;
    return QTextOption::WrapAtWordBoundaryOrAnywhere;
}

bool truncates(NSLineBreakMode mode) {
    return mode == NSLineBreakMode::byTruncatingTail || mode == NSLineBreakMode::byTruncatingHead ||
           mode == NSLineBreakMode::byTruncatingMiddle;
}

// The share of a line's free width that goes to its left. Alignments other than center and right
// start at the left edge.
qreal alignmentFactor(NSTextAlignment alignment) {
    switch (alignment) {
        case NSTextAlignment::center: return 0.5;
        case NSTextAlignment::right: return 1;
        default: return 0;
    }
}

QColor qColor(const UIColor& color) {
    return QColor::fromRgbF(float(color.redComponent()), float(color.greenComponent()), float(color.blueComponent()),
                            float(color.alphaComponent()));
}

const UIFont& defaultFont() {
    static const UIFont font = UIFont::systemFont(12);
    return font;
}

QTextOption textOption(QTextOption::WrapMode wrap) {
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(wrap);
    return option;
}

}  // namespace

QtTextLayout::QtTextLayout(const QtTextMeasurer& fonts, const uikit::NSAttributedString& text,
                           const TextContainer& container)
    : fonts_(fonts), text_(text), bounded_(std::isfinite(container.maxWidth)) {
    // Run ranges are used unchanged as positions in this string, so the newline replacement must
    // swap one unit for one unit.
    string_ = QString::fromStdString(text.string());
    // A text layout is one paragraph; line separators break it into the text's lines.
    string_.replace(QLatin1Char('\n'), QChar::LineSeparator);
    // Empty text keeps no lines and a zero size, and the code below may ask for the attributes at
    // index 0.
    if (string_.isEmpty()) return;

    QList<QTextLayout::FormatRange> formats;
    for (const auto& run : text.runs()) {
        QTextCharFormat format;
        format.setFont(fonts.qFont(run.attributes.font.value_or(defaultFont())));
        format.setForeground(qColor(run.attributes.foregroundColor.value_or(UIColor::black())));
        formats.append({int(run.range.location), int(run.range.length), format});
    }
    // The paragraph style of the first character governs the whole text.
    const auto first = text.attributes(0);
    const uikit::NSParagraphStyle paragraph = first.paragraphStyle.value_or(uikit::NSParagraphStyle{});

    layout_.setText(string_);
    layout_.setFont(fonts.qFont(first.font.value_or(defaultFont())));
    layout_.setFormats(formats);
    layout_.setTextOption(textOption(wrapMode(container)));

    const qreal lineWidth = bounded_ ? container.maxWidth : anyWidth;
    const qreal align = alignmentFactor(paragraph.alignment);
    qreal y = 0;
    layout_.beginLayout();
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
        line.setLineWidth(lineWidth);
        line.setLeadingIncluded(true);
        // Spacing goes between lines only, not above the first or below the last.
        if (!lines_.empty()) y += paragraph.lineSpacing;
        const qreal natural = line.naturalTextWidth();
        // Centering a line of 120 in a width of 200 gives x = (200 - 120) * 0.5 = 40. A line wider
        // than the container starts at 0 instead of moving out to the left.
        const qreal x = bounded_ ? std::max(0.0, (container.maxWidth - natural) * align) : 0;
        line.setPosition({x, y});
        const qreal height =
            paragraph.lineHeightMultiple > 0 ? line.height() * paragraph.lineHeightMultiple : line.height();
        // A QTextLine is only a handle into its layout, so the stored lines hold only while
        // layout_ lives and is not laid out again.
        lines_.push_back({line, x, y, height});
        y += height;
        width_ = std::max(width_, bounded_ ? std::min(natural, container.maxWidth) : natural);
        // The limit cuts the text short only if characters remain. A numberOfLines of 0 never
        // equals the count, which is at least 1 here, so it means no limit.
        const bool textFollows = line.textStart() + line.textLength() < string_.size();
        if (int(lines_.size()) == container.numberOfLines && textFollows) {
            cutShort_ = true;
            break;
        }
    }
    layout_.endLayout();
    height_ = y;
    // Shortened text claims the full container width, even if its wrapped lines are narrower.
    if (cutShort_ && bounded_) width_ = container.maxWidth;
    // An unwrapped line can hold the whole text and still be too wide. Nothing follows it then, so
    // cutShort_ alone would miss this case.
    const bool overflows = bounded_ && !lines_.empty() && lines_.back().line.naturalTextWidth() > container.maxWidth;
    if ((cutShort_ || (overflows && container.numberOfLines == 1)) && bounded_ && truncates(container.lineBreakMode))
        elide(lines_.back(), container.maxWidth);
}

// Rounded up, so that a frame of this size is not smaller than the text: 83.2 becomes 84.
CGSize QtTextLayout::size() const { return {std::ceil(width_), std::ceil(height_)}; }

void QtTextLayout::elide(const Line& line, qreal width) {
    const int start = line.line.textStart();
    // Takes the text beyond the end of the wrapped line too, since wrapping at a word may have
    // left room for part of the next word. It stops at a separator to stay on one line.
    QString rest = string_.mid(start);
    if (const int end = rest.indexOf(QChar::LineSeparator); end >= 0) rest.truncate(end);
    const auto formats = layout_.formats();
    const auto candidate = [&](int length) {
        QString shown = rest.left(length);
        while (!shown.isEmpty() && shown.back().isSpace()) shown.chop(1);
        QList<QTextLayout::FormatRange> shifted;
        QTextCharFormat last = formats.isEmpty() ? QTextCharFormat() : formats.first().format;
        for (const auto& range : formats) {
            // Moves a range from text positions to positions in the shown part. With start 10 and
            // 4 units shown, a range from 8 to 15 becomes 0 to 4.
            const int from = std::max(range.start - start, 0), to = std::min(range.start + range.length - start, int(shown.size()));
            // Ends up as the format of the last shown character, which the ellipsis then takes on.
            if (range.start - start <= std::max(int(shown.size()) - 1, 0)) last = range.format;
            if (to > from) shifted.append({from, to - from, range.format});
        }
        shifted.append({int(shown.size()), 1, last});
        auto layout = std::make_unique<QTextLayout>(shown + ellipsis, layout_.font());
        layout->setFormats(shifted);
        layout->setTextOption(textOption(QTextOption::NoWrap));
        layout->beginLayout();
        QTextLine only = layout->createLine();
        only.setLineWidth(anyWidth);
        only.setLeadingIncluded(true);
        only.setPosition({0, 0});
        layout->endLayout();
        return layout;
    };
    // The longest start that fits; surrogate pairs stay whole.
    int low = 0, high = int(rest.size());
    // The ellipsis alone is the fallback, kept even if it is wider than the line.
    auto best = candidate(0);
    while (low < high) {
        int middle = (low + high + 1) / 2;
        if (middle < rest.size() && rest.at(middle).isLowSurrogate()) --middle;
        if (middle <= low) {
            middle = low + 1;
            if (middle < rest.size() && rest.at(middle).isLowSurrogate()) ++middle;
        }
        auto attempt = candidate(middle);
        if (attempt->lineAt(0).naturalTextWidth() <= width) {
            // low and best change together, so best is the candidate of length low.
            low = middle;
            best = std::move(attempt);
        } else {
            high = middle - 1;
        }
    }
    const qreal natural = best->lineAt(0).naturalTextWidth();
    const auto paragraph = text_.attributes(0).paragraphStyle.value_or(uikit::NSParagraphStyle{});
    // Aligned anew, because the elided text has a different width from the line it replaces.
    elidedX_ = std::max(0.0, (width - natural) * alignmentFactor(paragraph.alignment));
    elided_ = std::move(best);
}

void QtTextLayout::draw(QPainter& painter, CGPoint origin) const {
    const QPointF at(origin.x, origin.y);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (elided_ && i + 1 == lines_.size()) {
            // The elided line sits at 0, 0 in its own layout, so its place is added here. The
            // other lines already carry theirs.
            const QPointF elidedAt = at + QPointF(elidedX_, line.y);
            elided_->lineAt(0).draw(&painter, elidedAt);
            drawStrikethrough(painter, *elided_, {elided_->lineAt(0), 0, 0, line.height}, elidedAt);
        } else {
            line.line.draw(&painter, at);
            drawStrikethrough(painter, layout_, line, at);
        }
    }
}

void QtTextLayout::drawStrikethrough(QPainter& painter, const QTextLayout& layout, const Line& line,
                                     QPointF origin) const {
    // Qt strikes text only in the text's own colour, so the line is drawn here.
    const bool isElided = &layout != &layout_;
    // Positions in the elided layout count from the start of the last line. If that is 20 and 8
    // units plus the ellipsis are shown, the line covers 20 to 28 of the text, and a run from 24
    // to 40 is struck from 24 to 28, leaving the ellipsis bare.
    const int offset = isElided ? lines_.back().line.textStart() : 0;
    const int lineStart = line.line.textStart() + offset;
    const int lineEnd = lineStart + line.line.textLength() - (isElided ? 1 : 0);
    for (const auto& run : text_.runs()) {
        const auto style = run.attributes.strikethroughStyle.value_or(uikit::NSUnderlineStyle::none);
        if (style == uikit::NSUnderlineStyle::none) continue;
        const int from = std::max(int(run.range.location), lineStart), to = std::min(int(run.range.end()), lineEnd);
        if (to <= from) continue;
        // Each run is measured in its own font, so runs of different sizes on one baseline are
        // struck at different heights.
        const QFontMetricsF metrics(fonts_.qFont(run.attributes.font.value_or(defaultFont())));
        const qreal x1 = line.line.cursorToX(from - offset), x2 = line.line.cursorToX(to - offset);
        const qreal thickness = metrics.lineWidth() * (style == uikit::NSUnderlineStyle::thick ? 2 : 1);
        const qreal baseline = origin.y() + line.line.y() + line.line.ascent();
        const QColor color = qColor(run.attributes.strikethroughColor.value_or(
            run.attributes.foregroundColor.value_or(UIColor::black())));
        const auto strike = [&](qreal y) {
            painter.fillRect(QRectF(origin.x() + x1, y - thickness / 2, x2 - x1, thickness), color);
        };
        const qreal middle = baseline - metrics.strikeOutPos();
        // The two centers lie two thicknesses apart, which leaves a gap of one thickness between
        // the strokes.
        if (style == uikit::NSUnderlineStyle::doubleLine) {
            strike(middle - thickness);
            strike(middle + thickness);
        } else {
            strike(middle);
        }
    }
}

// An index where one line ends and the next begins belongs to the next line. With lines covering 0
// to 5 and 5 to 9, index 5 gives the start of the second, and 9 or more the end of the last.
CGRect QtTextLayout::caretRect(std::size_t index) const {
    if (lines_.empty()) return {0, 0, 0, 0};
    const int at = int(std::min<std::size_t>(index, string_.size()));
    const Line* found = &lines_.back();
    for (const auto& line : lines_) {
        if (at < line.line.textStart() + line.line.textLength()) {
            found = &line;
            break;
        }
    }
    const int end = found->line.textStart() + found->line.textLength();
    return {found->line.cursorToX(std::min(at, end)), found->y, 0, found->height};
}

// Gives one rectangle for each line the range touches, and none for an empty range. With lines
// covering 0 to 5 and 5 to 9, the range 3 to 7 yields 3 to 5 and 5 to 7.
std::vector<CGRect> QtTextLayout::selectionRects(uikit::NSRange range) const {
    std::vector<CGRect> rects;
    for (const auto& line : lines_) {
        const int start = line.line.textStart(), end = start + line.line.textLength();
        const int from = std::max(int(range.location), start), to = std::min(int(range.end()), end);
        if (to <= from) continue;
        const qreal x1 = line.line.cursorToX(from), x2 = line.line.cursorToX(to);
        // In right-to-left text the end lies left of the start, so the edges are ordered to keep
        // the width positive.
        rects.push_back({std::min(x1, x2), line.y, std::abs(x2 - x1), line.height});
    }
    return rects;
}

}  // namespace render
