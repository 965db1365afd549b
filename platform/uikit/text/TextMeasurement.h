#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>

#include "platform/uikit/views/Geometry.h"
#include "platform/uikit/text/NSAttributedString.h"
#include "platform/uikit/text/UIFont.h"

namespace uikit {

// The room text is laid out in.
struct TextContainer {
    // Lines wrap at this width; infinity lays every paragraph out on one line.
    CGFloat maxWidth = std::numeric_limits<CGFloat>::infinity();
    // 0 means as many lines as the text needs; text beyond the last line is cut (truncated).
    int numberOfLines = 0;
    // byCharWrapping wraps anywhere; every other mode wraps at word boundaries, breaking a word only when it
    // is wider than a line by itself.
    NSLineBreakMode lineBreakMode = NSLineBreakMode::byWordWrapping;
};

// Measures text for the views that show it. The toolkit has no fonts of its own: the graphics backend installs
// the measurer at start-up. Main thread only.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    // The size `text` uses in `container`, in points, each side rounded up to a whole point; {0, 0} for empty
    // text. The width is the widest line, and a line cut short by the line limit counts as the full width.
    // Runs without a font use the 12-point system font. The paragraph style of the first character applies
    // to the whole text: lineSpacing goes between lines, lineHeightMultiple scales each line.
    virtual CGSize measure(const NSAttributedString& text, const TextContainer& container) const = 0;
    // The height of one line of `font`, rounded up to a whole point.
    virtual CGFloat lineHeight(const UIFont& font) const = 0;
    // The UTF-16 index of the character drawn under `point`, with `text` laid out as measure lays it out from
    // the top left of `container` (0, 0), each line aligned by the first character's paragraph style within
    // container.maxWidth. None when the point lies beside every line shown: left or right of its line's text,
    // above the first line or below the last. A measurer that only sizes text finds no character.
    virtual std::optional<std::size_t> characterIndex(const NSAttributedString& /*text*/,
                                                      const TextContainer& /*container*/, CGPoint /*point*/) const {
        return std::nullopt;
    }
};

// `text` with `font` under every run that has none: views fill missing fonts with their own before measuring.
NSAttributedString withDefaultFont(const NSAttributedString& text, const UIFont& font);

// Installs the measurer the text views use (none uninstalls it). Without one, text views answer
// UIView::noIntrinsicMetric for their intrinsic sizes.
void installTextMeasurer(std::shared_ptr<const TextMeasurer> measurer);
std::shared_ptr<const TextMeasurer> textMeasurer();

}  // namespace uikit
