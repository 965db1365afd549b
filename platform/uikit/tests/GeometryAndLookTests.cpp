/*
 * Checks the toolkit's small value types and the visual state of views: frames derived from
 * centre, bounds and transform, clamped colours and shadows, fonts, tints, images, UTF-16 ranges
 * and attributed text. Most tests build their own objects and compare results with values worked
 * out by hand. Fonts and the image asset folder are process-wide state instead, so the font test
 * takes a new name on every run, and the image tests go through a fixture that swaps in a
 * temporary folder and puts the old one back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <optional>
#include <string>

#include "platform/uikit/views/CALayer.h"
#include "platform/uikit/text/NSAttributedString.h"
#include "platform/uikit/text/UIFont.h"
#include "platform/uikit/views/UIImage.h"
#include "platform/uikit/views/UIImageView.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/views/UIView.h"

using namespace uikit;

namespace {

// Allows for rounding: the cosine of pi / 2 is not exactly zero in floating point, so a rotated
// frame would fail an exact comparison.
void expectNear(CGRect actual, CGRect expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-9);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-9);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-9);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-9);
}

TEST(GeometryTest, FrameFollowsCenterBoundsAndTransform) {
    auto view = UIView::create(CGRect{10, 20, 100, 40});
    // The centre is the origin plus half the size: 10 + 100 / 2 = 60 and 20 + 40 / 2 = 40.
    EXPECT_EQ(view->center(), (CGPoint{60, 40}));
    EXPECT_EQ(view->bounds(), (CGRect{0, 0, 100, 40}));

    // Transforms act around the centre, so the 50 × 20 box starts at 60 - 25 = 35 and 40 - 10 =
    // 30, while the bounds stay untransformed.
    view->setTransform(CGAffineTransform::scale(0.5, 0.5));
    expectNear(view->frame(), {35, 30, 50, 20});
    EXPECT_EQ(view->bounds().size, (CGSize{100, 40}));

    // A new transform replaces the last one. The quarter turn swaps the full 100 × 40, with no
    // halving left over: x is 60 - 20 = 40 and y is 40 - 50 = -10.
    view->setTransform(CGAffineTransform::rotation(std::numbers::pi / 2));
    expectNear(view->frame(), {40, -10, 40, 100});

    view->setTransform(CGAffineTransform::identity());
    expectNear(view->frame(), {10, 20, 100, 40});
}

TEST(GeometryTest, InvertedTransformUndoesIt) {
    // Rotation and uneven scaling do not commute, so the point comes back only if the inverse
    // undoes the steps in reverse order.
    const auto transform = CGAffineTransform::rotation(0.3).concatenating(CGAffineTransform::scale(2, 3)).concatenating(
        CGAffineTransform::translation(5, -7));
    const CGPoint back = transform.inverted().apply(transform.apply({11, 13}));
    EXPECT_NEAR(back.x, 11, 1e-9);
    EXPECT_NEAR(back.y, 13, 1e-9);
}

TEST(LookTest, ColoursKeepComponentsWithinRange) {
    // Components are clamped to 0...1 on construction: 1.5 and 2 become 1, -0.2 becomes 0, and 0.5
    // passes unchanged.
    const UIColor colour(1.5, -0.2, 0.5, 2);
    EXPECT_EQ(colour, UIColor(1, 0, 0.5, 1));
    EXPECT_EQ(colour.withAlphaComponent(0.3).alphaComponent(), 0.3);
    EXPECT_EQ(UIColor::clear().alphaComponent(), 0);
}

TEST(LookTest, ShadowOpacityIsClamped) {
    CALayer layer;
    layer.setShadowOpacity(1.7f);
    EXPECT_EQ(layer.shadowOpacity(), 1.0f);
    layer.setShadowOpacity(-0.5f);
    EXPECT_EQ(layer.shadowOpacity(), 0.0f);
    layer.setShadowOpacity(0.25f);
    EXPECT_EQ(layer.shadowOpacity(), 0.25f);
}

TEST(LookTest, ClipsToBoundsIsTheLayersMask) {
    // Writes through the view and reads from the layer, then the other way round. A separate flag
    // kept in the view would fail the second half.
    auto view = UIView::create();
    view->setClipsToBounds(true);
    EXPECT_TRUE(view->layer().masksToBounds());
    view->layer().setMasksToBounds(false);
    EXPECT_FALSE(view->clipsToBounds());
}

TEST(LookTest, NamedFontExistsOnlyOnceRegistered) {
    // Registration lasts for the process: a fresh name for each run of the test.
    static int run = 0;
    const std::string name = "Vedra-Test-Regular-" + std::to_string(++run);
    EXPECT_FALSE(UIFont::named(name, 17));
    EXPECT_FALSE(UIFont::fontFile(name));
    EXPECT_TRUE(UIFont::registerFont(name, "/fonts/first.ttf"));
    // The first registration wins: a repeat returns false and leaves the path at first.ttf. The
    // test creates neither file, so registering must not depend on reading one.
    EXPECT_FALSE(UIFont::registerFont(name, "/fonts/second.ttf"));
    EXPECT_EQ(UIFont::fontFile(name), std::filesystem::path("/fonts/first.ttf"));
    const auto font = UIFont::named(name, 17);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->fontName(), name);
    EXPECT_EQ(font->pointSize(), 17);
    EXPECT_FALSE(font->isSystemFont());
    EXPECT_TRUE(UIFont::systemFont(13).isSystemFont());
}

TEST(LookTest, TemplateImagesTakeTheInheritedTint) {
    auto outer = UIView::create();
    auto middle = UIView::create();
    auto imageView = UIImageView::create(UIImage({20, 20}).withRenderingMode(UIImage::RenderingMode::alwaysTemplate));
    outer->addSubview(middle);
    middle->addSubview(imageView);

    // With no tint set anywhere the default is system blue. The tints that follow are set one step
    // nearer to the image view every time, and the nearest one must win over those further out.
    EXPECT_EQ(imageView->renderedTint(), UIColor::systemBlue());
    outer->setTintColor(UIColor::red());
    EXPECT_EQ(imageView->renderedTint(), UIColor::red());
    middle->setTintColor(UIColor::green());
    EXPECT_EQ(imageView->renderedTint(), UIColor::green());
    imageView->setTintColor(UIColor::black());
    EXPECT_EQ(imageView->renderedTint(), UIColor::black());

    // The image view still has its black tint, but this image is not a template, so there is no
    // tint to draw with.
    imageView->setImage(UIImage({20, 20}));
    EXPECT_EQ(imageView->renderedTint(), std::nullopt);
}

class ImageAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of one another's folders.
        // Tests within one process can share the name because TearDown removes the folder.
        folder = std::filesystem::temp_directory_path() / ("uikit-assets-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        previous = UIImage::assetFolder();
        UIImage::setAssetFolder(folder);
    }
    void TearDown() override {
        // Restored before the removal, so the process-wide setting does not point at a deleted
        // folder or leak into later tests.
        UIImage::setAssetFolder(previous);
        std::filesystem::remove_all(folder);
    }
    // A PNG signature and IHDR header are all the lookup reads.
    void writePng(const std::string& file, std::uint32_t width, std::uint32_t height) {
        std::ofstream out(folder / file, std::ios::binary);
        const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
        // The array has no terminator, so sizeof is exactly the number of bytes to write, zeros
        // included.
        out.write(reinterpret_cast<const char*>(signature), sizeof signature);
        for (std::uint32_t value : {width, height}) {
            // PNG stores its integers with the highest byte first; shifting gives that order on
            // any host, so 72 is written as 0, 0, 0, 72.
            const unsigned char bytes[] = {static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
                                           static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
            out.write(reinterpret_cast<const char*>(bytes), 4);
        }
    }

    std::filesystem::path folder;
    std::filesystem::path previous;
};

TEST_F(ImageAssetTest, FindsTheVariantOfTheScreenScaleAndSizesItInPoints) {
    // Both cart files come to 24 points, 24 / 1 and 72 / 3, so the size cannot tell which was
    // chosen; the scale check does that.
    writePng("icn_cart.png", 24, 24);
    writePng("icn_cart@3x.png", 72, 72);
    writePng("icn_like@2x.png", 40, 36);

    const auto cart = UIImage::named("icn_cart");
    ASSERT_TRUE(cart);
    EXPECT_EQ(cart->scale(), UIScreen::main().scale());
    EXPECT_EQ(cart->size(), (CGSize{24, 24}));
    EXPECT_EQ(cart->name(), "icn_cart");

    const auto like = UIImage::named("icn_like");
    ASSERT_TRUE(like);
    // The divisor is the scale in the file's own name: 40 / 2 = 20 and 36 / 2 = 18.
    EXPECT_EQ(like->size(), (CGSize{20, 18}));
    EXPECT_EQ(like->renderingMode(), UIImage::RenderingMode::automatic);
    EXPECT_TRUE(like->withRenderingMode(UIImage::RenderingMode::alwaysTemplate).isTemplate());
}

TEST_F(ImageAssetTest, VectorDrawingsComeFirstAndAreSizedInPointsByTheirRoot) {
    // The root is the opening tag, which the loop closes. An empty size means the drawing cannot
    // be sized and the bitmap is expected.
    struct Case {
        const char* name;
        std::string root;
        std::optional<CGSize> size;
    };
    // Width and height win over the view box, so the first case is 24 × 20 and not 16 × 16. Units
    // are dropped without conversion, and stroke-width must not be taken for a width.
    const Case cases[] = {
        {"width and height", R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="20" viewBox="0 0 16 16">)",
         CGSize{24, 20}},
        {"units and single quotes", "<svg width='12.5pt' height='8px'>", CGSize{12.5, 8}},
        {"the view box without a size", R"(<svg viewBox="0 0 327 168" stroke-width="2">)", CGSize{327, 168}},
        {"over several lines", "<?xml version=\"1.0\"?>\n<svg\n  width=\"30\"\n  height=\"40\">", CGSize{30, 40}},
        {"no size at all", "<svg>", std::nullopt},
        {"a size of zero", R"(<svg width="0" height="10">)", std::nullopt},
    };
    writePng("icn_star@3x.png", 30, 30);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the lookup. Every case overwrites the same name, so a result remembered from an earlier
        // case would fail here.
        std::ofstream(folder / "icn_star.svg") << c.root << "</svg>";
        const auto star = UIImage::named("icn_star");
        ASSERT_TRUE(star);
        EXPECT_EQ(star->name(), "icn_star");
        if (c.size) {
            EXPECT_EQ(star->size(), *c.size);
            EXPECT_EQ(star->path(), folder / "icn_star.svg");
            EXPECT_EQ(star->scale(), 1);
        } else {
            // A drawing the toolkit cannot size leaves the bitmap variant.
            EXPECT_EQ(star->path(), folder / "icn_star@3x.png");
            EXPECT_EQ(star->size(), (CGSize{10, 10}));
        }
    }
}

TEST_F(ImageAssetTest, MissingOrOutsideNamesGiveNoImage) {
    // Both files exist where the last two names lead, so an empty result there means the name was
    // refused and not that the file was absent.
    writePng("secret.png", 1, 1);
    std::filesystem::create_directories(folder / "inner");
    writePng("inner/icn.png", 1, 1);
    EXPECT_FALSE(UIImage::named("icn_missing"));
    EXPECT_FALSE(UIImage::named(""));
    EXPECT_FALSE(UIImage::named("inner/icn"));
    EXPECT_FALSE(UIImage::named("../" + folder.filename().string() + "/secret"));
}

TEST(NSRangeTest, ConvertsBetweenUtf16UnitsAndBytes) {
    const std::string text = "a€😀b";  // 1 + 1 + 2 + 1 units
    EXPECT_EQ(utf16Length(text), 5u);
    // Offsets count bytes: two units cover the letter and the euro sign, 1 + 3 = 4 bytes.
    EXPECT_EQ(utf8Offset(text, 2), 4u);
    EXPECT_EQ(utf8Offset(text, 3), std::nullopt);  // inside the surrogate pair
    EXPECT_EQ(utf8Offset(text, 6), std::nullopt);
    EXPECT_EQ(substring(text, {2, 2}), "😀");
    EXPECT_EQ(replacing(text, {1, 3}, "xy"), "axyb");
    // Unit 3 is the second half of the emoji, so the edit is refused, since it would leave half a
    // character.
    EXPECT_EQ(replacing(text, {3, 1}, ""), std::nullopt);
}

TEST(NSRangeTest, DeleteKeyRemovesWholeCharacters) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t caret;
        std::optional<NSRange> expected;
    };
    // Carets and ranges count UTF-16 units. The accented letter is two units, and the flag is two
    // indicators of two units each, so one key press removes four.
    const Case cases[] = {
        {"plain letter", "abc", 3, NSRange{2, 1}},
        {"surrogate pair", "a😀", 3, NSRange{1, 2}},
        {"combining accent", "ae\xCC\x81", 3, NSRange{1, 2}},
        {"flag of two regional indicators", "🇷🇺", 4, NSRange{0, 4}},
        {"start of text", "abc", 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(characterRangeBefore(c.text, c.caret), c.expected);
    }
    EXPECT_EQ(composedCharacters("a😀🇷🇺"), (std::vector<std::string>{"a", "😀", "🇷🇺"}));
}

TEST(AttributedStringTest, RunsMergeAndSplitByUtf16Ranges) {
    const UIFont font = UIFont::systemFont(13);
    NSMutableAttributedString text("12 345 ₽", {.font = font, .foregroundColor = UIColor::black()});
    // Units 3 to 5 are "345", which splits the text into three runs. Only the colour is replaced;
    // the font given at construction stays.
    text.addAttributes({.foregroundColor = UIColor::red()}, {3, 3});
    const auto runs = text.runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].range, (NSRange{3, 3}));
    EXPECT_EQ(runs[1].attributes.font, font);
    EXPECT_EQ(runs[1].attributes.foregroundColor, UIColor::red());

    // Once its attributes equal its neighbours', the middle run must merge back into one.
    text.addAttributes({.foregroundColor = UIColor::black()}, {3, 3});
    EXPECT_EQ(text.runs().size(), 1u);

    // The range runs far past the end and is cut to the 8 units there are: unit 7 gets the link
    // and the length does not grow.
    text.addAttributes({.link = "serviceTerms"}, {6, 100});
    EXPECT_EQ(text.attributes(7).link, "serviceTerms");
    EXPECT_EQ(text.attributes(5).link, std::nullopt);
    EXPECT_EQ(text.length(), 8u);
}

TEST(AttributedStringTest, DescriptionIsStableAndReflectsEveryAttribute) {
    // Builds a new text on every call, so comparing two descriptions shows that the output does
    // not depend on the object. The two font sizes keep the runs apart although the strikethrough
    // covers both.
    const auto price = [] {
        NSMutableAttributedString text("1 250", {.font = UIFont::systemFont(20, UIFont::Weight::heavy),
                                                 .foregroundColor = UIColor(0, 0.26, 0.57)});
        text.append(NSAttributedString(" ₽", {.font = UIFont::systemFont(14, UIFont::Weight::heavy),
                                              .foregroundColor = UIColor(0, 0.26, 0.57)}));
        text.addAttributes({.strikethroughStyle = NSUnderlineStyle::single, .strikethroughColor = UIColor(0, 0.26, 0.57)},
                           {0, text.length()});
        return text;
    };
    const std::string expected =
        "1 250{\n"
        "    NSColor = UIColor(0.000 0.260 0.570 1.000);\n"
        "    NSFont = \".SFUI-Heavy 20pt\";\n"
        "    NSStrikethroughColor = UIColor(0.000 0.260 0.570 1.000);\n"
        "    NSStrikethrough = 1;\n"
        "} ₽{\n"
        "    NSColor = UIColor(0.000 0.260 0.570 1.000);\n"
        "    NSFont = \".SFUI-Heavy 14pt\";\n"
        "    NSStrikethroughColor = UIColor(0.000 0.260 0.570 1.000);\n"
        "    NSStrikethrough = 1;\n"
        "}";
    EXPECT_EQ(price().description(), expected);
    EXPECT_EQ(price().description(), price().description());

    // A copy, so the paragraph style on its first unit must show up here and leave later calls of
    // price() alone.
    NSMutableAttributedString other = price();
    other.addAttributes({.paragraphStyle = NSParagraphStyle{.lineSpacing = 2, .lineHeightMultiple = 1.2}}, {0, 1});
    EXPECT_NE(other.description(), price().description());
    EXPECT_NE(other.description().find("LineHeightMultiple 1.2"), std::string::npos);
    EXPECT_EQ(NSAttributedString("plain").description(), "plain{\n}");
}

}  // namespace
