/*
 * Breaks attributed text into lines with plain arithmetic on font sizes, then answers sizes and
 * character positions from those lines. Measuring and finding a character share one layout
 * routine, so a point is looked up in the same lines that were measured for that text and
 * container. Line breaking and lookup work with unrounded metrics; rounding up to whole points
 * comes last, on the finished size or line height. Of the queries, only measuring a text adds to
 * the recorded requests.
 */
#include "platform/uikit/testing/FakeTextMeasurer.h"

#include <algorithm>
#include <cmath>

namespace uikit {
namespace {

constexpr CGFloat defaultFontSize = 12;

// Up to a whole point, forgiving the rounding noise of fractional metrics (1.3 × 10 is not quite 13).
CGFloat wholePointsUp(CGFloat value) { return std::ceil(value - 1e-9); }

}  // namespace

std::shared_ptr<FakeTextMeasurer> FakeTextMeasurer::create() { return create(Metrics{}); }

std::shared_ptr<FakeTextMeasurer> FakeTextMeasurer::create(Metrics metrics) {
    return std::shared_ptr<FakeTextMeasurer>(new FakeTextMeasurer(metrics));
}

std::vector<FakeTextMeasurer::Line> FakeTextMeasurer::layOut(const NSAttributedString& text,
                                                             const TextContainer& container,
                                                             std::vector<CGFloat>& widths) const {
    std::vector<Line> lines;
    for (const auto& run : text.runs()) {
        const CGFloat size = run.attributes.font ? run.attributes.font->pointSize() : defaultFontSize;
        for (std::size_t i = 0; i < run.range.length; ++i) {
            const CGFloat width = metrics_.advance * size;
            widths.push_back(width);
            // A line takes its first unit even when that unit alone is wider than the container,
            // so no line stays empty. At 0.5 advance and a 10-point font each unit is 5 wide: a
            // width of 12 holds two, and the third (10 + 5 > 12) opens a new line.
            if (lines.empty() || (lines.back().length > 0 && lines.back().width + width > container.maxWidth)) {
                // A limit of zero or less means no limit. At the limit the rest of the text is
                // dropped, so it adds nothing to the measured size.
                if (container.numberOfLines > 0 && lines.size() == std::size_t(container.numberOfLines)) return lines;
                lines.push_back({.start = run.range.location + i});
            }
            Line& line = lines.back();
            ++line.length;
            line.width += width;
            line.height = std::max(line.height, metrics_.lineHeight * size);
        }
    }
    return lines;
}

CGSize FakeTextMeasurer::measure(const NSAttributedString& text, const TextContainer& container) const {
    requests_.push_back({text, container});
    std::vector<CGFloat> widths;
    CGSize size;
    for (const Line& line : layOut(text, container, widths)) {
        size.width = std::max(size.width, line.width);
        size.height += line.height;
    }
    return {wholePointsUp(size.width), wholePointsUp(size.height)};
}

CGFloat FakeTextMeasurer::lineHeight(const UIFont& font) const {
    return wholePointsUp(metrics_.lineHeight * font.pointSize());
}

std::optional<std::size_t> FakeTextMeasurer::characterIndex(const NSAttributedString& text,
                                                             const TextContainer& container, CGPoint point) const {
    if (point.x < 0 || point.y < 0) return std::nullopt;
    std::vector<CGFloat> widths;
    CGFloat top = 0;
    for (const Line& line : layOut(text, container, widths)) {
        if (point.y < top + line.height) {
            CGFloat left = 0;
            for (std::size_t i = line.start; i < line.start + line.length; ++i) {
                // `widths` is filled in run order but read by text position, so this relies on the
                // runs following one another from index 0.
                left += widths[i];
                if (point.x < left) return i;
            }
            return std::nullopt;
        }
        top += line.height;
    }
    return std::nullopt;
}

}  // namespace uikit
