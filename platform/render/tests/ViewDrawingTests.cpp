#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include <QColor>
#include <QImage>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/render/Backend.h"
#include "platform/render/WindowRenderer.h"
#include "platform/render/testing/ScreenChecks.h"
#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/controls/UIActivityIndicatorView.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/controls/UISwitch.h"
#include "platform/uikit/views/UIImageView.h"
#include "platform/uikit/text/TextMeasurement.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/views/CGContext.h"
#include "platform/uikit/text/UITextField.h"
#include "platform/uikit/views/UIWindow.h"

using namespace uikit;

namespace uikit {
void PrintTo(const CGRect& rect, std::ostream* out) { *out << toString(rect); }
}  // namespace uikit

namespace {

// Views drawn on a white 200 × 100 window at scale 1.
class ViewDrawingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { render::Backend::start(); }
    ViewDrawingTest() {
        root->setBackgroundColor(UIColor::white());
        root->makeKeyAndVisible();
    }

    template <typename View>
    std::shared_ptr<View> add(std::shared_ptr<View> view, CGRect frame) {
        view->setFrame(frame);
        root->addSubview(view);
        return view;
    }
    QImage image() { return render::renderWindow(*root, 1); }
    // The rows in which anything but white was drawn.
    static std::pair<int, int> inkRows(const QImage& image) {
        int first = -1, last = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                    if (first < 0) first = y;
                    last = y;
                }
        return {first, last};
    }

    std::shared_ptr<UIWindow> root = UIWindow::create(CGRect{0, 0, 200, 100});
};

