/*
 * Lets a test read what a view's draw() painted without a screen. The two path calls add to a
 * public list in painting order, and the other overrides do nothing or give a fixed answer.
 */
#pragma once

#include <vector>

#include "platform/uikit/views/CGContext.h"

namespace kits::testing {

// Keeps the shapes a view fills and strokes, with their colours; everything else is ignored.
class RecordingContext : public uikit::CGContext {
public:
    // Only the path's box is kept, so two different outlines with equal boxes look the same to a
    // test.
    struct Shape {
        uikit::CGRect bounds;
        uikit::UIColor color;
        bool stroked;
    };
    // Nothing empties the list, so a context used for a second draw() holds both results.
    std::vector<Shape> shapes;

    void fillPath(const uikit::UIBezierPath& path, const uikit::UIColor& color) override {
        shapes.push_back({path.bounds(), color, false});
    }
    void strokePath(const uikit::UIBezierPath& path, const uikit::UIColor& color) override {
        shapes.push_back({path.bounds(), color, true});
    }

    void saveGState() override {}
    void restoreGState() override {}
    // Transforms are not applied: recorded boxes stay in the coordinates the path was given in.
    void concatenate(const uikit::CGAffineTransform&) override {}
    void setAlpha(uikit::CGFloat) override {}
    void setShadow(uikit::CGSize, uikit::CGFloat, std::optional<uikit::UIColor>) override {}
    void clip(const uikit::UIBezierPath&) override {}
    void clip(uikit::CGRect) override {}
    // Large enough that a view skipping what lies outside the clip still paints everything between
    // 0 and 10000.
    uikit::CGRect clipBoundingBox() const override { return {0, 0, 1e4, 1e4}; }
    void beginTransparencyLayer(std::optional<uikit::CGRect>) override {}
    void endTransparencyLayer() override {}
    void drawImage(const uikit::UIImage&, uikit::CGRect, std::optional<uikit::UIColor>) override {}
    void drawText(const uikit::NSAttributedString&, uikit::CGRect, const uikit::TextContainer&) override {}
    uikit::CGRect caretRect(const uikit::NSAttributedString&, uikit::CGRect, const uikit::TextContainer&,
                            std::size_t) const override {
        return {};
    }
    std::vector<uikit::CGRect> selectionRects(const uikit::NSAttributedString&, uikit::CGRect,
                                              const uikit::TextContainer&, uikit::NSRange) const override {
        return {};
    }
};

}  // namespace kits::testing
