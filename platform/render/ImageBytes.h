#pragma once

#include <cstddef>
#include <cstring>

#include <QImage>

namespace render {

// Whether row `y` of `a` and `b`, images of one size and format, holds the same bytes. The bytes past a row's
// last pixel, which Qt leaves as they were, are not compared.
inline bool sameRowBytes(const QImage& a, const QImage& b, int y) {
    const auto length = std::size_t(a.width() * a.depth() + 7) / 8;
    return std::memcmp(a.constScanLine(y), b.constScanLine(y), length) == 0;
}

// Whether `a` and `b` are of one size and format and hold the same bytes, row by row.
inline bool sameBytes(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.format() != b.format()) return false;
    for (int y = 0; y < a.height(); ++y)
        if (!sameRowBytes(a, b, y)) return false;
    return true;
}

}  // namespace render
