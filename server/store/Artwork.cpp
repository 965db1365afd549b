/*
 * Renders pictures and small PDF files in memory and returns them as byte strings. Each picture
 * function builds a key from its arguments and goes through one mutex-guarded cache, so its
 * drawing lambda runs on a miss only. A drawing goes from a Canvas, through icons rasterised from
 * SVG files and titles turned into painter paths by FreeType, to encoded PNG or JPEG bytes. The
 * single font object has no lock of its own: it is used from inside those lambdas, and so under
 * the cache's mutex. The PDF function uses neither cache nor font and assembles its file by hand,
 * recording byte offsets as it goes.
 */
#include "server/store/Artwork.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QSvgRenderer>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "platform/core/Fatal.h"

namespace loopback {
namespace {

constexpr const char* titleFontFile = "/usr/share/fonts/truetype/paratype/PTS75F.ttf";  // PT Sans Bold
constexpr std::uint32_t dark = 0x231F20, red = 0xE91E42, blue = 0x004391, white = 0xFFFFFF;

QColor colourOf(std::uint32_t rgb) { return QColor::fromRgb(QRgb(0xFF000000u | rgb)); }

// `colour` faded towards white, `share` of it left.
QColor faded(std::uint32_t rgb, double share) {
    const QColor colour = colourOf(rgb);
    // Scales the channel's distance from 255: at a share of 0.2 a channel of 0 becomes 204 and one
    // of 255 stays 255. A share of 1 gives the colour itself, 0 gives white.
    const auto mix = [share](int channel) { return int(std::lround(255 - (255 - channel) * share)); };
    return QColor(mix(colour.red()), mix(colour.green()), mix(colour.blue()));
}

// Draws the icon `name` of the icon set over `area`, in `colour` alone.
void drawIcon(QPainter& painter, std::string_view name, const QRectF& area, QColor colour) {
    const std::string file = std::string(VEDRA_ICON_SET_DIR) + "/" + std::string(name) + ".svg";
    QSvgRenderer renderer(QString::fromStdString(file));
    // A missing or unparsable file shows only as an invalid renderer, which would draw nothing, so
    // it is caught here.
    if (!renderer.isValid()) platform::fatal("No icon " + file + ": scripts/bootstrap installs the icon set");
    // The icon gets an image of its own because the recolouring below works on whole pixels; done
    // on `painter` directly it would also recolour the ground. The size is rounded to whole
    // pixels.
    QImage shape(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    QPainter shaper(&shape);
    shaper.setRenderHint(QPainter::Antialiasing);
    renderer.render(&shaper);
    // SourceIn keeps the alpha already in `shape` and takes the colour from the fill, so the
    // icon's own colours vanish while its antialiased edges stay.
    shaper.setCompositionMode(QPainter::CompositionMode_SourceIn);
    shaper.fillRect(shape.rect(), colour);
    shaper.end();
    painter.drawImage(area.topLeft(), shape);
}

// Lines of text as outlines of a font file. Qt draws text only inside a graphical application, which a server has
// no business making, so the glyphs come straight from FreeType.
class OutlineFont {
public:
    explicit OutlineFont(const char* file) {
        // The face is opened only once the library is up, which the short circuit of `||` ensures.
        // Index 0 is the first face in the file.
        if (FT_Init_FreeType(&library_) != 0 || FT_New_Face(library_, file, 0, &face_) != 0)
            platform::fatal(std::string("Could not read the font ") + file + ": scripts/bootstrap installs it");
    }
    ~OutlineFont() {
        // The face goes first: closing the library also frees its faces, and the handle would then
        // be dangling.
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    // The destructor frees both handles, so a copy would free them twice.
    OutlineFont(const OutlineFont&) = delete;
    OutlineFont& operator=(const OutlineFont&) = delete;

    // The advance of `text` at `pixels` per em.
    qreal width(std::string_view text, qreal pixels) { return layOut(text, pixels, nullptr); }
    // `text` with its baseline's start at `origin`.
    QPainterPath path(std::string_view text, qreal pixels, QPointF origin) {
        // Winding fill keeps overlapping contours solid, where the default odd-even rule would
        // punch holes in them. Holes inside letters survive because their contours run the
        // opposite way.
        QPainterPath path;
        path.setFillRule(Qt::WindingFill);
        layOut(text, pixels, &path);
        return path.translated(origin);
    }

private:
    // What the outline callbacks receive through FreeType's `void*`: the path being built and the
    // x, in pixels, at which the current glyph starts.
    struct Pen {
        QPainterPath* path;
        qreal x;
    };
    // FreeType gives 26.6 fixed point with y upwards, Qt wants pixels with y downwards. With the
    // pen at x = 10, (128, 320) becomes (12, -5).
    static QPointF point(const FT_Vector* v, const Pen* pen) { return {pen->x + v->x / 64.0, -v->y / 64.0}; }

    // Measures and draws with the same loop, so that a measured width agrees with what is drawn
    // later; a null `path` only measures. Returns the pen's final x. It changes the face's size
    // and glyph slot, so two calls must not run at once.
    qreal layOut(std::string_view text, qreal pixels, QPainterPath* path) {
        // At 72 dpi a point is a pixel, and the size is in 64ths: 18 pixels are passed as 1152.
        // The width of 0 means the same as the height.
        FT_Set_Char_Size(face_, 0, FT_F26Dot6(std::lround(pixels * 64)), 72, 72);
        // FreeType calls these as plain C functions, so the lambdas capture nothing and get their
        // state from `user`. A result other than 0 would stop the decomposition.
        static const FT_Outline_Funcs outline{
            .move_to = [](const FT_Vector* to, void* user) {
                auto* pen = static_cast<Pen*>(user);
                // FreeType announces the start of a contour but not its end, so each start closes
                // the contour before it; with nothing open this does nothing. The last one is
                // closed after the decomposition.
                pen->path->closeSubpath();
                pen->path->moveTo(point(to, pen));
                return 0;
            },
            .line_to = [](const FT_Vector* to, void* user) {
                auto* pen = static_cast<Pen*>(user);
                pen->path->lineTo(point(to, pen));
                return 0;
            },
            .conic_to = [](const FT_Vector* control, const FT_Vector* to, void* user) {
                auto* pen = static_cast<Pen*>(user);
                pen->path->quadTo(point(control, pen), point(to, pen));
                return 0;
            },
            .cubic_to = [](const FT_Vector* first, const FT_Vector* second, const FT_Vector* to, void* user) {
                auto* pen = static_cast<Pen*>(user);
                pen->path->cubicTo(point(first, pen), point(second, pen), point(to, pen));
                return 0;
            },
            .shift = 0,
            .delta = 0,
        };
        qreal x = 0;
        // 0 stands for "no glyph yet". It is also the index FreeType gives for a character the
        // font lacks, so such a glyph is not kerned on either side.
        FT_UInt previous = 0;
        // FreeType looks glyphs up by code point, not by byte: a Cyrillic letter is two bytes of
        // UTF-8 but must be one step of this loop.
        const QString unicode = QString::fromUtf8(text.data(), qsizetype(text.size()));
        for (const char32_t character : unicode.toUcs4()) {
            const FT_UInt glyph = FT_Get_Char_Index(face_, character);
            if (previous && glyph && FT_HAS_KERNING(face_)) {
                FT_Vector kerning{};
                FT_Get_Kerning(face_, previous, glyph, FT_KERNING_DEFAULT, &kerning);
                x += kerning.x / 64.0;
            }
            // Embedded bitmaps have no outline to decompose, and without hinting the advances stay
            // unrounded and grow in step with the size. A glyph that fails to load is left out and
            // takes no room.
            if (FT_Load_Glyph(face_, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) continue;
            if (path && face_->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
                Pen pen{path, x};
                FT_Outline_Decompose(&face_->glyph->outline, &outline, &pen);
                path->closeSubpath();
            }
            // Also in 64ths: an advance of 704 moves the pen by 11 pixels. A space has no contours
            // and acts through this line alone.
            x += face_->glyph->advance.x / 64.0;
            previous = glyph;
        }
        return x;
    }

    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

OutlineFont& titleFont() {
    // Opened at the first text drawn, so pictures made of icons alone do not need the font file.
    // Callers share the one face, whose size is set anew by each layout.
    static OutlineFont font(titleFontFile);
    return font;
}

// `text` broken at spaces into lines no wider than `width`.
std::vector<std::string> wrapped(std::string_view text, qreal pixels, qreal width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    // `<=` lets the last word through and ends the loop once `start` is past the end. An empty
    // text makes one pass with an empty word and gives no lines.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string word(text.substr(start, end - start));
        const std::string longer = line.empty() ? word : line + " " + word;
        // Greedy: if "aa bb" fits and "aa bb cc" does not, "aa bb" is stored and "cc" opens the
        // next line. A word that is too wide by itself is kept whole on its own line, since an
        // empty line is not pushed before it.
        if (!line.empty() && titleFont().width(longer, pixels) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
        start = end + 1;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// A picture being drawn: its pixels on a plain ground, and a painter that fills shapes without outlines.
class Canvas {
    // Before the painter, which must end before the pixels go.
    QImage image_;

public:
    Canvas(int width, int height, QColor ground, QImage::Format format = QImage::Format_RGB32)
        : image_(width, height, format) {
        // A new QImage has undefined pixels, so the ground is laid before anything is drawn.
        image_.fill(ground);
        painter.begin(&image_);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
    }
    // The picture in `format` ("PNG", "JPG"), at `quality` where the format has one.
    std::string encoded(const char* format, int quality = -1) {
        // Finishes the drawing before the pixels are read, so this must be the last call on a
        // canvas: the painter is no longer active afterwards. A quality of -1 leaves the choice to
        // Qt.
        painter.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image_.save(&buffer, format, quality)) platform::fatal(std::string("Could not encode a picture as ") + format);
        return bytes.toStdString();
    }

    QPainter painter;
};

// The picture of `key`, drawn by `draw` the first time it is asked for in this process.
std::string drawnOnce(const std::string& key, const std::function<std::string()>& draw) {
    // Held while `draw` runs, so two callers cannot draw the same picture twice, but callers for
    // other pictures wait too. `draw` must not call drawnOnce itself: the mutex is not recursive.
    // Entries stay for the life of the process.
    static std::mutex mutex;
    static std::map<std::string, std::string> pictures;
    std::lock_guard lock(mutex);
    auto it = pictures.find(key);
    // `draw` finishes before anything is inserted, so if it throws, no entry is left and the next
    // call tries again.
    if (it == pictures.end()) it = pictures.emplace(key, draw()).first;
    return it->second;
}

std::string motifKey(const Motif& motif) { return std::string(motif.icon) + "/" + std::to_string(motif.colour); }

QRectF centred(QPointF centre, qreal side) { return {centre.x() - side / 2, centre.y() - side / 2, side, side}; }

}  // namespace

std::string categoryPicture(const Motif& motif, int variant, int size) {
    // Reduced before the key is built, so that variants 0 and 3 share one cached picture.
    variant %= 3;
    return drawnOnce("category/" + motifKey(motif) + "/" + std::to_string(variant) + "/" + std::to_string(size), [&] {
        Canvas canvas(size, size, faded(motif.colour, 0.1));
        QPainter& painter = canvas.painter;
        painter.setBrush(faded(motif.colour, 0.2));
        // Positions are fractions of the side, so the composition is the same at each size. For
        // 200 pixels, variant 0 has a disc of radius 76 and a 92-pixel icon starting at (54, 54).
        const qreal s = size;
        const QColor ink = colourOf(motif.colour);
        switch (variant) {
            case 0:
                painter.drawEllipse(QPointF(s / 2, s / 2), s * 0.38, s * 0.38);
                drawIcon(painter, motif.icon, centred({s / 2, s / 2}, s * 0.46), ink);
                break;
            case 1:
                painter.drawEllipse(QPointF(s * 0.62, s * 0.6), s * 0.34, s * 0.34);
                // The pale copy goes first, so that the full-coloured one covers it where they
                // overlap.
                drawIcon(painter, motif.icon, centred({s * 0.34, s * 0.38}, s * 0.36), faded(motif.colour, 0.55));
                drawIcon(painter, motif.icon, centred({s * 0.62, s * 0.6}, s * 0.42), ink);
                break;
            default:
                painter.drawEllipse(QPointF(s * 0.5, s * 0.5), s * 0.48, s * 0.48);
                // The large icon is off centre but still inside the picture: it ends at 0.96 of
                // the width and 0.98 of the height.
                drawIcon(painter, motif.icon, centred({s * 0.56, s * 0.58}, s * 0.8), ink);
        }
        return canvas.encoded("PNG");
    });
}

std::string productPicture(const Motif& motif, int view, int size) {
    // `%` keeps the sign in C++, hence the second round: -1 gives -1, then 3, then 3. The result
    // is within 0 … productViews - 1, and the switch's default is the last view.
    view = ((view % productViews) + productViews) % productViews;
    return drawnOnce("product/" + motifKey(motif) + "/" + std::to_string(view) + "/" + std::to_string(size), [&] {
        Canvas canvas(size, size, faded(motif.colour, 0.06));
        QPainter& painter = canvas.painter;
        const qreal s = size;
        const QColor ink = colourOf(motif.colour);
        // The floor's shadow under what stands on it.
        const auto shadow = [&](qreal x, qreal width) {
            painter.setBrush(QColor(0, 0, 0, 24));
            painter.drawEllipse(QPointF(x, s * 0.84), width / 2, s * 0.03);
        };
        switch (view) {
            case 0:
                // In each view the shadow is painted before the icons, which then cover its upper
                // part.
                shadow(s * 0.5, s * 0.6);
                drawIcon(painter, motif.icon, centred({s * 0.5, s * 0.52}, s * 0.62), ink);
                break;
            case 1:
                shadow(s * 0.5, s * 0.8);
                // The box spans 0.36 to 0.92 of the width and the motif 0.12 to 0.56, so the
                // motif, drawn second, stands in front of it.
                drawIcon(painter, "box-seam-fill", centred({s * 0.64, s * 0.5}, s * 0.56), QColor(0xB0, 0x8A, 0x5C));
                drawIcon(painter, motif.icon, centred({s * 0.34, s * 0.6}, s * 0.44), ink);
                break;
            case 2:
                shadow(s * 0.5, s * 0.84);
                // Two at the bottom and one above between them. The lower pair ends at 0.83 of the
                // height, just above the shadow's middle at 0.84.
                for (const QPointF at : {QPointF(s * 0.29, s * 0.64), QPointF(s * 0.71, s * 0.64), QPointF(s * 0.5, s * 0.34)})
                    drawIcon(painter, motif.icon, centred(at, s * 0.38), ink);
                break;
            default:
                shadow(s * 0.5, s * 0.8);
                drawIcon(painter, motif.icon, centred({s * 0.4, s * 0.5}, s * 0.5), ink);
                drawIcon(painter, "rulers", centred({s * 0.76, s * 0.66}, s * 0.3), colourOf(0xF2C94C));
        }
        return canvas.encoded("JPG", 88);
    });
}

std::string promotionBanner(std::string_view title, const Motif& motif, int variant, int width, int height) {
    // Whatever changes the drawing has to be in the key; an argument left out would give one
    // banner the bytes of another.
    const std::string key = "promotion/" + std::string(title) + "/" + motifKey(motif) + "/" + std::to_string(variant) +
                            "/" + std::to_string(width) + "x" + std::to_string(height);
    return drawnOnce(key, [&] {
        const bool swapped = variant % 2 == 1;
        Canvas canvas(width, height, swapped ? colourOf(motif.colour).darker(140) : faded(motif.colour, 0.14));
        QPainter& painter = canvas.painter;
        const qreal w = width, h = height, pad = h * 0.12;
        // The motif on a disc at one side, the title at the other.
        const QPointF disc(swapped ? w * 0.2 : w * 0.8, h * 0.5);
        painter.setBrush(swapped ? colourOf(white) : colourOf(motif.colour));
        painter.drawEllipse(disc, h * 0.4, h * 0.4);
        drawIcon(painter, motif.icon, centred(disc, h * 0.44), swapped ? colourOf(motif.colour) : colourOf(white));

        // The text gets the same width on either side. For 1000 × 400 the pad is 48 and the disc's
        // radius 160: swapped, the text starts at 408 and has 1000 - 408 - 48 = 544; otherwise it
        // starts at 48 and has 800 - 160 - 96 = 544.
        const qreal textLeft = swapped ? w * 0.2 + h * 0.4 + pad : pad;
        const qreal textWidth = swapped ? w - textLeft - pad : w * 0.8 - h * 0.4 - 2 * pad;
        // A title of more than three lines is set a tenth smaller and wrapped again, since the
        // breaks depend on the size. This stops after six steps at the latest, at about 0.0797 of
        // the height, even if more than three lines remain.
        qreal pixels = h * 0.15;
        auto lines = wrapped(title, pixels, textWidth);
        while (lines.size() > 3 && pixels > h * 0.08) lines = wrapped(title, pixels *= 0.9, textWidth);
        const qreal lineHeight = pixels * 1.15, tag = h * 0.13;
        // Tag, half a pad and the lines are centred as one block. For a height of 400 and two
        // lines at full size: 52 + 24 + 138 = 214, so the block starts at 93.
        const qreal blockHeight = tag + pad / 2 + lineHeight * qreal(lines.size());
        qreal y = (h - blockHeight) / 2;
        // A red tag saying what this is.
        const std::string promotion = "Акция";
        // The extra `tag` leaves half the tag's height on each side of the word, which is the
        // radius of the rounded ends.
        const qreal tagPixels = tag * 0.62, tagWidth = titleFont().width(promotion, tagPixels) + tag;
        painter.setBrush(colourOf(red));
        painter.drawRoundedRect(QRectF(textLeft, y, tagWidth, tag), tag / 2, tag / 2);
        painter.setBrush(colourOf(white));
        painter.drawPath(titleFont().path(promotion, tagPixels, {textLeft + tag / 2, y + tag * 0.72}));
        y += tag + pad / 2;
        painter.setBrush(swapped ? colourOf(white) : colourOf(dark));
        for (const auto& line : lines) {
            // `y` moves to the bottom of the line first; the baseline then lies 22% of the line
            // height above it, leaving room for descenders.
            y += lineHeight;
            painter.drawPath(titleFont().path(line, pixels, {textLeft, y - lineHeight * 0.22}));
        }
        return canvas.encoded("JPG", 88);
    });
}

std::string logoPicture(int width, int height) {
    return drawnOnce("logo/" + std::to_string(width) + "x" + std::to_string(height), [&] {
        Canvas canvas(width, height, Qt::transparent, QImage::Format_ARGB32_Premultiplied);
        QPainter& painter = canvas.painter;
        const qreal h = height;
        painter.setBrush(colourOf(red));
        painter.drawRoundedRect(QRectF(0, 0, h, h), h * 0.2, h * 0.2);
        drawIcon(painter, "bucket-fill", centred({h / 2, h / 2}, h * 0.64), colourOf(white));
        const std::string name = "VEDRA";
        qreal pixels = h * 0.72;
        const qreal room = width - h * 1.2;
        // Advances grow in proportion to the size, so one measurement is enough: a name 350 wide
        // at 72 pixels with room for 280 is set at 57.6. `min` keeps a short name from being
        // enlarged. The width has to exceed 1.2 heights for there to be room.
        pixels = std::min(pixels, pixels * room / titleFont().width(name, pixels));
        painter.setBrush(colourOf(blue));
        painter.drawPath(titleFont().path(name, pixels, {h * 1.2, h * 0.5 + pixels * 0.35}));
        return canvas.encoded("PNG");
    });
}

std::string pdfDocument(std::string_view title, const std::vector<std::string>& lines, std::size_t minimumSize) {
    const auto escaped = [](std::string_view text) {
        std::string out;
        for (const char c : text) {
            // Parentheses delimit a PDF string and the backslash escapes, so these three get a
            // backslash: "(a)" becomes "\(a\)". Bytes outside ASCII turn into "?" one by one, so a
            // Cyrillic letter gives two.
            if (c == '(' || c == ')' || c == '\\') out += '\\';
            out += (static_cast<unsigned char>(c) < 0x80) ? c : '?';
        }
        return out;
    };
    std::string content = "BT /F1 16 Tf 50 800 Td (" + escaped(title) + ") Tj /F1 10 Tf";
    for (const auto& line : lines) content += " 0 -16 Td (" + escaped(line) + ") Tj";
    // Filler keeps large documents readable while making them big enough to download in several chunks.
    for (std::size_t n = 1; content.size() < minimumSize; ++n) {
        content += " 0 -12 Td (" + std::to_string(n) + ". " + escaped(title) + ") Tj";
    }
    content += " ET";

    // An object's number is its place here plus one, and references such as "5 0 R" rely on it, so
    // reordering means renumbering. /Length counts the content's bytes without the newline before
    // "endstream".
    std::vector<std::string> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> "
        "/Contents 5 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Taken before the object is appended, as the table must point at its first byte: the
        // first object follows the 9-byte header, at offset 9.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    // The count includes entry 0, the head of the free list, so five objects give "0 6".
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        // A table entry is exactly 20 bytes, space and newline included, because readers find
        // entries by multiplication; the 21st is the terminating zero.
        char entry[21];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
        pdf += entry;
    }
    // Readers start from the end of the file: startxref gives the offset of the table, and /Root
    // names the catalog.
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

}  // namespace loopback
