/*
 * Cuts a view's pixels out of a painting of its whole window, and measures what stands out from a
 * plain ground in such an image. The measuring goes over the image twice: the first pass finds the
 * bounding box, which the width measurements then depend on.
 */
#include "platform/render/testing/ViewPixels.h"

#include <algorithm>
#include <cstdlib>

#include "platform/render/WindowRenderer.h"
#include "platform/uikit/views/UIView.h"

namespace render::testing {

QImage pixelsOf(const uikit::UIView& view, qreal scale) {
    const auto window = view.window();
    // A view outside any window yields a null image.
    if (!window) return {};
    const QImage whole = renderWindow(*window, scale);
    const uikit::CGRect frame = view.convert(view.bounds(), window.get());
    const QRectF area(frame.origin.x * scale, frame.origin.y * scale, frame.size.width * scale, frame.size.height * scale);
    // Rounds outwards to whole pixels, so that partly covered edge pixels stay: 10.5 to 20.2
    // becomes 10 to 21.
    return whole.copy(area.toAlignedRect());
}

Ink inkOf(const QImage& pixels, QColor ground) {
    // A pixel stands out when one of its channels is further than this from the ground's.
    constexpr int threshold = 40;
    const QImage image = pixels.convertToFormat(QImage::Format_RGB32);
    Ink ink;
    // Wide sums, as a 32-bit one could overflow beyond some 8.4 million bright pixels.
    long long count = 0, red = 0, green = 0, blue = 0;
    const auto inked = [&](int x, int y) {
        const QRgb pixel = image.pixel(x, y);
        return std::abs(qRed(pixel) - ground.red()) > threshold || std::abs(qGreen(pixel) - ground.green()) > threshold ||
               std::abs(qBlue(pixel) - ground.blue()) > threshold;
    };
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (!inked(x, y)) continue;
            const QRgb pixel = image.pixel(x, y);
            ++count;
            red += qRed(pixel);
            green += qGreen(pixel);
            blue += qBlue(pixel);
            ink.box |= QRect(x, y, 1, 1);
        }
    // Without ink the defaults are returned, which also keeps the divisions below from dividing by
    // zero.
    if (count == 0) return ink;
    ink.share = double(count) / double(image.width() * image.height());
    ink.mean = QColor(int(red / count), int(green / count), int(blue / count));
    // The widest run of ink among the rows of a band of the box, as a share of the box's width.
    const auto bandWidth = [&](int firstRow, int lastRow) {
        int widest = 0;
        for (int y = firstRow; y <= lastRow; ++y) {
            int left = -1, right = -1;
            for (int x = ink.box.left(); x <= ink.box.right(); ++x)
                if (inked(x, y)) {
                    if (left < 0) left = x;
                    right = x;
                }
            // Gaps count as part of the span: ink at columns 3 and 9 alone gives 7.
            if (left >= 0) widest = std::max(widest, right - left + 1);
        }
        return double(widest) / double(ink.box.width());
    };
    // At least one row, also for a box lower than five. A box of 20 rows from row 10 compares rows
    // 10…13 with 26…29, as QRect's bottom is inclusive.
    const int band = std::max(1, ink.box.height() / 5);
    ink.topWidth = bandWidth(ink.box.top(), ink.box.top() + band - 1);
    ink.bottomWidth = bandWidth(ink.box.bottom() - band + 1, ink.box.bottom());
    return ink;
}

}  // namespace render::testing