TEST_F(ViewDrawingTest, ImagesLieWhereTheirContentModePutsThem) {
    struct Case {
        const char* name;
        UIViewContentMode mode;
        CGRect expected;
    };
    // A 40 × 20 image in a 100 × 100 view.
    const Case cases[] = {
        {"scale to fill", UIViewContentMode::scaleToFill, {0, 0, 100, 100}},
        {"aspect fit", UIViewContentMode::scaleAspectFit, {0, 25, 100, 50}},
        {"aspect fill", UIViewContentMode::scaleAspectFill, {-50, 0, 200, 100}},
        {"centre", UIViewContentMode::center, {30, 40, 40, 20}},
        {"top", UIViewContentMode::top, {30, 0, 40, 20}},
        {"bottom right", UIViewContentMode::bottomRight, {60, 80, 40, 20}},
        {"left", UIViewContentMode::left, {0, 40, 40, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UIImageView::imageRect({40, 20}, {0, 0, 100, 100}, c.mode), c.expected);
    }
}

TEST_F(ViewDrawingTest, ButtonsCentreImageAndTitleWithinTheirInsets) {
    auto button = add(UIButton::create(), {0, 0, 200, 60});
    button->setImage(UIImage({20, 20}), UIControl::State::normal);
    button->setTitle("Купить", UIControl::State::normal);
    button->setContentEdgeInsets({0, 40, 20, 0});
    root->layoutIfNeeded();
    const CGRect image = button->imageView()->frame(), title = button->titleLabel()->frame();
    EXPECT_EQ(image.size, (CGSize{20, 20}));
    EXPECT_EQ(title.minX(), image.maxX());
    EXPECT_EQ(title.size, button->titleLabel()->intrinsicContentSize());
    // Centred in the 160 × 40 points left inside the insets.
    EXPECT_NEAR((image.minX() + title.maxX()) / 2, 120, 0.5);
    EXPECT_NEAR(image.midY(), 20, 0.5);
    EXPECT_NEAR(title.midY(), 20, 0.5);
}

TEST_F(ViewDrawingTest, SystemButtonTitlesFollowTheTintTheyInherit) {
    auto parent = add(UIView::create(), {0, 0, 200, 100});
    auto button = UIButton::create(UIButton::ButtonType::system);
    button->setTitle("Ещё", UIControl::State::normal);
    parent->addSubview(button);
    EXPECT_EQ(button->titleLabel()->textColor(), UIColor::systemBlue());
    const UIColor red{1, 0, 0};
    parent->setTintColor(red);
    EXPECT_EQ(button->titleLabel()->textColor(), red);
    button->setEnabled(false);
    EXPECT_EQ(button->titleLabel()->textColor(), UIColor::systemGray());
    auto moved = UIButton::create(UIButton::ButtonType::system);
    moved->setTitle("Ещё", UIControl::State::normal);
    parent->addSubview(moved);
    EXPECT_EQ(moved->titleLabel()->textColor(), red);
}

TEST_F(ViewDrawingTest, AnOffSwitchShowsItsBackgroundColourAsTheTrack) {
    const UIColor track{0.7, 0.7, 0.7};
    auto plain = add(UISwitch::create(), {10, 10, 51, 31});
    auto coloured = add(UISwitch::create(), {100, 10, 51, 31});
    coloured->setBackgroundColor(track);
    coloured->layer().setCornerRadius(15.5);
    coloured->setClipsToBounds(true);
    const QImage drawn = image();
    // Just inside the right end of the track, clear of the thumb at the left.
    EXPECT_EQ(drawn.pixel(10 + 45, 25), qRgb(233, 233, 234));
    EXPECT_EQ(drawn.pixel(100 + 45, 25), qRgb(179, 179, 179));
    // On, the on tint covers the background as before.
    coloured->setOn(true);
    coloured->setOnTintColor(UIColor(1, 0, 0));
    EXPECT_EQ(image().pixel(100 + 10, 25), qRgb(255, 0, 0));
}

TEST_F(ViewDrawingTest, LabelsCentreTheirTextAndShowOnlyTheLinesThatFit) {
    auto label = add(UILabel::create(), {0, 0, 200, 100});
    label->setText("Щебень");
    const auto [top, bottom] = inkRows(image());
    EXPECT_NEAR((top + bottom) / 2.0, 50, 4);

    label->setNumberOfLines(0);
    label->setText("Щебень гранитный фракции пять двадцать, доставка навалом по области и городу");
    label->setFrame({0, 0, 120, 30});
    const auto [cutTop, cutBottom] = inkRows(image());
    EXPECT_GE(cutTop, 0);
    EXPECT_LT(cutBottom, 30);
}

// Keeps the texts drawn, each with the room it was laid out in; everything else is ignored.
class TextRecordingContext final : public CGContext {
public:
    struct Drawn {
        NSAttributedString text;
        CGRect rect;
    };
    std::vector<Drawn> texts;

    void drawText(const NSAttributedString& text, CGRect rect, const TextContainer&) override { texts.push_back({text, rect}); }
    void saveGState() override {}
    void restoreGState() override {}
    void concatenate(const CGAffineTransform&) override {}
    void setAlpha(CGFloat) override {}
    void setShadow(CGSize, CGFloat, std::optional<UIColor>) override {}
    void clip(const UIBezierPath&) override {}
    void clip(CGRect) override {}
    CGRect clipBoundingBox() const override { return {0, 0, 1e4, 1e4}; }
    void beginTransparencyLayer(std::optional<CGRect>) override {}
    void endTransparencyLayer() override {}
    void fillPath(const UIBezierPath&, const UIColor&) override {}
    void strokePath(const UIBezierPath&, const UIColor&) override {}
    void drawImage(const UIImage&, CGRect, std::optional<UIColor>) override {}
    CGRect caretRect(const NSAttributedString&, CGRect, const TextContainer&, std::size_t) const override { return {}; }
    std::vector<CGRect> selectionRects(const NSAttributedString&, CGRect, const TextContainer&, NSRange) const override {
        return {};
    }
};

// Glyphs do not narrow in proportion to their size: a label that adjusts its font shrinks its text until it fits
// whole, at whatever width, rather than cutting text that a little smaller would show; only at its least scale
// is the text cut.
TEST_F(ViewDrawingTest, ALabelThatAdjustsItsFontShrinksItsTextUntilItFits) {
    const auto label = UILabel::create();
    label->setFont(UIFont::systemFont(15, UIFont::Weight::bold));
    label->setText("123456.789 м²");
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(0.5);
    const auto measurer = textMeasurer();
    ASSERT_TRUE(measurer);
    const CGFloat natural = label->intrinsicContentSize().width;
    for (CGFloat width = std::ceil(natural / 2) + 1; width <= natural + 1; ++width) {
        SCOPED_TRACE(width);
        label->setFrame({0, 0, width, 30});
        TextRecordingContext context;
        label->draw(context, label->bounds());
        ASSERT_EQ(context.texts.size(), 1u);
        const auto& drawn = context.texts[0].text;
        const CGFloat size = drawn.runs().front().attributes.font->pointSize();
        EXPECT_GE(size, 7.5) << "no smaller than half";
        // Only text at the least scale may be cut.
        if (size > 7.5) EXPECT_LE(measurer->measure(drawn, {}).width, width);
    }
}

TEST_F(ViewDrawingTest, EmojiAreDrawnInTheirColours) {
    // A face without the character would draw a grey box; the brick is red and the hand skin-toned.
    const auto colouredPixels = [](const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 60) ++count;
            }
        return count;
    };
    auto label = add(UILabel::create(), {0, 0, 200, 100});
    label->setFont(UIFont::systemFont(17));
    for (const std::string text : {"\U0001F9F1", "\U0001F44D\U0001F3FD"}) {
        SCOPED_TRACE(text);
        label->setText("Щебень " + text);
        EXPECT_GT(colouredPixels(image()), 40);
    }
    label->setText("Щебень");
    EXPECT_EQ(colouredPixels(image()), 0);
}

