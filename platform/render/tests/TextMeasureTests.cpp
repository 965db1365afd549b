/*
 * Checks the text measurer that starting the backend installs: sizes, wrapping, line limits, fonts
 * and finding a character from a point. The fixture starts the backend before its tests run, and
 * its helpers pass text to the shared measurer. Expected values are mostly other measurements,
 * such as the width of a few words or the height of one line, so they hold together whatever the
 * exact font metrics are. Later tests ask labels, buttons and fields for their own sizes and
 * compare those with direct measurements.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include "platform/render/Backend.h"
#include "platform/render/QtTextMeasurer.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/text/UITextField.h"

using namespace uikit;

namespace uikit {
// It has to stand in the namespace of CGSize, where GoogleTest finds it by argument-dependent
// lookup; failures then print the size in readable form.
void PrintTo(const CGSize& size, std::ostream* out) { *out << toString(size); }
}  // namespace uikit

namespace {

const std::string paratype = "/usr/share/fonts/truetype/paratype/";

class TextMeasureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { render::Backend::start(); }

    // The default container sets neither a width nor a line limit.
    static CGSize measure(const NSAttributedString& text, TextContainer container = {}) {
        return textMeasurer()->measure(text, container);
    }
    static CGSize measure(const std::string& text, const UIFont& font, TextContainer container = {}) {
        return measure(NSAttributedString(text, {.font = font}), container);
    }
    // A face registered once per process under a name of the tests' own.
    static UIFont registered(const std::string& name, const std::string& file, CGFloat size) {
        // The name has to be registered before it can be looked up on the next line.
        UIFont::registerFont(name, file);
        return *UIFont::named(name, size);
    }

    const UIFont font17 = UIFont::systemFont(17);
    // Uses font17, so it must stay declared after it. It also needs the measurer, which is there
    // because the suite's set-up runs before a fixture is made.
    const CGFloat line17 = textMeasurer()->lineHeight(font17);
};

TEST_F(TextMeasureTest, StartingInstallsTheMeasurerOnce) {
    const auto installed = textMeasurer();
    // Addresses are compared, so an equal but separate measurer would fail. Starting the backend
    // again must hand back the same one.
    EXPECT_EQ(installed.get(), &render::Backend::start().textMeasurer());
    EXPECT_EQ(&render::Backend::start(), &render::Backend::start());
    EXPECT_EQ(textMeasurer(), installed);
}

TEST_F(TextMeasureTest, OneLineIsOneLineHighAndSizesAreWholePoints) {
    const CGSize size = measure("Щебень гранитный", font17);
    EXPECT_GT(size.width, 0);
    EXPECT_EQ(size.width, std::ceil(size.width));
    EXPECT_EQ(size.height, line17);
    EXPECT_GE(line17, 17);
    EXPECT_LE(line17, 17 * 1.5);
}

TEST_F(TextMeasureTest, WidthLimitWrapsAtWordsAndTheLineLimitCutsTheRest) {
    // Six equal words; the limit is the measured width of a few of them, so exactly that many fit on a line.
    const std::string words = "Щебень Щебень Щебень Щебень Щебень Щебень";
    // Joins the given number of words with single blanks; a count of one gives the bare word.
    const auto firstWords = [](int count) {
        std::string text = "Щебень";
        for (int i = 1; i < count; ++i) text += " Щебень";
        return text;
    };
    struct Case {
        const char* name;
        int wordsPerLine;
        int numberOfLines;
        int expectedLines;
    };
    const Case cases[] = {
        {"all on one line", 6, 0, 1},        {"three per line", 3, 0, 2},
        {"two per line", 2, 0, 3},           {"one per line", 1, 0, 6},
        {"one per line, two lines", 1, 2, 2}, {"a limit above the need", 2, 5, 3},
        {"one line only", 2, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The limit is the exact measured width of those words, so a line that just fits must not
        // wrap. With two words per line the six words need three lines: a limit of five lines
        // leaves three, and a limit of one cuts them to one.
        const CGFloat limit = measure(firstWords(c.wordsPerLine), font17).width;
        const CGSize size = measure(words, font17, {.maxWidth = limit, .numberOfLines = c.numberOfLines});
        EXPECT_EQ(size.height, c.expectedLines * line17);
        // The fullest line holds exactly the words the limit was measured from. A blank at a wrap
        // adds no width, or the result would differ.
        EXPECT_EQ(size.width, limit);
    }
}

TEST_F(TextMeasureTest, WithoutAWidthLimitOnlyLineBreaksMakeLines) {
    const CGSize longer = measure("Песок карьерный", font17);
    const CGSize twoLines = measure("Песок\nПесок карьерный", font17);
    // The wider of the two lines sets the width, and the break adds a whole line of height.
    EXPECT_EQ(twoLines, (CGSize{longer.width, 2 * line17}));
    EXPECT_EQ(measure("Песок\nПесок карьерный", font17, {.numberOfLines = 1}).height, line17);
}

TEST_F(TextMeasureTest, ParagraphStyleSpacesAndScalesLines) {
    const std::string text = "Щебень\nПесок\nЦемент";
    struct Case {
        const char* name;
        NSParagraphStyle style;
        CGFloat expectedHeight;
    };
    // Three lines have two gaps, so a spacing of 4 adds 8 and nothing follows the last line. The
    // multiple applies to the full height, which is rounded up once at the end and not line by
    // line.
    const Case cases[] = {
        {"plain", {}, 3 * line17},
        {"spacing goes between lines", {.lineSpacing = 4}, 3 * line17 + 8},
        {"multiple scales every line", {.lineHeightMultiple = 1.5}, std::ceil(3 * line17 * 1.5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(measure(NSAttributedString(text, {.font = font17, .paragraphStyle = c.style})).height, c.expectedHeight);
    }
}

// Empty text has no height either, not even one line, and a container with limits does not change
// that.
TEST_F(TextMeasureTest, EmptyTextTakesNoRoom) {
    EXPECT_EQ(measure("", font17), (CGSize{0, 0}));
    EXPECT_EQ(measure("", font17, {.maxWidth = 100, .numberOfLines = 3}), (CGSize{0, 0}));
}

TEST_F(TextMeasureTest, BiggerFontsAreBiggerEverySide) {
    CGSize previous;
    for (const CGFloat size : {10.0, 12.5, 17.0, 24.0, 36.0}) {
        SCOPED_TRACE(size);
        const CGSize measured = measure("Заказ № 1024", UIFont::systemFont(size));
        // The comparison is strict, so even the step from 10 to 12.5 points must show after
        // rounding to whole points.
        EXPECT_GT(measured.width, previous.width);
        EXPECT_GT(measured.height, previous.height);
        previous = measured;
    }
}

TEST_F(TextMeasureTest, RegisteredFontsComeFromTheirFiles) {
    // Digits and these Cyrillic capitals are drawn wider in bold.
    const std::string text = "Заказ № 1024 от 15.09.2024 ЩЫЪЯ";
    const UIFont regular = registered("Vedra-Measure-Regular", paratype + "PTS55F.ttf", 17);
    const UIFont bold = registered("Vedra-Measure-Bold", paratype + "PTS75F.ttf", 17);
    const UIFont narrow = registered("Vedra-Measure-Narrow", paratype + "PTN57F.ttf", 17);
    const CGFloat regularWidth = measure(text, regular).width;
    EXPECT_GT(measure(text, bold).width, regularWidth);
    EXPECT_LT(measure(text, narrow).width, regularWidth);
    // The system font is PT Sans from the same files.
    EXPECT_EQ(measure(text, font17).width, regularWidth);
    // Semibold has no face of its own here: it measures the same as the bold file.
    EXPECT_EQ(measure(text, UIFont::systemFont(17, UIFont::Weight::semibold)), measure(text, bold));
}

TEST_F(TextMeasureTest, AFontFileQtCannotLoadFallsBackToTheSystemFont) {
    // Registering a file that does not exist still gives a usable font. The missing face shows
    // only in measuring, where the system font stands in at the same 17 points.
    const UIFont missing = registered("Vedra-Measure-Missing", paratype + "no-such-face.ttf", 17);
    EXPECT_EQ(measure("Щебень гранитный", missing), measure("Щебень гранитный", font17));
}

TEST_F(TextMeasureTest, CyrillicTextTakesTheWidthsOfPTSans) {
    // The widths PT Sans gives these words at 17 points, rounded up: every letter is decoded from UTF-8 and
    // drawn from the face's own file, unhinted.
    struct Case {
        const char* text;
        UIFont::Weight weight;
        CGFloat expectedWidth;
    };
    const Case cases[] = {
        {"Щебень", UIFont::Weight::regular, 59},
        {"Песок карьерный", UIFont::Weight::regular, 130},
        {"Щебень", UIFont::Weight::bold, 60},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(measure(c.text, UIFont::systemFont(17, c.weight)), (CGSize{c.expectedWidth, line17}));
    }
}

TEST_F(TextMeasureTest, CharactersPTSansLacksComeFromDejaVuAndEmojiFromAColourFace) {
    struct Case {
        const char* text;
        const char* family;
    };
    const Case cases[] = {
        {"Щебень", "PT Sans"},
        {"\u2300", "DejaVu Sans"},  // the diameter sign of "⌀12"
        {"\u2605", "DejaVu Sans"},  // a star DejaVu has stays DejaVu's
        {"\U0001F9F1", "Noto Color Emoji"},
        {"\U0001F1F7\U0001F1FA", "Noto Color Emoji"},  // a flag
    };
    for (const auto weight : {UIFont::Weight::regular, UIFont::Weight::bold}) {
        const QFont font = render::Backend::start().textMeasurer().qFont(UIFont::systemFont(17, weight));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text);
            // Qt lays the text out on one line and splits its glyphs into runs by the face that
            // supplies them, so the family of a run tells which font was really used, not just
            // which was asked for.
            QTextLayout layout(QString::fromUtf8(c.text), font);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            const auto runs = layout.glyphRuns();
            // One run means that a single face drew the whole text, including both halves of the
            // flag. The assertion also stops the test before an empty list is indexed.
            ASSERT_EQ(runs.size(), 1);
            EXPECT_EQ(runs[0].rawFont().familyName().toStdString(), c.family);
        }
    }
    // A skin tone joins the hand before it: one picture as wide as the bare hand, not a hand and a box.
    EXPECT_EQ(measure("\U0001F44D\U0001F3FD", font17), measure("\U0001F44D", font17));
}

TEST_F(TextMeasureTest, AttributedRunsEachUseTheirFont) {
    // Ranges are UTF-16 units: "Итого: " is 7 of them (and 12 bytes).
    const UIFont big = UIFont::systemFont(28, UIFont::Weight::bold);
    NSMutableAttributedString text("Итого: 1250", {.font = font17});
    // The range starts at unit 7 and is 4 long, which covers "1250". The earlier text keeps the 17
    // point font.
    text.addAttributes({.font = big}, {7, 4});
    const CGSize label = measure("Итого: ", font17);
    const CGSize amount = measure("1250", big);
    const CGSize both = measure(text);
    // Each separate measurement is rounded up to a whole point, so the sum of two can exceed the
    // joint width by nearly 2.
    EXPECT_NEAR(both.width, label.width + amount.width, 2);
    // The runs share one line, and the taller font sets its height.
    EXPECT_EQ(both.height, amount.height);
    EXPECT_GT(both.height, label.height);
}

TEST_F(TextMeasureTest, LabelAndButtonSizesFollowTheirText) {
    const auto label = UILabel::create();
    label->setFont(font17);
    label->setText("Песок");
    const CGSize shortText = label->intrinsicContentSize();
    EXPECT_EQ(shortText, measure("Песок", font17));
    label->setText("Песок карьерный мытый");
    const CGSize longText = label->intrinsicContentSize();
    EXPECT_GT(longText.width, shortText.width);
    EXPECT_EQ(longText.height, line17);

    label->setNumberOfLines(0);
    // Half the one-line width forces a wrap, which is possible only because zero lines means no
    // line limit.
    label->setPreferredMaxLayoutWidth(longText.width / 2);
    EXPECT_GT(label->intrinsicContentSize().height, line17);
    EXPECT_LE(label->intrinsicContentSize().width, longText.width / 2);
    label->setNumberOfLines(1);
    // With a single line the preferred width set above no longer has an effect, so the size
    // returns to the earlier one.
    EXPECT_EQ(label->intrinsicContentSize(), longText);

    const auto button = UIButton::create();
    button->titleLabel()->setFont(font17);
    button->setTitle("Купить", UIControl::State::normal);
    const CGSize buy = button->intrinsicContentSize();
    // A button without an image or insets adds no padding around its title.
    EXPECT_EQ(buy, measure("Купить", font17));
    button->setTitle("Добавить в корзину", UIControl::State::normal);
    EXPECT_GT(button->intrinsicContentSize().width, buy.width);
    button->setContentEdgeInsets({.top = 5, .left = 10, .bottom = 5, .right = 10});
    // The top and bottom insets of 5 each add 10 to the height.
    EXPECT_EQ(button->intrinsicContentSize().height, buy.height + 10);

    const auto field = UITextField::create();
    field->setFont(font17);
    // An empty field keeps the height of one line, unlike empty text given straight to the
    // measurer, which takes no room.
    EXPECT_EQ(field->intrinsicContentSize(), (CGSize{0, line17}));
    field->setText("+7 900 123-45-67");
    EXPECT_EQ(field->intrinsicContentSize(), measure("+7 900 123-45-67", font17));
}

TEST_F(TextMeasureTest, APointFindsTheCharacterDrawnUnderIt) {
    const std::string word = "Щебень";  // six UTF-16 units
    const CGFloat wordWidth = measure(word, font17).width;
    const CGFloat twoWords = measure(word + " " + word, font17).width;
    const auto text = [&](NSTextAlignment alignment) {
        return NSAttributedString(word + " " + word, {.font = font17, .paragraphStyle = NSParagraphStyle{.alignment = alignment}});
    };
    // Wide enough for one word and its blank only, so the second word starts the second line.
    const TextContainer wrapping{.maxWidth = (wordWidth + twoWords) / 2};
    // The 200 spare points make the alignment visible: centred text starts at 100, and
    // right-aligned text ends at the limit.
    const TextContainer wide{.maxWidth = twoWords + 200};
    struct Case {
        const char* name;
        NSAttributedString text;
        TextContainer container;
        CGPoint point;
        std::optional<std::size_t> expected;
    };
    // The first word takes units 0 to 5, the blank is 6 and the second word takes 7 to 12. So the
    // last letter is 12, and the second line starts at 7. A point 2 inside an edge falls within
    // the letter there; a point outside the drawn lines gives no index rather than the nearest
    // one.
    const Case cases[] = {
        {"first letter", text(NSTextAlignment::left), {}, {2, line17 / 2}, 0},
        {"last letter of the line", text(NSTextAlignment::left), {}, {twoWords - 2, line17 / 2}, 12},
        {"right of the text", text(NSTextAlignment::left), {}, {twoWords + 5, line17 / 2}, std::nullopt},
        {"above the text", text(NSTextAlignment::left), {}, {2, -1}, std::nullopt},
        {"second line", text(NSTextAlignment::left), wrapping, {2, line17 * 1.5}, 7},
        {"below the last line", text(NSTextAlignment::left), wrapping, {2, line17 * 2.5}, std::nullopt},
        {"a line cut by the limit is not there", text(NSTextAlignment::left),
         {.maxWidth = wrapping.maxWidth, .numberOfLines = 1}, {2, line17 * 1.5}, std::nullopt},
        {"centred text starts in the middle", text(NSTextAlignment::center), wide, {102, line17 / 2}, 0},
        {"nothing left of centred text", text(NSTextAlignment::center), wide, {50, line17 / 2}, std::nullopt},
        {"right-aligned text ends at the right", text(NSTextAlignment::right), wide, {wide.maxWidth - 2, line17 / 2}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(textMeasurer()->characterIndex(c.text, c.container, c.point), c.expected);
    }
}

}  // namespace
