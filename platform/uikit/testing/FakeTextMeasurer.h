#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/uikit/text/TextMeasurement.h"

namespace uikit {

// Text metrics simple enough for a test to work out by hand, in place of the graphics backend's fonts: each
// UTF-16 unit is `advance` times its run's font size wide (runs without a font use the 12-point system font)
// and each line is `lineHeight` times the largest font size on it high. A line breaks before the unit that
// would pass the container's width, at any character; lines are left aligned. It records every text it is
// asked to measure, so a test can say what a view asked for.
class FakeTextMeasurer final : public TextMeasurer {
public:
    struct Metrics {
        CGFloat advance = 0.5;
        CGFloat lineHeight = 1;
    };
    struct Request {
        NSAttributedString text;
        TextContainer container;
    };

    // Half an em wide, one em high.
    static std::shared_ptr<FakeTextMeasurer> create();
    static std::shared_ptr<FakeTextMeasurer> create(Metrics metrics);

    CGSize measure(const NSAttributedString& text, const TextContainer& container) const override;
    CGFloat lineHeight(const UIFont& font) const override;
    std::optional<std::size_t> characterIndex(const NSAttributedString& text, const TextContainer& container,
                                              CGPoint point) const override;

    const std::vector<Request>& requests() const { return requests_; }

protected:
    explicit FakeTextMeasurer(Metrics metrics) : metrics_(metrics) {}

private:
    struct Line {
        std::size_t start = 0;
        std::size_t length = 0;
        CGFloat width = 0;
        CGFloat height = 0;
    };
    // The lines `text` takes in `container`, up to its line limit, each unit's width in `widths`.
    std::vector<Line> layOut(const NSAttributedString& text, const TextContainer& container,
                             std::vector<CGFloat>& widths) const;

    Metrics metrics_;
    mutable std::vector<Request> requests_;
};

// Installs a measurer for as long as it lives, then puts back the one it found: a test leaves the tests after it
// the measurer they expect, even when it ends early.
class ScopedTextMeasurer {
public:
    explicit ScopedTextMeasurer(std::shared_ptr<const TextMeasurer> measurer) : previous_(textMeasurer()) {
        installTextMeasurer(std::move(measurer));
    }
    ~ScopedTextMeasurer() { installTextMeasurer(previous_); }
    ScopedTextMeasurer(const ScopedTextMeasurer&) = delete;
    ScopedTextMeasurer& operator=(const ScopedTextMeasurer&) = delete;

private:
    std::shared_ptr<const TextMeasurer> previous_;
};

}  // namespace uikit
