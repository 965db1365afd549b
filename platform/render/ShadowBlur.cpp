#include "platform/render/ShadowBlur.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

#include <QPainter>

#include "platform/render/ImageBytes.h"

namespace render {
namespace {

// One box pass of `radius` over `count` values `stride` apart, through `scratch`. Plain pointers: the pass runs
// over every pixel of every shadow.
void boxPass(uchar* data, int count, int stride, int radius, std::vector<int>& scratch) {
    scratch.resize(count);
    int* const values = scratch.data();
    for (int i = 0; i < count; ++i) values[i] = data[i * stride];
    const int width = 2 * radius + 1;
    int sum = 0;
    for (int i = 0; i <= radius && i < count; ++i) sum += values[i];
    for (int i = 0; i < count; ++i) {
        data[i * stride] = uchar((sum + width / 2) / width);
        const int enter = i + radius + 1, leave = i - radius;
        if (enter < count) sum += values[enter];
        if (leave >= 0) sum -= values[leave];
    }
}

// Three box passes of these radii come within a few percent of a Gaussian of `sigma`.
std::vector<int> boxRadii(qreal sigma) {
    const qreal ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0) --lower;
    const int upper = lower + 2;
    const qreal m = std::round((12 * sigma * sigma - 3 * lower * lower - 12 * lower - 9) / (-4 * lower - 4));
    std::vector<int> radii;
    for (int i = 0; i < 3; ++i) radii.push_back(((i < m ? lower : upper) - 1) / 2);
    return radii;
}

}  // namespace

int shadowMargin(qreal sigma) { return sigma <= 0 ? 0 : int(std::ceil(3 * sigma)); }

QImage shadowImage(const QImage& mask, qreal sigma, QColor color) {
    const int margin = shadowMargin(sigma);
    QImage alpha(mask.width() + 2 * margin, mask.height() + 2 * margin, QImage::Format_Alpha8);
    alpha.fill(0);
    {
        QPainter painter(&alpha);
        painter.drawImage(margin, margin, mask);
    }
    if (sigma > 0) {
        std::vector<int> scratch;
        const int width = alpha.width(), height = alpha.height();
        const auto stride = int(alpha.bytesPerLine());
        for (int radius : boxRadii(sigma)) {
            if (radius <= 0) continue;
            for (int y = 0; y < height; ++y) boxPass(alpha.scanLine(y), width, 1, radius, scratch);
            for (int x = 0; x < width; ++x) boxPass(alpha.bits() + x, height, stride, radius, scratch);
        }
    }
    QImage shadow(alpha.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(color);
    QPainter painter(&shadow);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, alpha);
    return shadow;
}

const QImage& cachedShadowImage(const QImage& mask, qreal sigma, QColor color) {
    struct Made {
        QImage mask;
        qreal sigma;
        QRgb color;
        QImage shadow;
    };
    // The most recently used first. A screen redraws the same few shadowed layers frame after frame.
    static std::deque<Made> made;
    constexpr std::size_t kept = 32;
    const auto same = [&](const Made& m) {
        return m.sigma == sigma && m.color == color.rgba() && sameBytes(m.mask, mask);
    };
    if (const auto it = std::find_if(made.begin(), made.end(), same); it != made.end()) {
        if (it != made.begin()) std::rotate(made.begin(), it, std::next(it));
        return made.front().shadow;
    }
    if (made.size() >= kept) made.pop_back();
    made.push_front({mask.copy(), sigma, color.rgba(), shadowImage(mask, sigma, color)});
    return made.front().shadow;
}

const QImage& cachedShapeShadow(const QPainterPath& shape, qreal sigma, QColor color) {
    // Shapes are keyed by their points to an eighth of a pixel: finer differences do not show in a blur.
    std::string key = std::to_string(std::lround(sigma * 8)) + ':' + std::to_string(color.rgba()) + ':' +
                      std::to_string(int(shape.fillRule()));
    for (int i = 0; i < shape.elementCount(); ++i) {
        const auto element = shape.elementAt(i);
        key += std::to_string(int(element.type)) + ',' + std::to_string(std::lround(element.x * 8)) + ',' +
               std::to_string(std::lround(element.y * 8)) + ';';
    }
    static std::unordered_map<std::string, QImage> shadows;
    if (auto it = shadows.find(key); it != shadows.end()) return it->second;
    // Screens show a bounded set of card shapes; the cache is dropped rather than grown without end.
    if (shadows.size() >= 256) shadows.clear();
    const QRectF box = shape.boundingRect();
    QImage mask(std::max(1, int(std::ceil(box.right()))), std::max(1, int(std::ceil(box.bottom()))),
                QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(shape, Qt::black);
    }
    return shadows.emplace(key, shadowImage(mask, sigma, color)).first->second;
}

}  // namespace render