TEST_F(ViewDrawingTest, SecureFieldsShowOneDotPerCharacter) {
    auto secure = add(UITextField::create(), {0, 0, 200, 40});
    secure->setSecureTextEntry(true);
    secure->setText("пароль");
    const QImage dots = image();
    secure->setSecureTextEntry(false);
    secure->setText("••••••");
    EXPECT_EQ(image(), dots);
    secure->setText("пароль");
    EXPECT_NE(image(), dots);
}

TEST_F(ViewDrawingTest, ASpinnerTurnsWithTheRunLoopsClock) {
    TestDriver driver;
    render::testing::checkScreenAfterEachStep(driver);
    auto spinner = add(UIActivityIndicatorView::create(UIActivityIndicatorView::Style::large), {0, 0, 37, 37});
    spinner->startAnimating();
    const QImage start = image();
    driver.advance(std::chrono::milliseconds(125));
    EXPECT_NE(image(), start);
    driver.advance(std::chrono::milliseconds(875));
    EXPECT_EQ(image(), start);
    spinner->stopAnimating();
    const auto [top, bottom] = inkRows(image());
    EXPECT_EQ(top, -1);  // hidden when stopped
}

// Between the clock reaching the next spoke and the turn that asks for it to be drawn, a drawing of the spinner
// (a repaint of something near it, a paint of the whole window) shows the spoke the screen shows.
TEST_F(ViewDrawingTest, ASpinnerDrawnBeforeItsTurnRunsShowsItsLastTurn) {
    TestDriver driver;
    auto spinner = add(UIActivityIndicatorView::create(UIActivityIndicatorView::Style::large), {0, 0, 37, 37});
    spinner->startAnimating();
    driver.advance(std::chrono::milliseconds(60));
    const QImage shown = image();
    const auto clock = std::dynamic_pointer_cast<platform::VirtualClock>(platform::RunLoop::main().clock());
    ASSERT_TRUE(clock);
    // Time moves past the next spoke with the main loop's tasks left waiting, as a busy loop leaves a timer due.
    platform::RunLoop aside(clock);
    clock->advance(std::chrono::milliseconds(100), aside);
    EXPECT_EQ(image(), shown);
    driver.runUntilIdle();
    EXPECT_NE(image(), shown);
}

}  // namespace
