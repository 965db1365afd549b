/*
 * Draws the toolkit's paths, images and text with QPainter. Colours, paths and pens are converted
 * on each call, while decoded pictures, tinted shapes and vector renditions are kept in
 * function-level caches without locks, which is why drawing stays on the main thread. Calls go to
 * the current painter: the one given at construction or, inside a transparency layer, one on the
 * layer's own image. Shadows, which QPainter lacks, are kept in a state stack beside the painter's
 * own; filled paths take a cached shape shadow, and the other drawing goes through a layer whose
 * outline casts it.
 */
#include "platform/render/QPainterContext.h"

#include <algorithm>
#include <memory>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <QPainterPath>
#include <QSvgRenderer>

#include "platform/core/Fatal.h"
#include "platform/core/RunLoop.h"
#include "platform/render/QtTextLayout.h"
#include "platform/render/QtTextMeasurer.h"
#include "platform/render/ShadowBlur.h"

namespace render {
namespace {

using uikit::CGFloat;
using uikit::CGRect;
using uikit::UIBezierPath;
using uikit::UIColor;

QColor qColor(const UIColor& color) {
    return QColor::fromRgbF(float(color.redComponent()), float(color.greenComponent()), float(color.blueComponent()),
                            float(color.alphaComponent()));
}

QRectF qRect(const CGRect& rect) { return {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height}; }

CGRect cgRect(const QRectF& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

// The rectangle a path of four straight sides along the axes encloses; such shapes fill faster as rectangles.
std::optional<QRectF> axisAlignedRect(const UIBezierPath& path) {
    // Expects exactly a move, three lines and a close, such as (0,0), (10,0), (10,5), (0,5),
    // starting at any corner and going either way round. Coordinates are compared exactly; a path
    // that misses, for instance by drawing its fourth side as a line, is filled as a general path
    // with the same outcome.
    const auto& e = path.elements();
    if (e.size() != 5 || e[0].type != UIBezierPath::ElementType::moveTo ||
        e[4].type != UIBezierPath::ElementType::close)
        return std::nullopt;
    for (int i = 1; i < 4; ++i)
        if (e[i].type != UIBezierPath::ElementType::lineTo) return std::nullopt;
    const auto& p0 = e[0].points[0];
    const auto& p1 = e[1].points[0];
    const auto& p2 = e[2].points[0];
    const auto& p3 = e[3].points[0];
    const bool horizontalFirst = p0.y == p1.y && p1.x == p2.x && p2.y == p3.y && p3.x == p0.x;
    const bool verticalFirst = p0.x == p1.x && p1.y == p2.y && p2.x == p3.x && p3.y == p0.y;
    if (!horizontalFirst && !verticalFirst) return std::nullopt;
    // The path may start at any corner, so the two opposite corners can come in the wrong order
    // for a rectangle.
    return QRectF(QPointF(p0.x, p0.y), QPointF(p2.x, p2.y)).normalized();
}

QPainterPath qPath(const UIBezierPath& path) {
    QPainterPath result;
    for (const auto& element : path.elements()) {
        const auto& p = element.points;
        switch (element.type) {
            case UIBezierPath::ElementType::moveTo: result.moveTo(p[0].x, p[0].y); break;
            case UIBezierPath::ElementType::lineTo: result.lineTo(p[0].x, p[0].y); break;
            // The toolkit keeps the end point first and the control points after it; Qt wants the
            // end point last.
            case UIBezierPath::ElementType::quadCurveTo: result.quadTo(p[1].x, p[1].y, p[0].x, p[0].y); break;
            case UIBezierPath::ElementType::curveTo:
                result.cubicTo(p[1].x, p[1].y, p[2].x, p[2].y, p[0].x, p[0].y);
                break;
            case UIBezierPath::ElementType::close: result.closeSubpath(); break;
        }
    }
    result.setFillRule(path.usesEvenOddFillRule ? Qt::OddEvenFill : Qt::WindingFill);
    return result;
}

QPen qPen(const UIBezierPath& path, const UIColor& color) {
    QPen pen(qColor(color), path.lineWidth);
    pen.setCapStyle(path.lineCapStyle == uikit::CGLineCap::round    ? Qt::RoundCap
                    : path.lineCapStyle == uikit::CGLineCap::square ? Qt::SquareCap
                                                                    : Qt::FlatCap);
    pen.setJoinStyle(path.lineJoinStyle == uikit::CGLineJoin::round   ? Qt::RoundJoin
                     : path.lineJoinStyle == uikit::CGLineJoin::bevel ? Qt::BevelJoin
                                                                      : Qt::MiterJoin);
    if (!path.lineDash.empty() && path.lineWidth > 0) {
        // Qt measures dashes in line widths.
        QList<qreal> pattern;
        for (CGFloat length : path.lineDash) pattern.append(length / path.lineWidth);
        // Qt needs pairs of dash and gap, so an odd pattern is repeated once: 3, 1, 2 becomes 3,
        // 1, 2, 3, 1, 2, which keeps its rhythm.
        if (pattern.size() % 2 == 1) pattern.append(pattern);
        pen.setDashPattern(pattern);
    }
    return pen;
}

// How many device pixels one point of user space spans.
qreal deviceScale(const QTransform& transform) { return std::sqrt(std::abs(transform.determinant())); }

// Read once per file for the life of the process; views show a small, fixed set of assets.
const QImage& imageFromFile(const std::string& path) {
    // A file that could not be read is kept as a null image, so it is not tried again at each
    // drawing. The references handed out stay valid, as growing an unordered_map does not move its
    // elements.
    static std::unordered_map<std::string, QImage> images;
    auto it = images.find(path);
    if (it == images.end()) {
        QImage image(QString::fromStdString(path));
        if (!image.isNull()) image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // Qt reads a scale from "@2x" in the name; the context places images by their rectangles alone.
        image.setDevicePixelRatio(1);
        it = images.emplace(path, std::move(image)).first;
    }
    return it->second;
}

// Pictures made from downloaded bytes, decoded once while their bytes live.
const QImage& imageFromData(const std::shared_ptr<const std::string>& data) {
    // Keyed by the address of the bytes, which must not be null. The weak pointer tells whether
    // the entry still belongs to them: once they are freed, another string may get the same
    // address, and the expired entry is then not used.
    static std::unordered_map<const std::string*, std::pair<std::weak_ptr<const std::string>, QImage>> images;
    auto it = images.find(data.get());
    if (it == images.end() || it->second.first.expired()) {
        // Pictures of freed bytes are dropped here, when a new one is decoded, so the cache does
        // not grow with all that was ever shown. This may erase the entry `it` points to, which is
        // why `it` is set anew below.
        std::erase_if(images, [](const auto& entry) { return entry.second.first.expired(); });
        // The byte array borrows the data without copying; that is enough, since decoding finishes
        // within this statement.
        QImage image = QImage::fromData(QByteArray::fromRawData(data->data(), static_cast<qsizetype>(data->size())));
        if (!image.isNull()) image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(1);
        it = images.insert_or_assign(data.get(), std::pair{std::weak_ptr(data), std::move(image)}).first;
    }
    return it->second.second;
}

// An image painted on keeps its painter's engine, tens of kilobytes, for as long as it lives: caches keep a copy
// that holds only its pixels.
QImage withoutPaintEngine(const QImage& painted) { return painted.copy(); }

// The result is cached by path and 8-bit colour alone, so `image` must be the picture of that very
// path.
const QImage& tinted(const std::string& path, const QImage& image, QColor tint) {
    static std::unordered_map<std::string, QImage> images;
    const std::string key = path + '\n' + std::to_string(tint.rgba());
    auto it = images.find(key);
    if (it == images.end()) {
        QImage shape(image.size(), QImage::Format_ARGB32_Premultiplied);
        shape.fill(tint);
        QPainter painter(&shape);
        // Keeps the fill in proportion to the picture's opacity: where the picture is half
        // transparent, an opaque red becomes half transparent red, and where it is empty nothing
        // remains.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(0, 0, image);
        painter.end();
        it = images.emplace(key, withoutPaintEngine(shape)).first;
    }
    return it->second;
}

// A vector drawing, parsed once, and its renditions: each size in pixels and tint it was shown at, drawn once.
struct VectorDrawing {
    struct Rendition {
        QSize pixels;
        std::optional<QRgb> tint;
        QImage image;
    };
    std::unique_ptr<QSvgRenderer> renderer;
    std::vector<Rendition> renditions;
};

// An icon is shown at one or two sizes; an animated size would otherwise add one rendition per frame.
constexpr std::size_t renditionsPerDrawing = 8;

// The reference returned lasts until the next call for the same drawing, which may erase or move
// renditions; callers paint it straight away. A drawing that cannot be parsed gives an empty
// picture, cached like the others.
const QImage& vectorRendition(const std::string& path, QSize pixels, std::optional<QColor> tint) {
    static std::unordered_map<std::string, VectorDrawing> drawings;
    auto it = drawings.find(path);
    if (it == drawings.end())
        it = drawings.emplace(path, VectorDrawing{std::make_unique<QSvgRenderer>(QString::fromStdString(path)), {}}).first;
    VectorDrawing& drawing = it->second;
    const std::optional<QRgb> key = tint ? std::optional(tint->rgba()) : std::nullopt;
    for (const auto& rendition : drawing.renditions)
        if (rendition.pixels == pixels && rendition.tint == key) return rendition.image;

    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (drawing.renderer->isValid()) {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
        drawing.renderer->render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
        if (tint) {
            // A template image keeps only its shape.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(image.rect(), *tint);
        }
    }
    // The rendition made first goes, however recently it was shown: a ninth size pushes out the
    // first.
    if (drawing.renditions.size() >= renditionsPerDrawing) drawing.renditions.erase(drawing.renditions.begin());
    drawing.renditions.push_back({pixels, key, withoutPaintEngine(image)});
    return drawing.renditions.back().image;
}

// Draws a vector drawing rendered for the pixels `rect` covers, so that it stays sharp at any scale; unturned, it
// is placed on whole pixels.
void drawVector(QPainter& painter, const std::string& path, const CGRect& rect, std::optional<QColor> tint) {
    // Upright means moved and scaled without turning, skewing or mirroring, so that the drawing's
    // edges can fall on pixel edges.
    const QTransform transform = painter.worldTransform();
    const bool upright = transform.type() <= QTransform::TxScale && transform.m11() > 0 && transform.m22() > 0;
    if (!upright) {
        const qreal scale = deviceScale(transform);
        // When turned, the drawing is rendered upright at the transform's mean scale and the
        // painter turns the picture: 24 x 24 points at double scale give 48 x 48 pixels. At least
        // one pixel is kept, since an empty image cannot be painted on.
        const QSize pixels(std::max(1, qRound(rect.width() * scale)), std::max(1, qRound(rect.height() * scale)));
        painter.drawImage(qRect(rect), vectorRendition(path, pixels, tint));
        return;
    }
    const QRectF device = transform.mapRect(qRect(rect));
    const QPoint corner(qRound(device.left()), qRound(device.top()));
    // The edges are rounded, not the size: from 10.4 to 34.7 the drawing covers pixels 10 to 35,
    // 25 wide, though its width of 24.3 alone would round to 24. Drawings that share an edge thus
    // meet without a gap.
    const QSize pixels(std::max(1, qRound(device.right()) - corner.x()), std::max(1, qRound(device.bottom()) - corner.y()));
    const QImage& rendition = vectorRendition(path, pixels, tint);
    // Without a transform the rendition is copied pixel for pixel instead of being scaled again.
    // The clip set earlier stays where it was.
    painter.setWorldTransform(QTransform());
    painter.drawImage(corner, rendition);
    painter.setWorldTransform(transform);
}

}  // namespace

// The save is matched by the restore in the destructor, so the caller's painter gets back its
// transform, clip, opacity and hints.
QPainterContext::QPainterContext(QPainter& painter, const QtTextMeasurer& fonts) : base_(painter), fonts_(fonts) {
    if (!platform::isMainThread()) platform::fatal("Views are drawn on the main thread only");
    base_.save();
    base_.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
}

// Layers still open are put onto what lies below them before the saved states are unwound; the
// painter's own save from the constructor comes off last.
QPainterContext::~QPainterContext() {
    while (!layers_.empty()) endTransparencyLayer();
    while (states_.size() > 1) restoreGState();
    base_.restore();
}

// The painter saves transform, clip and opacity, the second stack the shadow. Both must be pushed
// and popped together, or a restore would bring back a shadow that belongs to another state.
void QPainterContext::saveGState() {
    painter().save();
    states().push_back(state());
}

void QPainterContext::restoreGState() {
    auto& stack = states();
    // The first state has no matching save, so a restore too many is ignored.
    if (stack.size() <= 1) return;
    stack.pop_back();
    painter().restore();
}

void QPainterContext::concatenate(const uikit::CGAffineTransform& t) {
    // Combining puts the new transform before the present one: after a scale of 2, a move by 10
    // shifts what follows by 20 pixels.
    painter().setWorldTransform(QTransform(t.a, t.b, t.c, t.d, t.tx, t.ty), true);
}

// Replaces the opacity rather than multiplying it with the one before.
void QPainterContext::setAlpha(CGFloat alpha) { painter().setOpacity(std::clamp(alpha, 0.0, 1.0)); }

void QPainterContext::setShadow(uikit::CGSize offset, CGFloat blur, std::optional<UIColor> color) {
    // An invisible colour counts as no shadow, which spares the drawing that follows a layer of
    // its own.
    auto& shadow = states().back().shadow;
    if (!color || color->alphaComponent() <= 0)
        shadow.reset();
    else
        shadow = Shadow{offset, std::max(blur, 0.0), qColor(*color)};
}

// Intersecting means a clip can shrink but not grow; a wider one comes back through restoreGState.
void QPainterContext::clip(const UIBezierPath& path) { painter().setClipPath(qPath(path), Qt::IntersectClip); }

void QPainterContext::clip(CGRect rect) { painter().setClipRect(qRect(rect), Qt::IntersectClip); }

QRect QPainterContext::deviceRect() const {
    const QPaintDevice* device = painter().device();
    return {0, 0, device->width(), device->height()};
}

CGRect QPainterContext::clipBoundingBox() const {
    const QPainter& p = painter();
    // The answer is in user space: a device of 780 x 1688 pixels at double scale gives 390 x 844
    // points. Under a rotation it is the box around the turned area and so larger than what can be
    // seen.
    const QRectF device = p.worldTransform().inverted().mapRect(QRectF(deviceRect()));
    return cgRect(p.hasClipping() ? p.clipBoundingRect().intersected(device) : device);
}

// Sends the drawing that follows to an image of its own, as large as the visible part needs, so
// that shadow and opacity meet the group as a whole in endTransparencyLayer. Calls may nest.
void QPainterContext::beginTransparencyLayer(std::optional<CGRect> bounds) {
    QPainter& below = painter();
    const QTransform transform = below.worldTransform();
    QRectF area = QRectF(deviceRect());
    // Qt gives the clip's box in user space, while the layer is measured in device pixels.
    if (below.hasClipping()) area = transform.mapRect(below.clipBoundingRect());
    const auto shadow = state().shadow;
    if (shadow) {
        // What lies just outside the clip may cast a shadow into it.
        const qreal reach = (std::abs(shadow->offset.width) + std::abs(shadow->offset.height) + 2 * shadow->blur) *
                            deviceScale(transform);
        // An offset of (0, 2) with a blur of 4 at double scale gives (0 + 2 + 8) x 2, so 20 pixels
        // more on each side.
        area.adjust(-reach, -reach, reach, reach);
    }
    if (bounds) area &= transform.mapRect(qRect(*bounds));
    const QRect pixels = area.toAlignedRect() & deviceRect();

    Layer layer;
    // An image without pixels cannot be painted on, so an area outside the device still gets one
    // pixel, and an alpha of 0 below keeps it from being shown. Begin and end thus pair up in
    // either case.
    layer.image = QImage(std::max(pixels.width(), 1), std::max(pixels.height(), 1), QImage::Format_ARGB32_Premultiplied);
    layer.image.fill(Qt::transparent);
    layer.origin = pixels.topLeft();
    layer.shadow = pixels.isEmpty() ? std::nullopt : shadow;
    layer.alpha = pixels.isEmpty() ? 0 : below.opacity();
    // Drawing inside starts from a fresh state, without the shadow, which the finished group casts
    // once.
    layer.states.push_back(State{});
    const auto hints = below.renderHints();
    layers_.push_back(std::move(layer));
    Layer& placed = layers_.back();
    // Made after the layer has its place in the stack, because the painter holds on to the image
    // it was given.
    placed.painter = std::make_unique<QPainter>(&placed.image);
    placed.painter->setRenderHints(hints);
    // User coordinates keep their meaning: with the layer starting at pixel (100, 40), a point
    // that fell on (130, 50) is painted at (30, 10). The clip is not carried over; it takes effect
    // when the layer is drawn onto the painter below.
    placed.painter->setWorldTransform(transform * QTransform::fromTranslate(-pixels.x(), -pixels.y()));
}

void QPainterContext::endTransparencyLayer() {
    if (layers_.empty()) return;
    // The painter ends on the image it began on, before that image moves out of the stack.
    layers_.back().painter->end();
    Layer layer = std::move(layers_.back());
    layers_.pop_back();
    // The alpha decides here whether to paint at all; the opacity itself comes from the painter
    // below, which still has it set.
    if (layer.alpha <= 0) return;
    QPainter& below = painter();
    below.save();
    // Read before the transform is reset, after which it would be 1. The layer's image is already
    // in device pixels and must not be scaled again.
    const qreal scale = deviceScale(below.worldTransform());
    below.resetTransform();
    // The shadow is made from the layer's opacity alone and drawn first, so that it lies under the
    // group.
    if (layer.shadow) drawShadow(layer.image.convertToFormat(QImage::Format_Alpha8), layer.origin, *layer.shadow, scale);
    below.drawImage(layer.origin, layer.image);
    below.restore();
}

void QPainterContext::drawShadow(const QImage& mask, QPoint origin, const Shadow& shadow, qreal scale) const {
    QPainter& p = painter();
    const QImage& blurred = cachedShadowImage(mask, shadow.blur / 2 * scale, shadow.color);
    // The blurred picture is wider than its mask by the same margin on both sides: 124 against 100
    // gives 12, by which it is moved left and up to stay centred on the shape.
    const int margin = (blurred.width() - mask.width()) / 2;
    p.drawImage(QPointF(origin.x() - margin + shadow.offset.width * scale, origin.y() - margin + shadow.offset.height * scale),
                blurred);
}

// Draws directly when no shadow is set. `bounds`, in user space, must hold the whole drawing,
// since the layer cuts off the rest; the shadow may reach beyond them, as it is painted on the
// painter below.
template <typename Draw>
void QPainterContext::withShadow(CGRect bounds, Draw draw) {
    if (!state().shadow) {
        draw();
        return;
    }
    beginTransparencyLayer(bounds);
    draw();
    endTransparencyLayer();
}

void QPainterContext::fillPath(const UIBezierPath& path, const UIColor& color) {
    QPainter& p = painter();
    const auto& shadow = state().shadow;
    if (!shadow) {
        // Taken without a shadow alone, since the shadow below is made from the shape's path.
        if (const auto rect = axisAlignedRect(path)) {
            p.fillRect(*rect, qColor(color));
            return;
        }
    }
    const QPainterPath shape = qPath(path);
    if (shadow) {
        // The shape's shadow depends only on where it falls within a pixel: equal cards share one.
        const QTransform transform = p.worldTransform();
        const QPainterPath device = transform.map(shape);
        const QRectF box = device.boundingRect();
        // Splits the place into whole pixels and a remainder: boxes at 10.25 and 50.25 both leave
        // 0.25, so equal shapes there have equal local paths and find the same cached shadow.
        const QPoint corner(int(std::floor(box.x())), int(std::floor(box.y())));
        const QPainterPath local = device.translated(-corner);
        const qreal scale = deviceScale(transform);
        const QImage& image = cachedShapeShadow(local, shadow->blur / 2 * scale, shadow->color);
        const int margin = shadowMargin(shadow->blur / 2 * scale);
        p.save();
        p.resetTransform();
        // Mapping the origin too and subtracting it leaves the direction without the transform's
        // move: an offset of (0, 3) at double scale becomes (0, 6).
        const QPointF offset = transform.map(QPointF(shadow->offset.width, shadow->offset.height)) - transform.map(QPointF(0, 0));
        p.drawImage(QPointF(corner.x() - margin, corner.y() - margin) + offset, image);
        p.restore();
    }
    p.fillPath(shape, qColor(color));
}

void QPainterContext::strokePath(const UIBezierPath& path, const UIColor& color) {
    const qreal reach = path.lineWidth * 2;
    withShadow(path.bounds().insetBy(-reach, -reach), [&] { painter().strokePath(qPath(path), qPen(path, color)); });
}

// Encoded bytes come before a path, and the picture is stretched to fill `rect`. A picture that is
// missing or cannot be decoded draws nothing.
void QPainterContext::drawImage(const uikit::UIImage& image, CGRect rect, std::optional<UIColor> tint) {
    if (const auto& data = image.encodedData()) {
        const QImage& pixels = imageFromData(data);
        if (pixels.isNull()) return;
        QImage shape;
        if (tint) {
            // Not cached: a freed picture's address may come back for another one.
            shape = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
            // Same shaping as in tinted: the tint fills the picture and keeps its opacity.
            shape.fill(qColor(*tint));
            QPainter shaper(&shape);
            shaper.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            shaper.drawImage(0, 0, pixels);
        }
        withShadow(rect, [&] { painter().drawImage(qRect(rect), tint ? shape : pixels); });
        return;
    }
    if (image.path().empty()) return;
    // An SVG asset is a vector drawing, drawn for the pixels it covers.
    if (image.path().native().ends_with(".svg")) {
        const std::optional<QColor> color = tint ? std::optional(qColor(*tint)) : std::nullopt;
        withShadow(rect, [&] { drawVector(painter(), image.path().native(), rect, color); });
        return;
    }
    const std::string path = image.path().string();
    const QImage& pixels = imageFromFile(path);
    if (pixels.isNull()) return;
    withShadow(rect, [&] { painter().drawImage(qRect(rect), tint ? tinted(path, pixels, qColor(*tint)) : pixels); });
}

void QPainterContext::drawText(const uikit::NSAttributedString& text, CGRect rect, const uikit::TextContainer& container) {
    if (text.length() == 0) return;
    // The rectangle gives the width for line breaking, not a limit on height. caretRect and
    // selectionRects set the same width; if they differed, carets and selections would sit on
    // other lines than the text drawn.
    uikit::TextContainer bounded = container;
    bounded.maxWidth = rect.width();
    const auto layout = fonts_.layout(text, bounded);
    const auto size = layout->size();
    // Text 36 high in a rectangle of 20 gets a layer 36 high, so a shadow does not cut off its
    // lower lines.
    withShadow({rect.origin, {std::max(rect.width(), size.width), std::max(rect.height(), size.height)}},
               [&] { layout->draw(painter(), rect.origin); });
}

CGRect QPainterContext::caretRect(const uikit::NSAttributedString& text, CGRect rect,
                                  const uikit::TextContainer& container, std::size_t index) const {
    uikit::TextContainer bounded = container;
    bounded.maxWidth = rect.width();
    // The layout counts from its own corner, so the answer is moved to where drawText puts the
    // text.
    CGRect caret = fonts_.layout(text, bounded)->caretRect(index);
    caret.origin.x += rect.origin.x;
    caret.origin.y += rect.origin.y;
    return caret;
}

std::vector<CGRect> QPainterContext::selectionRects(const uikit::NSAttributedString& text, CGRect rect,
                                                    const uikit::TextContainer& container, uikit::NSRange range) const {
    uikit::TextContainer bounded = container;
    bounded.maxWidth = rect.width();
    // A copy of the layout's answer, shifted below in place by the rectangle's origin as in
    // caretRect.
    auto rects = fonts_.layout(text, bounded)->selectionRects(range);
    for (auto& r : rects) {
        r.origin.x += rect.origin.x;
        r.origin.y += rect.origin.y;
    }
    return rects;
}

}  // namespace render
