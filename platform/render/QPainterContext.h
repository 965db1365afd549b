#pragma once

#include <memory>
#include <optional>
#include <deque>
#include <vector>

#include <QImage>
#include <QPainter>

#include "platform/uikit/views/CGContext.h"

namespace render {

class QtTextMeasurer;

// The drawing context on a QPainter. The painter's transform maps points to its device's pixels when the
// context starts; the context draws antialiased, text in the layout it is measured with. Images are read once
// per file and kept, vector images drawn once per size in pixels and tint and kept; shadows of equal shapes are
// blurred once and kept. Main thread only.
class QPainterContext final : public uikit::CGContext {
public:
    QPainterContext(QPainter& painter, const QtTextMeasurer& fonts);
    ~QPainterContext() override;

    void saveGState() override;
    void restoreGState() override;
    void concatenate(const uikit::CGAffineTransform& transform) override;
    void setAlpha(uikit::CGFloat alpha) override;
    void setShadow(uikit::CGSize offset, uikit::CGFloat blur, std::optional<uikit::UIColor> color) override;
    void clip(const uikit::UIBezierPath& path) override;
    void clip(uikit::CGRect rect) override;
    uikit::CGRect clipBoundingBox() const override;

    void beginTransparencyLayer(std::optional<uikit::CGRect> bounds = std::nullopt) override;
    void endTransparencyLayer() override;

    void fillPath(const uikit::UIBezierPath& path, const uikit::UIColor& color) override;
    void strokePath(const uikit::UIBezierPath& path, const uikit::UIColor& color) override;
    void drawImage(const uikit::UIImage& image, uikit::CGRect rect, std::optional<uikit::UIColor> tint) override;
    void drawText(const uikit::NSAttributedString& text, uikit::CGRect rect,
                  const uikit::TextContainer& container) override;
    uikit::CGRect caretRect(const uikit::NSAttributedString& text, uikit::CGRect rect,
                            const uikit::TextContainer& container, std::size_t index) const override;
    std::vector<uikit::CGRect> selectionRects(const uikit::NSAttributedString& text, uikit::CGRect rect,
                                              const uikit::TextContainer& container,
                                              uikit::NSRange range) const override;

private:
    struct Shadow {
        uikit::CGSize offset;
        uikit::CGFloat blur = 0;
        QColor color;
    };
    struct State {
        std::optional<Shadow> shadow;
    };
    // A transparency layer: an image of part of the device below it, drawn onto it at the end.
    struct Layer {
        QImage image;
        std::unique_ptr<QPainter> painter;
        QPoint origin;  // in the device below
        qreal alpha = 1;
        std::optional<Shadow> shadow;
        std::vector<State> states;
    };

    QPainter& painter() const { return layers_.empty() ? base_ : *layers_.back().painter; }
    std::vector<State>& states() { return layers_.empty() ? states_ : layers_.back().states; }
    const State& state() const { return (layers_.empty() ? states_ : layers_.back().states).back(); }
    // The device rectangle of the current painter, in its pixels.
    QRect deviceRect() const;
    // Draws the blurred form of `alpha` (whose top left lies at `origin` in device pixels) as `shadow`.
    void drawShadow(const QImage& mask, QPoint origin, const Shadow& shadow, qreal scale) const;
    // Runs `draw` inside a layer of `bounds` when a shadow is set, so that what it draws casts it.
    template <typename Draw>
    void withShadow(uikit::CGRect bounds, Draw draw);

    QPainter& base_;
    const QtTextMeasurer& fonts_;
    std::vector<State> states_{State{}};
    // A deque: each layer's painter paints on the layer's image, which must stay where it is.
    std::deque<Layer> layers_;
};

}  // namespace render
