#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace loopback {

// The demo data's pictures, drawn from the open icon set on the machine (Debian's bootstrap-icons) and titled in
// PT Sans, and its documents. Each picture is drawn once per process: stores seeded again reuse the bytes.

// What a kind of goods is drawn as: an icon of the icon set and its colour, which also tints the ground.
struct Motif {
    std::string_view icon;  // "bricks"
    std::uint32_t colour;   // 0xRRGGBB
};

// A category's picture, PNG of `size` × `size`: its motif on a soft ground of the motif's colour, alone (variant
// 0), two of it (1) or close up (2), so that sibling categories of one motif differ.
std::string categoryPicture(const Motif& motif, int variant, int size);

// The ways a product is shown: alone, packed, several of it, and beside a ruler.
inline constexpr int productViews = 4;
// One of a product's pictures, JPEG of `size` × `size`: its motif in view `view` (0 … productViews - 1).
std::string productPicture(const Motif& motif, int view, int size);

// A promotion's banner, JPEG of `width` × `height`: its title beside its motif; `variant` 1 swaps the sides and
// darkens the ground, for a promotion's second picture.
std::string promotionBanner(std::string_view title, const Motif& motif, int variant, int width, int height);

// The supplier's logo, PNG on a clear ground: its mark, a bucket on a red tile, beside its name.
std::string logoPicture(int width, int height);

// A one-page PDF (PDF 1.4, the standard Helvetica font) with a title and lines of ASCII text, padded with
// numbered lines of filler to at least `minimumSize` bytes.
std::string pdfDocument(std::string_view title, const std::vector<std::string>& lines, std::size_t minimumSize = 0);

}  // namespace loopback
