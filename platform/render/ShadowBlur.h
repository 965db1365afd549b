#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>

namespace render {

// How far a shadow blurred with a Gaussian of `sigma` pixels spreads beyond its shape, in whole pixels.
int shadowMargin(qreal sigma);

// The shadow of `mask` (an alpha image): blurred with a Gaussian of `sigma` pixels and filled with `color`,
// larger than the mask by shadowMargin on every side.
QImage shadowImage(const QImage& mask, qreal sigma, QColor color);

// shadowImage made once per mask, blur and colour and kept while it is among the most recently used.
const QImage& cachedShadowImage(const QImage& mask, qreal sigma, QColor color);

// The shadow of `shape` (in pixels, its top-left near the origin) drawn as shadowImage draws it, made once per
// shape, blur and colour and kept.
const QImage& cachedShapeShadow(const QPainterPath& shape, qreal sigma, QColor color);

}  // namespace render
