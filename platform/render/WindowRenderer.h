#pragma once

#include <optional>

#include <QByteArray>
#include <QImage>

#include "platform/uikit/views/Geometry.h"

class QPainter;

namespace uikit {
class UIView;
}

namespace render {

// Paints `window` (a window, or any root view) and, while it is up, the on-screen keyboard at its bottom, with
// `painter`, whose transform maps the window's points to the device's pixels. Only `dirty` (in window points;
// all of the window without it) is painted, over black, as the screen shows through where no view draws.
// Starts the backend when needed. Main thread only.
void paintWindow(const uikit::UIView& window, QPainter& painter, std::optional<uikit::CGRect> dirty = std::nullopt);

// The window laid out (as the end of a run-loop turn lays it out) and painted into a new opaque image of
// `scale` pixels per point.
QImage renderWindow(uikit::UIView& window, qreal scale);

// The window laid out, painted at `scale` and encoded as PNG.
QByteArray snapshot(uikit::UIView& window, qreal scale = 1);

}  // namespace render
