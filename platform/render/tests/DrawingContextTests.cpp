/*
 * Draws through the Qt drawing context into images in memory and reads the pixels back, to pin
 * down how shapes, clips, groups, shadows, pictures and text come out. draw() gives a callback a
 * white canvas measured in points and returns the finished image; small helpers then tell the
 * colour at a point or where anything was drawn. Canvases have two pixels to a point unless a test
 * says otherwise, so expected pixel positions are twice those in points. Text tests also measure
 * the same text and compare the ink with that size. The folder for named images is shared, so
 * tests that set it clear it again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <QImage>
#include <QPainter>

#include "platform/core/TemporaryDirectory.h"
#include "platform/render/Backend.h"
#include "platform/render/QPainterContext.h"
#include "platform/render/QtTextMeasurer.h"
#include "platform/render/ShadowBlur.h"
#include "platform/uikit/views/UIScreen.h"

using namespace uikit;

namespace {

const UIColor red{1, 0, 0};
const UIColor blue{0, 0, 1};

// A white canvas of `size` points at `scale`, drawn through the context.
class DrawingContextTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. draw() calls start() again to reach the
    // backend's text measurer.
    static void SetUpTestSuite() { render::Backend::start(); }

    // The size is in points and the image in pixels: 100 × 100 at scale 2 makes 200 × 200. The
    // painter is scaled to match, so the callback draws in points.
    QImage draw(const std::function<void(CGContext&)>& drawing, CGSize size = {100, 100}, qreal scale = 2) {
        QImage image(int(size.width * scale), int(size.height * scale), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(scale, scale);
        {
            // The context lives in a scope of its own, so it is destroyed while the painter is
            // still active. That lets it finish a layer the callback left open before painting
            // ends.
            render::QPainterContext context(painter, render::Backend::start().textMeasurer());
            drawing(context);
        }
        painter.end();
        return image;
    }

    // The colour at a point of a canvas of scale 2.
    static QColor at(const QImage& image, qreal x, qreal y) { return image.pixelColor(int(x * 2), int(y * 2)); }

    // The columns (in points, scale 2) where anything but white was drawn in the row at `y`.
    static std::pair<qreal, qreal> inkColumns(const QImage& image, qreal y) {
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, int(y * 2)) != qRgb(255, 255, 255)) {
                if (first < 0) first = x;
                last = x;
            }
        }
        return {first / 2.0, (last + 1) / 2.0};
    }
    // The same over every row.
    static QRect inkBox(const QImage& image) {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) box |= QRect(x, y, 1, 1);
        return box;
    }
};

TEST_F(DrawingContextTest, RoundedRectanglesLeaveTheirCornersOut) {
    const QImage image = draw([](CGContext& c) { c.fillRoundedRect({10, 10, 80, 80}, 20, red); });
    EXPECT_EQ(at(image, 50, 50), QColor(Qt::red));
    EXPECT_EQ(at(image, 11, 50), QColor(Qt::red));
    // The corner's arc has its centre at {30, 30} and a radius of 20, and {11, 11} is about 27
    // away, so it is outside. The point {11, 50} is as near the left edge but on its straight
    // part.
    EXPECT_EQ(at(image, 11, 11), QColor(Qt::white));
    EXPECT_EQ(at(image, 89, 89), QColor(Qt::white));
    EXPECT_EQ(at(image, 5, 50), QColor(Qt::white));
}

TEST_F(DrawingContextTest, StrokedRoundedRectanglesStayInsideTheirRectangle) {
    const QImage image = draw([](CGContext& c) { c.strokeRoundedRect({10, 10, 80, 80}, 8, 4, blue); });
    // The rectangle's 10 to 90 points are pixels 20 to 180, which is 160 of them. A stroke centred
    // on the edge would spill past that on all sides.
    EXPECT_EQ(inkBox(image), QRect(20, 20, 160, 160));
    EXPECT_EQ(at(image, 11, 50), QColor(Qt::blue));
    EXPECT_EQ(at(image, 50, 50), QColor(Qt::white));
}

TEST_F(DrawingContextTest, ClipsNarrowAndRestoringTheStateWidensThemAgain) {
    const QImage image = draw([](CGContext& c) {
        c.saveGState();
        c.clip(CGRect{0, 0, 50, 100});
        // A clip meets the one before and does not replace it: 0 to 50 and 25 to 100 leave 25 to
        // 50, which is 25 wide.
        c.clip(CGRect{25, 0, 75, 100});
        EXPECT_EQ(c.clipBoundingBox(), (CGRect{25, 0, 25, 100}));
        c.fill({0, 0, 100, 50}, red);
        c.restoreGState();
        // The fill is as wide as the canvas, and blue at both 10 and 90 shows that both clips are
        // gone after the restore.
        c.fill({0, 50, 100, 50}, blue);
    });
    EXPECT_EQ(at(image, 10, 10), QColor(Qt::white));
    EXPECT_EQ(at(image, 30, 10), QColor(Qt::red));
    EXPECT_EQ(at(image, 60, 10), QColor(Qt::white));
    EXPECT_EQ(at(image, 10, 60), QColor(Qt::blue));
    EXPECT_EQ(at(image, 90, 60), QColor(Qt::blue));
}

TEST_F(DrawingContextTest, TransformsApplyBeforeTheCurrentOne) {
    const QImage image = draw([](CGContext& c) {
        // The scale is set second but applies to the shape first: 0 to 10 becomes 0 to 20, then
        // moves to 50 to 70 points, pixels 100 to 140. The other way round the shape would start
        // at 100 points, off the canvas.
        c.translateBy(50, 0);
        c.scaleBy(2, 1);
        c.fill({0, 0, 10, 10}, red);
    });
    EXPECT_EQ(inkBox(image), QRect(100, 0, 40, 20));
}

TEST_F(DrawingContextTest, AGroupIsLaidOnceWithItsAlpha) {
    // Two overlapping red squares at half opacity: one group looks the same where they overlap; drawn one by
    // one, the overlap would be darker.
    const QImage image = draw([](CGContext& c) {
        // The alpha is set before the group begins and goes to the group as a whole; the squares
        // inside are drawn at full strength.
        c.setAlpha(0.5);
        c.beginTransparencyLayer();
        c.fill({0, 0, 60, 60}, red);
        c.fill({40, 40, 60, 60}, red);
        c.endTransparencyLayer();
    });
    const QColor single = at(image, 10, 10), overlap = at(image, 50, 50);
    // Red at half strength over white leaves green at about 128. Two layers of it would bring the
    // overlap down to about 64.
    EXPECT_NEAR(single.green(), 128, 2);
    EXPECT_EQ(overlap, single);
    EXPECT_EQ(at(image, 90, 10), QColor(Qt::white));
}

TEST_F(DrawingContextTest, NestedGroupsEndWithoutQtComplaining) {
    // A Qt message handler is a plain function pointer, so its lambda cannot capture and the list
    // has to be static. It is cleared first because it would keep messages from an earlier run of
    // the test.
    static std::vector<std::string> warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
        warnings.push_back(message.toStdString());
    });
    const QImage image = draw([](CGContext& c) {
        c.beginTransparencyLayer();
        // Set inside the outer group, so it applies once, when the inner group is laid. Green at
        // about 128 below shows that it is not applied a second time with the outer one.
        c.setAlpha(0.5);
        c.beginTransparencyLayer();
        c.fill({0, 0, 60, 60}, red);
        c.endTransparencyLayer();
        c.endTransparencyLayer();
        c.beginTransparencyLayer();  // left open: the context ends it
        c.fill({70, 70, 10, 10}, blue);
    });
    // The old handler is put back before the checks, so later messages go where they used to.
    qInstallMessageHandler(previous);
    EXPECT_EQ(warnings, std::vector<std::string>{});
    EXPECT_NEAR(at(image, 10, 10).green(), 128, 2);
    // Full blue shows two things: the layer left open was still laid, and the half alpha set
    // inside the outer group ended with that group.
    EXPECT_EQ(at(image, 75, 75), QColor(Qt::blue));
}

TEST_F(DrawingContextTest, ShadowsFallBelowAShapeAndSoftenWithDistance) {
    const QImage image = draw([](CGContext& c) {
        c.setShadow({0, 10}, 8, UIColor::black());
        c.fill({30, 20, 40, 40}, red);
    });
    EXPECT_EQ(at(image, 50, 40), QColor(Qt::red));
    // Below the square: dark near it, lighter further away, nothing far off; above it nothing.
    const int near = at(image, 50, 62).lightness(), far = at(image, 50, 70).lightness();
    EXPECT_LT(near, far);
    EXPECT_LT(far, 255);
    EXPECT_EQ(at(image, 50, 95), QColor(Qt::white));
    EXPECT_EQ(at(image, 50, 10), QColor(Qt::white));
}

TEST_F(DrawingContextTest, AShapeCastsTheSameShadowAloneAndAsAGroup) {
    const auto shadowed = [](bool group) {
        // The inner lambda copies the flag, since it runs after the outer one has returned.
        return [group](CGContext& c) {
            c.setShadow({3, 6}, 10, UIColor(0, 0, 0, 0.6));
            if (group) c.beginTransparencyLayer();
            c.fillRoundedRect({20, 20, 50, 40}, 10, blue);
            if (group) c.endTransparencyLayer();
        };
    };
    const QImage alone = draw(shadowed(false)), grouped = draw(shadowed(true));
    // The largest difference in grey over all pixels. An average would hide a few pixels that are
    // far off.
    int worst = 0;
    for (int y = 0; y < alone.height(); ++y)
        for (int x = 0; x < alone.width(); ++x)
            worst = std::max(worst, std::abs(qGray(alone.pixel(x, y)) - qGray(grouped.pixel(x, y))));
    EXPECT_LE(worst, 3);
}

TEST_F(DrawingContextTest, BlurSpreadsAShapeWithoutGainingOrLosingInk) {
    QImage mask(20, 20, QImage::Format_Alpha8);
    // A square of 4 × 4 full pixels, 16 × 255 = 4080 of ink in all. The blur may spread it, but
    // the sum may change by 5 percent at most, which is 204.
    mask.fill(0);
    for (int y = 8; y < 12; ++y)
        for (int x = 8; x < 12; ++x) mask.scanLine(y)[x] = 255;
    const qreal sigma = 3;
    const QImage shadow = render::shadowImage(mask, sigma, Qt::black);
    const int margin = render::shadowMargin(sigma);
    // The image grows by the margin on all four sides to hold what the blur spreads. It is an
    // ASSERT because the pixels read below are found by that margin.
    ASSERT_EQ(shadow.size(), QSize(20 + 2 * margin, 20 + 2 * margin));
    long ink = 0;
    for (int y = 0; y < shadow.height(); ++y)
        for (int x = 0; x < shadow.width(); ++x) ink += qAlpha(shadow.pixel(x, y));
    EXPECT_NEAR(double(ink), 16.0 * 255, 16.0 * 255 * 0.05);
    // The square covers margin + 8 to margin + 11, so its middle lies between two pixels, at
    // margin + 9.5. That is why 4 to the left and 3 to the right are compared: both are 3.5 from
    // the middle.
    const int centre = margin + 10;
    EXPECT_EQ(qAlpha(shadow.pixel(centre - 4, centre)), qAlpha(shadow.pixel(centre + 3, centre)));
    EXPECT_LT(qAlpha(shadow.pixel(centre - 4, centre)), qAlpha(shadow.pixel(centre, centre)));
}

TEST_F(DrawingContextTest, TemplateImagesAreDrawnInTheirTint) {
    platform::TemporaryDirectory folder;
    QImage ring(20, 20, QImage::Format_ARGB32);
    ring.fill(Qt::transparent);
    for (int y = 5; y < 15; ++y)
        for (int x = 5; x < 15; ++x) ring.setPixelColor(x, y, QColor(0, 200, 0));
    // The @2x in the name makes 20 pixels count as 10 points. The opaque square of pixels 5 to 14
    // thus spans 2.5 to 7.5 points.
    ring.save(QString::fromStdString((folder.path() / "dot@2x.png").string()));
    UIImage::setAssetFolder(folder.path());
    const auto dot = UIImage::named("dot");
    ASSERT_TRUE(dot);
    ASSERT_EQ(dot->size(), (CGSize{10, 10}));

    const QImage image = draw([&](CGContext& c) {
        c.drawImage(*dot, {0, 0, 10, 10});
        // Twice the size and with a tint: the square lands at 25 to 35 points across and takes the
        // tint in place of its own green, while the transparent rim at {21, 1} stays clear.
        c.drawImage(*dot, {20, 0, 20, 20}, blue);
    });
    EXPECT_EQ(at(image, 5, 5), QColor(0, 200, 0));
    EXPECT_EQ(at(image, 1, 1), QColor(Qt::white));
    EXPECT_EQ(at(image, 30, 10), QColor(Qt::blue));
    EXPECT_EQ(at(image, 21, 1), QColor(Qt::white));
    // The folder is deleted at the end of the test, so the shared setting must not go on pointing
    // at it.
    UIImage::setAssetFolder({});
}

TEST_F(DrawingContextTest, VectorImagesAreDrawnSharpAtTheScaleTheyAreShownAt) {
    platform::TemporaryDirectory folder;
    // A square of 6 × 6 points in a drawing of 10 × 10, whose view box counts in twentieths of a point.
    std::ofstream(folder.path() / "square.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 200 200">)"
        << R"(<rect x="40" y="40" width="120" height="120" fill="#00C800"/></svg>)";
    UIImage::setAssetFolder(folder.path());
    const auto square = UIImage::named("square");
    // The setting is cleared right after the lookup, but the folder itself stays until the end of
    // the test, so the file is still there while the image is drawn.
    UIImage::setAssetFolder({});
    ASSERT_TRUE(square);
    ASSERT_EQ(square->path().extension(), ".svg");
    ASSERT_EQ(square->size(), (CGSize{10, 10}));

    // The edges lie at 2 and 8 points, and at 14 and 26 in the larger drawing, so they fall on
    // whole pixels at these scales. A pixel of mixed colour can then come just from stretching an
    // image made at another size.
    for (const qreal scale : {1.0, 2.0, 3.0}) {
        SCOPED_TRACE(scale);
        const QImage image = draw(
            [&](CGContext& c) {
                c.drawImage(*square, {0, 0, 10, 10});
                c.drawImage(*square, {10, 0, 20, 20}, blue);
            },
            {30, 20}, scale);
        // Every pixel is either the drawing's or the canvas's: no edge blurred by scaling pixels.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                ASSERT_TRUE(pixel == qRgb(255, 255, 255) || pixel == qRgb(0, 200, 0) || pixel == qRgb(0, 0, 255))
                    << "pixel " << x << ", " << y << " is " << std::hex << pixel;
            }
        // Like at(), which assumes a scale of 2 and so would read the wrong pixels here.
        const auto colourAt = [&](qreal x, qreal y) { return image.pixelColor(int(x * scale), int(y * scale)); };
        // Points a tenth inside and outside the edges fall on neighbouring pixels at all three
        // scales: at scale 3, 2.1 is pixel 6 and 1.9 is pixel 5.
        EXPECT_EQ(colourAt(2.1, 2.1), QColor(0, 200, 0));
        EXPECT_EQ(colourAt(7.9, 7.9), QColor(0, 200, 0));
        EXPECT_EQ(colourAt(1.9, 5), QColor(Qt::white));
        // The same drawing twice the size, in its tint: its square spans 12 points.
        EXPECT_EQ(colourAt(14.1, 4.1), QColor(Qt::blue));
        EXPECT_EQ(colourAt(25.9, 15.9), QColor(Qt::blue));
        EXPECT_EQ(colourAt(13.9, 10), QColor(Qt::white));
    }
}

TEST_F(DrawingContextTest, UnreadableVectorImagesDrawNothing) {
    platform::TemporaryDirectory folder;
    std::ofstream(folder.path() / "broken.svg") << R"(<svg width="10" height="10"><rect width="10" height=)";
    UIImage::setAssetFolder(folder.path());
    const auto broken = UIImage::named("broken");
    UIImage::setAssetFolder({});
    // The lookup still gives an image for a file cut off in the middle of an attribute; that it
    // cannot be read shows just in that nothing is drawn, with no crash.
    ASSERT_TRUE(broken);
    const QImage image = draw([&](CGContext& c) { c.drawImage(*broken, {0, 0, 10, 10}, blue); });
    EXPECT_TRUE(inkBox(image).isEmpty());
}

class TextDrawingTest : public DrawingContextTest {
protected:
    const UIFont font = UIFont::systemFont(17);
    NSAttributedString text(const std::string& string, NSAttributes attributes = {}) const {
        // The default font fills in just where the attributes name none.
        attributes.font = attributes.font.value_or(font);
        return NSAttributedString(string, attributes);
    }
};

TEST_F(TextDrawingTest, TextIsDrawnWithinTheSizeItWasMeasuredAt) {
    const auto words = text("Щебень гранитный фракции 5–20 мм, навалом");
    // Zero lines means no limit, so the text wraps at 90 points as often as it needs. The same
    // container goes to the measuring and the drawing, or the two could break lines differently.
    const TextContainer container{.maxWidth = 90, .numberOfLines = 0};
    const CGSize size = textMeasurer()->measure(words, container);
    const QImage image = draw([&](CGContext& c) { c.drawText(words, {5, 5, 90, 200}, container); }, {100, 200});
    const QRect ink = inkBox(image);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 5 * 2);
    EXPECT_LE(ink.right(), int((5 + size.width) * 2));
    EXPECT_LE(ink.bottom(), int((5 + size.height) * 2));
    // The ink must also reach past half the measured height; drawing the first line alone would
    // meet the other limits.
    EXPECT_GT(ink.bottom(), int((5 + size.height / 2) * 2));
}

TEST_F(TextDrawingTest, AlignmentPlacesEachLineWithinTheWidth) {
    struct Case {
        const char* name;
        NSTextAlignment alignment;
        qreal expectedLeft;  // of the ink, roughly
    };
    const auto word = text("Цемент");
    // The room left over decides where the ink starts: a word 60 points wide would start at 20
    // when centred and at 40 on the right. The tolerance below allows for the gap a letter keeps
    // before its ink.
    const CGFloat width = textMeasurer()->measure(word, {}).width;
    const Case cases[] = {
        {"left", NSTextAlignment::left, 0},
        {"natural is left", NSTextAlignment::natural, 0},
        {"centre", NSTextAlignment::center, (100 - width) / 2},
        {"right", NSTextAlignment::right, 100 - width},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NSParagraphStyle style;
        style.alignment = c.alignment;
        const auto aligned = text("Цемент", {.paragraphStyle = style});
        const QImage image = draw([&](CGContext& ctx) { ctx.drawText(aligned, {0, 0, 100, 30}, {}); });
        EXPECT_NEAR(inkColumns(image, 12).first, c.expectedLeft, 2.5);
    }
}

TEST_F(TextDrawingTest, ACutTextEndsInAnEllipsisWithinItsWidth) {
    const auto long_ = text("Профнастил оцинкованный С8 с полимерным покрытием");
    const auto ellipsis = text("…");
    const QImage image = draw([&](CGContext& c) {
        c.drawText(long_, {0, 0, 80, 40}, {.numberOfLines = 1, .lineBreakMode = NSLineBreakMode::byTruncatingTail});
    });
    const QRect ink = inkBox(image);
    EXPECT_LE(ink.right(), 80 * 2);
    // The ellipsis' dots sit at the end of the ink.
    const CGFloat dots = textMeasurer()->measure(ellipsis, {}).width;
    // The ink has to end close to the right edge, within the width of the ellipsis and 8 points
    // more, so a text cut far too short fails.
    EXPECT_GT(ink.right(), int((80 - dots - 8) * 2));

    const QImage clipped = draw([&](CGContext& c) {
        c.drawText(long_, {0, 0, 80, 40}, {.numberOfLines = 1, .lineBreakMode = NSLineBreakMode::byClipping});
    });
    // Clipping does not shorten the text, and its ink runs on past the 80 points of the rectangle.
    // The canvas is 100 points wide, which leaves room to see it.
    EXPECT_GT(inkBox(clipped).right(), 80 * 2);
}

TEST_F(TextDrawingTest, StrikethroughCrossesTheTextInItsColour) {
    const auto struck = text("1 250 ₽", {.foregroundColor = UIColor::black(),
                                          .strikethroughStyle = NSUnderlineStyle::single,
                                          .strikethroughColor = red});
    const CGSize size = textMeasurer()->measure(struck, {});
    const QImage image = draw([&](CGContext& c) { c.drawText(struck, {0, 0, 100, 30}, {}); });
    int redPixels = 0;
    // Goes down one column of pixels. The width in points used as a pixel number at scale 2 is the
    // middle of the text. The letters are black, so a red pixel there must be the line's.
    for (int y = 0; y < int(size.height * 2); ++y) {
        const QColor colour = image.pixelColor(int(size.width), y);
        if (colour.red() > 200 && colour.green() < 80) ++redPixels;
    }
    EXPECT_GT(redPixels, 0);
}

TEST_F(TextDrawingTest, CaretsAndSelectionsFollowTheLaidOutText) {
    const auto line = text("Брус 100×100");
    const CGSize size = textMeasurer()->measure(line, {});
    // The checks run inside the callback because carets and selections are asked of the context,
    // which lives no longer than that. The image itself is not looked at.
    const QImage unused = draw([&](CGContext& c) {
        const CGRect rect{10, 20, 200, 40};
        const CGRect start = c.caretRect(line, rect, {}, 0), end = c.caretRect(line, rect, {}, line.length());
        EXPECT_NEAR(start.minX(), 10, 0.5);
        EXPECT_NEAR(end.minX(), 10 + size.width, 1);
        EXPECT_EQ(start.minY(), 20);
        EXPECT_NEAR(start.height(), size.height, 1);
        // The range covers the four letters of the first word, so the selection has to end where
        // the caret before the fifth character stands.
        const auto selection = c.selectionRects(line, rect, {}, {0, 4});
        ASSERT_EQ(selection.size(), 1u);
        EXPECT_NEAR(selection[0].minX(), 10, 0.5);
        EXPECT_NEAR(selection[0].maxX(), c.caretRect(line, rect, {}, 4).minX(), 0.01);

        const auto twoLines = text("Брус\nДоска");
        // The line break splits the selection into one rectangle for each line, from the top down.
        const auto rects = c.selectionRects(twoLines, rect, {}, {0, twoLines.length()});
        ASSERT_EQ(rects.size(), 2u);
        EXPECT_GT(rects[1].minY(), rects[0].minY());
    });
}

}  // namespace
