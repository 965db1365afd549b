#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

namespace uikit {
class UIView;
}

namespace render::testing {

// What a person sees of `view`: its window laid out and painted at `scale`, cut to the view's frame.
QImage pixelsOf(const uikit::UIView& view, qreal scale = 3);

// What is drawn on a plain ground, for telling two looks of one icon apart by what a person would see.
struct Ink {
    double share = 0;  // of the pixels, those that stand out from the ground
    QColor mean;       // their average colour
    QRect box;         // the rectangle they lie in
    // How wide the ink spans across the top fifth and across the bottom fifth of `box`, as shares of the box's
    // width: a shape pointing up is narrow at its top and wide at its bottom.
    double topWidth = 0;
    double bottomWidth = 0;
};
Ink inkOf(const QImage& pixels, QColor ground = Qt::white);

}  // namespace render::testing
