/*
 * Paints a window's views and then the on-screen keyboard through one drawing context, onto the
 * caller's painter or into a new image. A snapshot is a rendered image encoded as PNG, and
 * rendering lays the window out before painting it. Painting alone does no layout, so views appear
 * with the geometry they already have.
 */
#include "platform/render/WindowRenderer.h"

#include <cmath>

#include <QBuffer>
#include <QPainter>

#include "platform/core/Fatal.h"
#include "platform/core/RunLoop.h"
#include "platform/render/Backend.h"
#include "platform/render/QPainterContext.h"
#include "platform/render/ViewTreePainter.h"
#include "platform/uikit/input/Keyboard.h"
#include "platform/uikit/views/UIView.h"

namespace render {
namespace {

using uikit::CGRect;

// The light system keyboard's panel.
const uikit::UIColor keyboardColor{209.0 / 255, 212.0 / 255, 217.0 / 255};

// Draws `view` with its frame's top left at `origin` (window points), whatever its frame says.
void paintAt(ViewTreePainter& painter, uikit::CGContext& context, const uikit::UIView& view, uikit::CGPoint origin,
             CGRect dirty) {
    const CGRect frame = view.frame();
    context.saveGState();
    // The painter places the view by its frame, so the context moves by the difference and the
    // dirty area moves back by as much. For a frame at y 500 wanted at 600, the context shifts
    // down 100 and the dirty area up 100.
    context.translateBy(origin.x - frame.origin.x, origin.y - frame.origin.y);
    dirty.origin.x -= origin.x - frame.origin.x;
    dirty.origin.y -= origin.y - frame.origin.y;
    painter.paint(view, dirty);
    context.restoreGState();
}

void paintKeyboard(ViewTreePainter& painter, uikit::CGContext& context, const CGRect& screen, CGRect dirty) {
    const auto& keyboard = uikit::Keyboard::shared();
    const uikit::CGFloat height = keyboard.visibleHeight();
    if (height <= 0) return;
    const CGRect panel{0, screen.height() - height, screen.width(), height};
    context.saveGState();
    // The root's own clip has been restored by now, so the panel needs one to stay within the
    // repainted area.
    context.clip(dirty);
    context.fill(panel, keyboardColor);
    uikit::CGFloat top = panel.minY();
    if (const auto accessory = keyboard.accessoryView()) {
        paintAt(painter, context, *accessory, {0, top}, dirty);
        // The input view starts below the accessory. On a screen 800 high with a keyboard of 300,
        // a 44 high accessory sits at 500 and the input view at 544.
        top += accessory->frame().height();
    }
    if (const auto input = keyboard.inputView()) paintAt(painter, context, *input, {0, top}, dirty);
    context.restoreGState();
}

}  // namespace

void paintWindow(const uikit::UIView& window, QPainter& painter, std::optional<CGRect> dirty) {
    if (!platform::isMainThread()) platform::fatal("Windows are painted on the main thread only");
    const Backend& backend = Backend::start();
    const CGRect screen{{0, 0}, window.bounds().size};
    const CGRect area = dirty.value_or(screen);
    // The screen shows through where the window does not cover it; an opaque window covers it all.
    const auto& background = window.backgroundColor();
    const bool covers = !window.isHidden() && window.alpha() >= 1 && background && background->alphaComponent() >= 1;
    if (!covers) painter.fillRect(QRectF(area.minX(), area.minY(), area.width(), area.height()), Qt::black);
    QPainterContext context(painter, backend.textMeasurer());
    ViewTreePainter tree(context);
    tree.paintRoot(window, area);
    // Painted last so that the keyboard covers the window's content.
    paintKeyboard(tree, context, screen, area);
}

QImage renderWindow(uikit::UIView& window, qreal scale) {
    // Layout can need text measured, and paintWindow would start the backend only afterwards.
    Backend::start();
    window.layoutIfNeeded();
    const auto size = window.bounds().size;
    // A fractional size rounds up: 375 points at a scale of 1.5 give 563 pixels, the last one only
    // half covered by the window.
    QImage image(int(std::ceil(size.width * scale)), int(std::ceil(size.height * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.scale(scale, scale);
    paintWindow(window, painter);
    // Qt requires painting to end before the image it targets goes away, so the painter is
    // finished before the return.
    painter.end();
    return image;
}

QByteArray snapshot(uikit::UIView& window, qreal scale) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    renderWindow(window, scale).convertToFormat(QImage::Format_RGB32).save(&buffer, "PNG");
    return png;
}

}  // namespace render
