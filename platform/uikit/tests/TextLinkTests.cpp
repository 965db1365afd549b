/*
 * Checks how links in text are found and followed, and how points map to characters. A
 * FakeTextMeasurer installed by the fixture puts text on a fixed grid, so expected points and
 * sizes are plain arithmetic. Taps sent through TestDriver reach a UITextView in a shown window,
 * whose delegate writes down the links it is handed. The detection tests tap nothing: they read
 * the text view's shown text or call detectLinks directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/text/DataDetector.h"
#include "platform/uikit/testing/FakeTextMeasurer.h"
#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/tests/ShownWindow.h"
#include "platform/uikit/text/TextMeasurement.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/text/UITextView.h"

using namespace uikit;

namespace {

// Text in this font lies on a grid: every UTF-16 unit is 10 points wide and every line 20 high, lines
// break at any character and are left aligned, so each test can say where each character lies.
const UIFont gridFont = UIFont::systemFont(20);

// Notes each link as "url location+length", so a link of five units at 13 reads "serviceTerms
// 13+5". Returning false tells the text view, as in UIKit, not to open the link itself.
class RecordingTextViewDelegate : public UITextViewDelegate {
public:
    std::vector<std::string> links;
    bool textViewShouldInteractWithURL(UITextView&, const std::string& url, NSRange range,
                                       UITextItemInteraction) override {
        links.push_back(url + " " + std::to_string(range.location) + "+" + std::to_string(range.length));
        return false;
    }
};

class TextLinkTest : public ::testing::Test {
protected:
    // Declared first, so the measurer is in place before the driver and the window are made.
    ScopedTextMeasurer measurer{FakeTextMeasurer::create()};
    TestDriver driver;
    std::shared_ptr<UIWindow> root = uikit::testing::shownWindow(driver, CGRect{0, 0, 400, 400});
};

// The agreement under a registration form: two links of the text's own, and a phone number that only
// detection makes a link.
TEST_F(TextLinkTest, ATapAtAPointHandsTheLinkUnderItToTheDelegate) {
    const std::string words = "I accept the terms, call 8 800 555-35-35";
    NSMutableAttributedString text(words);
    text.addAttributes({.link = "serviceTerms"}, {13, 5});
    // Of the 180 points, 20 go to the left inset and 5 to padding on each side, which leaves 150:
    // 15 units to a line. The 40 units fill three lines, from y = 10 to y = 70.
    auto textView = UITextView::create(CGRect{0, 0, 180, 100});
    textView->setFont(gridFont);
    textView->setEditable(false);
    textView->setScrollEnabled(false);
    textView->setDataDetectorTypes(UITextView::all);
    textView->setTextContainerInset({10, 20, 0, 0});
    textView->setAttributedText(text);
    auto delegate = std::make_shared<RecordingTextViewDelegate>();
    textView->setDelegate(delegate);
    root->addSubview(textView);

    // Lines of 15 characters start 25 points from the left (inset and padding) and 10 from the top.
    const auto at = [](std::size_t index) {
        // at(17) falls in column 2 of the second line: x = 25 + 20 + 5 = 50, y = 10 + 20 + 10 =
        // 40, the middle of that character's cell.
        return CGPoint{25 + CGFloat(index % 15) * 10 + 5, 10 + CGFloat(index / 15) * 20 + 10};
    };
    struct Case {
        const char* name;
        CGPoint point;
        std::vector<std::string> expected;
    };
    // The link at 13+5 breaks after unit 14, and both of its lines must answer with the whole
    // range. Two of the points outside the text lie next to linked characters: {160, 5} is right
    // above the link and {30, 80} right below the phone number, so picking the nearest character
    // would hand over a link there.
    const Case cases[] = {
        {"first letter of the link", at(13), {"serviceTerms 13+5"}},
        {"its last letter, on the next line", at(17), {"serviceTerms 13+5"}},
        {"plain text before it", at(3), {}},
        {"a detected phone number", at(30), {"tel:88005553535 25+15"}},
        {"the inset above the text", {at(13).x, 5}, {}},
        {"the padding left of the text", {22, at(0).y}, {}},
        {"below the last line", {at(0).x, 80}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one text view and delegate, so what an earlier tap recorded has to go
        // first.
        delegate->links.clear();
        driver.tap(textView, c.point);
        EXPECT_EQ(delegate->links, c.expected);
    }
}

// Takes one link through three states. A drag on a read-only view and a tap on one that is not
// selectable hand over nothing; a tap on an editable, selectable view makes it first responder
// instead. The tap at {20, 10} lies on the link: with no inset and 5 points of padding, "terms"
// covers x from 5 to 55 on the first line.
TEST_F(TextLinkTest, OnlyATapFollowsALinkAndAnEditableTextViewTakesTheFocusInstead) {
    NSMutableAttributedString text("terms");
    text.addAttributes({.link = "serviceTerms"}, {0, 5});
    auto textView = UITextView::create(CGRect{0, 0, 200, 40});
    textView->setFont(gridFont);
    textView->setTextContainerInset({});
    textView->setAttributedText(text);
    auto delegate = std::make_shared<RecordingTextViewDelegate>();
    textView->setDelegate(delegate);
    root->addSubview(textView);

    textView->setEditable(false);
    driver.pan(textView, {0, 30});
    EXPECT_TRUE(delegate->links.empty());
    textView->setSelectable(false);
    driver.tap(textView, {20, 10});
    EXPECT_TRUE(delegate->links.empty());

    textView->setEditable(true);
    textView->setSelectable(true);
    driver.tap(textView, {20, 10});
    EXPECT_TRUE(delegate->links.empty());
    EXPECT_TRUE(textView->isFirstResponder());
}

// Both numbers in the text are phone numbers, but the first 16 units already carry a link, which
// detection must not replace. The view starts out editable, so at first only that link shows; the
// detected one joins it once editing is off.
TEST_F(TextLinkTest, DetectionKeepsTheTextsOwnLinksAndStopsWhileEditable) {
    NSMutableAttributedString text("+7 495 123-45-67 or 8 800 555-35-35");
    text.addAttributes({.link = "office"}, {0, 16});
    const auto textView = UITextView::create();
    textView->setAttributedText(text);
    textView->setDataDetectorTypes(UITextView::phoneNumber);
    textView->setLinkTextAttributes({.foregroundColor = UIColor::systemBlue()});

    // Collects the links in run order and checks on the way that each linked run has the link
    // colour, the text's own as well as the detected one.
    const auto linksOf = [](const NSAttributedString& shown) {
        std::vector<std::string> links;
        for (const auto& run : shown.runs()) {
            if (!run.attributes.link) continue;
            links.push_back(*run.attributes.link);
            EXPECT_EQ(run.attributes.foregroundColor, UIColor::systemBlue());
        }
        return links;
    };
    EXPECT_EQ(linksOf(textView->shownText()), std::vector<std::string>{"office"});
    textView->setEditable(false);
    EXPECT_EQ(linksOf(textView->shownText()), (std::vector<std::string>{"office", "tel:88005553535"}));
}

TEST_F(TextLinkTest, ATextViewThatDoesNotScrollSizesItselfToItsText) {
    auto textView = UITextView::create();
    textView->setFont(gridFont);
    textView->setTextContainerInset({8, 4, 8, 4});
    textView->setText(std::string(30, 'a'));
    // A text view scrolls unless told otherwise, and then has no size of its own in either
    // direction.
    EXPECT_EQ(textView->intrinsicContentSize(), (CGSize{UIView::noIntrinsicMetric, UIView::noIntrinsicMetric}));

    textView->setScrollEnabled(false);
    // One line of 30 units, with the inset and 5 points of padding on each side.
    EXPECT_EQ(textView->intrinsicContentSize(), (CGSize{300 + 8 + 10, 20 + 16}));
    textView->setText("");
    // Empty text still keeps one line's height, 20 + 8 + 8 = 36, while the width falls to insets
    // and padding, 4 + 4 + 5 + 5 = 18.
    EXPECT_EQ(textView->intrinsicContentSize(), (CGSize{8 + 10, 20 + 16}));

    // Pinned to a 118-point width, the lines hold 10 units: the view grows as its text does.
    root->addSubview(textView);
    textView->makeConstraints([&](ConstraintMaker& make) {
        make.top().left().equalToSuperview();
        make.width().equalTo(118);
    });
    // 25 units at 10 to a line need three lines, 76 points with the insets; 35 need four, 96. The
    // second text is set after a layout pass, so the change itself has to make the view lay out
    // again.
    textView->setText(std::string(25, 'a'));
    root->layoutIfNeeded();
    EXPECT_EQ(textView->frame(), (CGRect{0, 0, 118, 3 * 20 + 16}));
    textView->setText(std::string(35, 'a'));
    root->layoutIfNeeded();
    EXPECT_EQ(textView->frame().height(), 4 * 20 + 16);
}

// Unlike the text view, the label has no inset or padding, so x = 35 is column 3. On the second
// line, y from 30 to 50, that is unit 10 + 3 = 13, the last of the 14. A point off the text gives
// no index instead of the nearest character.
TEST_F(TextLinkTest, ALabelFindsTheCharacterUnderAPointWhereItDrawsIt) {
    const auto label = UILabel::create(CGRect{0, 0, 100, 60});
    label->setFont(gridFont);
    label->setText("abcdefghijklmn");
    label->setNumberOfLines(0);
    // Two lines of 10 units, 40 points high, centred in 60: the text starts 10 points down.
    struct Case {
        const char* name;
        CGPoint point;
        std::optional<std::size_t> expected;
    };
    const Case cases[] = {
        {"first character", {5, 15}, 0},
        {"above the text", {5, 5}, std::nullopt},
        {"second line", {35, 45}, 13},
        {"past the end of the text", {55, 45}, std::nullopt},
        {"below the text", {5, 55}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(label->characterIndex(c.point), c.expected);
    }
}

// Ranges count UTF-16 units, not bytes: "Звоните: " is 9 units but 16 bytes in UTF-8, and the
// number after it is expected at 9.
TEST(DataDetectorTest, FindsWhatTheTypesAskFor) {
    struct Case {
        const char* name;
        std::string text;
        unsigned types;
        std::vector<DetectedLink> expected;
    };
    const unsigned all = UITextView::all;
    const Case cases[] = {
        {"international number", "Звоните: +7 (495) 123-45-67.", all, {{{9, 18}, "tel:+74951234567"}}},
        {"long-distance number", "8 800 555 35 35", UITextView::phoneNumber, {{{0, 15}, "tel:88005553535"}}},
        {"local number", "тел. 123-45-67", all, {{{5, 9}, "tel:1234567"}}},
        {"dates and short numbers are no phones", "05.03.2021, 2021-03-05, заказ 12345", all, {}},
        {"phones only when asked", "+7 495 123 45 67", UITextView::link, {}},
        {"web address without its full stop",
         "См. https://example.ru/terms.",
         all,
         {{{4, 24}, "https://example.ru/terms"}}},
        {"www address", "www.example.ru", all, {{{0, 14}, "http://www.example.ru"}}},
        {"mail address", "пишите на info@example.ru", all, {{{10, 15}, "mailto:info@example.ru"}}},
        {"street address with its city",
         "Офис: г. Москва, ул. Тверская, д. 7, стр. 2",
         UITextView::address,
         {{{6, 37},
           "maps:?q=%D0%B3.%20%D0%9C%D0%BE%D1%81%D0%BA%D0%B2%D0%B0%2C%20%D1%83%D0%BB.%20%D0%A2%D0%B2%D0%B5%D1%80"
           "%D1%81%D0%BA%D0%B0%D1%8F%2C%20%D0%B4.%207%2C%20%D1%81%D1%82%D1%80.%202"}}},
        {"street kind after the name",
         "Ленинский проспект, 32",
         UITextView::address,
         {{{0, 22},
           "maps:?q=%D0%9B%D0%B5%D0%BD%D0%B8%D0%BD%D1%81%D0%BA%D0%B8%D0%B9%20%D0%BF%D1%80%D0%BE%D1%81%D0%BF%D0%B5%D0%"
           "BA%D1%82%2C%2032"}}},
        {"addresses only when asked", "ул. Тверская, 7", UITextView::phoneNumber, {}},
        {"several kinds in text order",
         "8 800 555-35-35 или www.x.ru",
         all,
         {{{0, 15}, "tel:88005553535"}, {{20, 8}, "http://www.x.ru"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(detectLinks(c.text, c.types), c.expected);
    }
}

}  // namespace
