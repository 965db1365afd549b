/*
 * Lays out toolkit views at fixed frames on a 390 × 844 window and takes named screenshots, so a
 * change in how a view is drawn shows as a changed picture. Suite setup draws two images into a
 * temporary folder that lives as long as the process. Before each test the global screen bounds
 * and image folder are switched to test values, and afterwards the old ones are put back. Scenes
 * are built through one placing helper, which parents a view to the window unless given another
 * parent. States are set directly, and each screenshot is taken once the state it shows is in
 * place.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "platform/core/TemporaryDirectory.h"
#include "platform/render/Backend.h"
#include "platform/render/testing/Screenshot.h"
#include "platform/uikit/input/Keyboard.h"
#include "platform/uikit/controls/UIActivityIndicatorView.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/views/UIImageView.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/controls/UIPageControl.h"
#include "platform/uikit/controls/UIPickerView.h"
#include "platform/uikit/controls/UIRefreshControl.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/lists/UIScrollView.h"
#include "platform/uikit/controls/UISwitch.h"
#include "platform/uikit/controllers/UITabBarController.h"
#include "platform/uikit/text/UITextField.h"
#include "platform/uikit/text/UITextView.h"
#include "platform/uikit/controllers/UIToolbar.h"
#include "platform/uikit/views/UIWindow.h"

using namespace uikit;

namespace {

// Components run from 0 to 1, so 8-bit values are divided by 255. The decimal point matters: the
// integer division 233 / 255 would give 0.
const UIColor accent{233.0 / 255, 30.0 / 255, 66.0 / 255};
const UIColor ink{35.0 / 255, 31.0 / 255, 32.0 / 255};
const UIColor paleGray{246.0 / 255, 246.0 / 255, 246.0 / 255};

// Every toolkit view in its states on a phone screen of 390 × 844 points.
class GalleryScreenshotTest : public ::testing::Test {
protected:
    // GoogleTest runs this once per suite, and the derived bars suite inherits it. One process can
    // therefore run it twice, starting the backend again and rewriting the same two files.
    static void SetUpTestSuite() {
        render::Backend::start();
        // Two images of our own: a shape for template drawing and a wide picture for the content modes.
        QImage icon(48, 48, QImage::Format_ARGB32);
        // A new QImage has uninitialised pixels, and the heart covers only part of them, so the
        // rest must be cleared first.
        icon.fill(Qt::transparent);
        {
            // The inner block destroys the painter, which ends painting on the image before it is
            // saved.
            QPainter painter(&icon);
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath heart;
            // The outline starts at the bottom tip, climbs the left side to the notch at (24, 14)
            // and returns down the right. The right-hand points mirror the left ones about x = 24:
            // 4 becomes 44, 14 becomes 34. Template drawing takes only the coverage of this shape,
            // so its gray is replaced by the tint there.
            heart.moveTo(24, 42);
            heart.cubicTo(4, 28, 2, 12, 14, 8);
            heart.cubicTo(20, 6, 23, 10, 24, 14);
            heart.cubicTo(25, 10, 28, 6, 34, 8);
            heart.cubicTo(46, 12, 44, 28, 24, 42);
            painter.fillPath(heart, QColor(60, 60, 60));
        }
        // By the UIKit naming convention, @2x marks two pixels to a point, so these 48 pixels make
        // a 24-point image that is looked up as plain "heart".
        icon.save(QString::fromStdString((assets().path() / "heart@2x.png").string()));
        QImage picture(160, 80, QImage::Format_ARGB32);
        {
            QPainter painter(&picture);
            // This first rectangle covers the whole image, so no clearing is needed. The yellow
            // lower half and the green middle column, x from 60 to 100, then make squeezing,
            // cropping and centring easy to tell apart.
            painter.fillRect(0, 0, 160, 80, QColor(0, 67, 145));
            painter.fillRect(0, 40, 160, 40, QColor(242, 201, 76));
            painter.fillRect(60, 0, 40, 80, QColor(39, 174, 96));
        }
        picture.save(QString::fromStdString((assets().path() / "picture.png").string()));
    }
    // Created on the first call and kept until the process exits, so the files outlast each suite
    // and both suites use the same folder.
    static platform::TemporaryDirectory& assets() {
        static platform::TemporaryDirectory folder;
        return folder;
    }

    // The screen bounds and the asset folder are global, so their values are saved before being
    // replaced; otherwise they would leak into whatever test runs next.
    void SetUp() override {
        savedScreen_ = UIScreen::main().bounds();
        savedFolder_ = UIImage::assetFolder();
        UIScreen::main().setBounds({0, 0, 390, 844});
        UIImage::setAssetFolder(assets().path());
        window->setBackgroundColor(UIColor::white());
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        // A test may finish with a field still editing, as the text test does. Editing ends here,
        // while the test's screen bounds are still in force.
        window->endEditing(true);
        UIScreen::main().setBounds(savedScreen_);
        UIImage::setAssetFolder(savedFolder_);
    }

    // Sets the frame in the parent's coordinates and adds the view to `in`, or to the window when
    // `in` is empty. The concrete type is returned, so a call can be chained or its result
    // configured further. Later calls with the same parent draw on top of earlier ones.
    template <typename View>
    std::shared_ptr<View> place(std::shared_ptr<View> view, CGRect frame, const std::shared_ptr<UIView>& in = {}) {
        view->setFrame(frame);
        (in ? in : std::static_pointer_cast<UIView>(window))->addSubview(view);
        return view;
    }
    std::shared_ptr<UILabel> caption(const std::string& text, CGFloat y) {
        // 358 points is the screen's 390 less a margin of 16 on both sides.
        auto label = place(UILabel::create(), {16, y, 358, 18});
        label->setFont(UIFont::systemFont(13, UIFont::Weight::semibold));
        label->setTextColor(UIColor::gray());
        label->setText(text);
        return label;
    }
    // Looks the file up by name at the time of the call, so it may be used only once SetUp has set
    // the asset folder. The result is dereferenced directly, which requires the file to exist.
    static UIImage heart() { return *UIImage::named("heart"); }
    static UIImage picture() { return *UIImage::named("picture"); }

    // Created with the fixture object, before SetUp changes the screen bounds, so its size is
    // given outright instead of being read from the screen.
    std::shared_ptr<UIWindow> window = UIWindow::create(CGRect{0, 0, 390, 844});

private:
    CGRect savedScreen_;
    std::filesystem::path savedFolder_;
};

TEST_F(GalleryScreenshotTest, Controls) {
    caption("Кнопки", 50);
    auto filled = place(UIButton::create(), {16, 74, 200, 44});
    filled->setTitle("В корзину", UIControl::State::normal);
    filled->setBackgroundColor(accent);
    filled->layer().setCornerRadius(8);
    auto disabled = place(UIButton::create(), {232, 74, 142, 44});
    disabled->setTitle("Недоступно", UIControl::State::normal);
    disabled->setTitleColor(UIColor::white(0.6), UIControl::State::disabled);
    disabled->setBackgroundColor(UIColor(0.9, 0.9, 0.9));
    disabled->layer().setCornerRadius(8);
    disabled->setEnabled(false);
    auto system = place(UIButton::create(UIButton::ButtonType::system), {16, 126, 110, 36});
    system->setTitle("Подробнее", UIControl::State::normal);
    auto pressed = place(UIButton::create(UIButton::ButtonType::system), {134, 126, 110, 36});
    pressed->setTitle("Нажата", UIControl::State::normal);
    // Setting the flag holds the pressed look without a touch that would have to be kept down
    // during the screenshot.
    pressed->setHighlighted(true);
    auto systemOff = place(UIButton::create(UIButton::ButtonType::system), {252, 126, 122, 36});
    systemOff->setTitle("Выключена", UIControl::State::normal);
    systemOff->setImage(heart(), UIControl::State::normal);
    systemOff->setEnabled(false);
    auto withImage = place(UIButton::create(UIButton::ButtonType::system), {16, 170, 170, 40});
    withImage->setImage(heart(), UIControl::State::normal);
    // The leading space is the gap between the image and the title.
    withImage->setTitle(" Избранное", UIControl::State::normal);
    withImage->setTintColor(accent);
    withImage->layer().setBorderWidth(1);
    withImage->layer().setBorderColor(accent);
    // Half of the 40-point height, which rounds the ends into semicircles.
    withImage->layer().setCornerRadius(20);
    auto inset = place(UIButton::create(), {202, 170, 172, 40});
    inset->setTitle("Отступы слева", UIControl::State::normal);
    inset->setTitleColor(ink, UIControl::State::normal);
    inset->titleLabel()->setFont(UIFont::systemFont(15));
    // Only the left inset is set. Centred content then sits in the span from 40 to 172, so its
    // middle moves from 86 to 106, half of the inset.
    inset->setContentEdgeInsets({0, 40, 0, 0});
    inset->setBackgroundColor(paleGray);

    caption("Переключатели, индикаторы, страницы", 226);
    place(UISwitch::create(), {16, 250, 51, 31});
    place(UISwitch::create(), {83, 250, 51, 31})->setOn(true);
    auto tinted = place(UISwitch::create(), {150, 250, 51, 31});
    tinted->setOn(true);
    tinted->setOnTintColor(accent);
    auto off = place(UISwitch::create(), {217, 250, 51, 31});
    off->setOn(true);
    off->setEnabled(false);
    auto spinner = place(UIActivityIndicatorView::create(), {290, 255, 20, 20});
    spinner->startAnimating();
    auto dark = place(UIView::create(), {318, 246, 56, 40});
    dark->setBackgroundColor(UIColor::darkGray());
    dark->layer().setCornerRadius(6);
    // Centred by hand in the 56 × 40 panel: (56 - 37) / 2 = 9.5 and (40 - 37) / 2 = 1.5. The dark
    // panel is there because a white spinner would vanish on the white window.
    auto large =
        place(UIActivityIndicatorView::create(UIActivityIndicatorView::Style::whiteLarge), {9.5, 1.5, 37, 37}, dark);
    large->startAnimating();
    auto pages = place(UIPageControl::create(), {16, 292, 170, 28});
    pages->setBackgroundColor(UIColor(0.55, 0.55, 0.6));
    pages->layer().setCornerRadius(14);
    // The count comes before the current page, so that page exists when it is chosen. Pages count
    // from zero: 2 is the third of five.
    pages->setNumberOfPages(5);
    pages->setCurrentPage(2);
    auto redPages = place(UIPageControl::create(), {202, 292, 172, 28});
    redPages->setNumberOfPages(4);
    redPages->setCurrentPage(0);
    redPages->setPageIndicatorTintColor(UIColor(0.8, 0.8, 0.8));
    redPages->setCurrentPageIndicatorTintColor(accent);

    caption("Картинки: заполнить, вписать, заполнить с обрезкой, по центру, шаблон", 336);
    // The 160 × 80 picture goes into 64 × 64 views. Filling squeezes it to a square, fitting gives
    // 64 × 32, aspect fill gives 128 × 64 with 32 points cut at each side, and centring shows the
    // middle at full size. The last two overflow, hence the clipping below.
    const UIViewContentMode modes[] = {UIViewContentMode::scaleToFill, UIViewContentMode::scaleAspectFit,
                                       UIViewContentMode::scaleAspectFill, UIViewContentMode::center};
    for (int i = 0; i < 4; ++i) {
        auto frame = place(UIImageView::create(picture()), {16.0 + i * 74, 360, 64, 64});
        frame->setContentMode(modes[i]);
        frame->setBackgroundColor(paleGray);
        frame->setClipsToBounds(true);
    }
    auto symbol = place(UIImageView::create(heart().withRenderingMode(UIImage::RenderingMode::alwaysTemplate)),
                        {318, 370, 48, 48});
    symbol->setTintColor(accent);

    caption("Карточки: скругление, тень, рамка, прозрачность", 440);
    // Left unclipped on purpose of the shadow: clipping to bounds would cut off what is drawn
    // outside the card.
    auto card = place(UIView::create(), {16, 466, 170, 110});
    card->setBackgroundColor(UIColor::white());
    card->layer().setCornerRadius(12);
    card->layer().setShadowColor(UIColor::black());
    card->layer().setShadowOpacity(0.2);
    card->layer().setShadowOffset({0, 4});
    card->layer().setShadowRadius(8);
    auto title = place(UILabel::create(), {12, 12, 146, 20}, card);
    title->setText("Карточка с тенью");
    title->setFont(UIFont::systemFont(15, UIFont::Weight::semibold));
    auto bordered = place(UIView::create(), {204, 466, 170, 110});
    bordered->setBackgroundColor(paleGray);
    bordered->layer().setCornerRadius(12);
    bordered->layer().setBorderWidth(2);
    bordered->layer().setBorderColor(accent);
    bordered->setClipsToBounds(true);
    // Sticks out of its 170 × 110 parent by 20 points at the left and, as 70 + 60 = 130, by 20 at
    // the bottom. The parent's clip must therefore follow its rounded corner.
    auto overflowing = place(UIView::create(), {-20, 70, 100, 60}, bordered);
    overflowing->setBackgroundColor(UIColor(0, 67.0 / 255, 145.0 / 255));
    auto faded = place(UIView::create(), {16, 596, 358, 60});
    faded->setBackgroundColor(accent);
    // The alpha applies to the view together with its label. Faded as one group over white, the
    // white letters stay at 255; faded one by one, their green channel would drop to about 199,
    // because the background would show through.
    faded->setAlpha(0.5);
    auto fadedLabel = place(UILabel::create(), {0, 0, 358, 60}, faded);
    fadedLabel->setText("Полупрозрачная группа");
    fadedLabel->setTextAlignment(NSTextAlignment::center);
    fadedLabel->setTextColor(UIColor::white());
    auto turned = place(UIView::create(), {40, 690, 80, 80});
    turned->setBackgroundColor(UIColor(39.0 / 255, 174.0 / 255, 96.0 / 255));
    // The angle is in radians, about 17 degrees. The transform follows the frame because in UIKit
    // a frame is not meaningful once a view is transformed.
    turned->setTransform(CGAffineTransform::rotation(0.3));
    auto hidden = place(UIView::create(), {200, 690, 80, 80});
    hidden->setBackgroundColor(UIColor::red());
    // This spot must stay blank in the picture; a red square here means that hiding was ignored.
    hidden->setHidden(true);

    EXPECT_SCREENSHOT(*window, "gallery-controls");
}

TEST_F(GalleryScreenshotTest, Text) {
    caption("Надписи", 50);
    const std::string sentence = "Щебень гранитный фракции 5–20 мм, доставка навалом";
    const NSTextAlignment alignments[] = {NSTextAlignment::left, NSTextAlignment::center, NSTextAlignment::right};
    for (int i = 0; i < 3; ++i) {
        auto label = place(UILabel::create(), {16, 72.0 + i * 24, 358, 22});
        label->setText("Цемент М500");
        label->setTextAlignment(alignments[i]);
        label->setBackgroundColor(paleGray);
    }
    // Keeps the default of a single line, so text wider than the label has to be cut.
    auto cut = place(UILabel::create(), {16, 150, 358, 22});
    cut->setText(sentence + " по всей области");
    auto twoLines = place(UILabel::create(), {16, 176, 200, 44});
    twoLines->setNumberOfLines(2);
    twoLines->setFont(UIFont::systemFont(15));
    twoLines->setText(sentence);
    NSParagraphStyle spaced;
    spaced.lineSpacing = 6;
    auto airy = place(UILabel::create(), {226, 176, 148, 90});
    airy->setNumberOfLines(0);
    airy->setAttributedText(NSAttributedString("Межстрочный интервал шесть пунктов",
                                               {.font = UIFont::systemFont(15), .paragraphStyle = spaced}));
    NSMutableAttributedString price("1 250 ₽  990 ₽", {.font = UIFont::systemFont(17), .foregroundColor = UIColor::gray()});
    // Ranges are start and length in characters, not bytes. "1 250 ₽" takes 0 to 6, two spaces
    // follow, and "990 ₽" starts at 9 with length 5. Editing the string means recounting both
    // ranges.
    price.addAttributes({.strikethroughStyle = NSUnderlineStyle::single, .strikethroughColor = accent}, {0, 7});
    price.addAttributes({.font = UIFont::systemFont(20, UIFont::Weight::bold), .foregroundColor = accent}, {9, 5});
    place(UILabel::create(), {16, 228, 200, 28})->setAttributedText(price);
    auto low = place(UILabel::create(), {16, 262, 200, 40});
    // Zero lifts the line limit, which leaves the 40-point height as the only bound on the text.
    low->setNumberOfLines(0);
    low->setBackgroundColor(paleGray);
    low->setText(sentence + ": надпись ниже своего текста");

    caption("Поля ввода", 316);
    auto empty = place(UITextField::create(), {16, 340, 358, 36});
    empty->setBorderStyle(UITextField::BorderStyle::roundedRect);
    empty->setPlaceholder("Поиск по каталогу");
    auto filledField = place(UITextField::create(), {16, 384, 175, 36});
    filledField->setBorderStyle(UITextField::BorderStyle::roundedRect);
    filledField->setText("Арматура А500С и проволока вязальная");
    auto secret = place(UITextField::create(), {199, 384, 175, 36});
    secret->setBorderStyle(UITextField::BorderStyle::line);
    secret->setSecureTextEntry(true);
    secret->setText("пароль12");
    auto selected = place(UITextField::create(), {16, 428, 175, 36});
    selected->setBorderStyle(UITextField::BorderStyle::bezel);
    selected->setText("Выделенный текст");
    auto view = place(UITextView::create(), {199, 428, 175, 90});
    view->setFont(UIFont::systemFont(14));
    view->setBackgroundColor(paleGray);
    NSMutableAttributedString withLink("Звоните по номеру 8 800 555-35-35 или пишите нам на сайте", {.font = UIFont::systemFont(14)});
    // The number starts after the 18 characters of "Звоните по номеру " and is 15 characters long,
    // spaces and hyphens included.
    withLink.addAttributes({.link = "tel:88005553535"}, {18, 15});
    view->setAttributedText(withLink);
    // In UIKit, links in a text view respond to taps only while it is not editable.
    view->setEditable(false);
    auto editing = place(UITextField::create(), {16, 472, 175, 36});
    editing->setBorderStyle(UITextField::BorderStyle::roundedRect);
    // Ties the button to editing, so it belongs in the second screenshot and not in the first,
    // where another field edits.
    editing->setClearButtonMode(UITextField::ViewMode::whileEditing);
    editing->setText("Доска обрезная 50×150×6000");

    // Only one field edits at a time: the selection is shown on the one that edits last.
    selected->becomeFirstResponder();
    // Set after editing begins, so that starting to edit cannot replace it. Ten characters cover
    // the first word, "Выделенный".
    selected->setSelectedTextRange(NSRange{0, 10});
    EXPECT_SCREENSHOT(*window, "gallery-text-selection");

    // The keyboard comes up under the editing field; its caret follows the end of the text.
    editing->becomeFirstResponder();
    // Fatal, so that no picture is taken of a screen that lacks its keyboard.
    ASSERT_TRUE(Keyboard::shared().isVisible());
    EXPECT_SCREENSHOT(*window, "gallery-text");
}

// Inherits the whole fixture and only gives the bars a suite name of their own.
class BarsScreenshotTest : public GalleryScreenshotTest {};

TEST_F(BarsScreenshotTest, NavigationTabsToolbarPickerAndScrolling) {
    auto catalogue = UIViewController::create();
    catalogue->setTitle("Каталог");
    auto product = UIViewController::create();
    product->navigationItem().title = "Щебень гранитный фракции 5–20";
    product->navigationItem().rightBarButtonItems = {UIBarButtonItem::create(UIBarButtonItem::SystemItem::done)};
    auto stack = UINavigationController::withRoot(catalogue);
    // Pushed without animation, so the screenshot shows the finished transition. The product is on
    // top, with the catalogue beneath it for the back button.
    stack->pushViewController(product, false);
    stack->setTabBarItem(UITabBarItem("Каталог", heart(), std::nullopt));
    auto cart = UIViewController::create();
    cart->setTabBarItem(UITabBarItem("Корзина", heart(), std::nullopt));
    cart->tabBarItem().badgeValue = "3";
    auto profile = UIViewController::create();
    profile->setTabBarItem(UITabBarItem("Профиль", heart(), std::nullopt));
    auto tabs = UITabBarController::create();
    tabs->setViewControllers({stack, cart, profile}, false);
    tabs->view()->setTintColor(accent);
    window->setRootViewController(tabs);

    const auto content = product->view();
    content->setBackgroundColor(UIColor::white());
    // The empty rectangle is only a starting value; place() gives the toolbar its real frame. The
    // flexible space between the two buttons pushes them to opposite ends.
    auto toolbar = place(UIToolbar::create(CGRect{}), {0, 60, 390, 44}, content);
    toolbar->setItems({UIBarButtonItem::create("Сбросить", UIBarButtonItem::Style::plain),
                       UIBarButtonItem::create(UIBarButtonItem::SystemItem::flexibleSpace),
                       UIBarButtonItem::create("Применить", UIBarButtonItem::Style::done)});
    auto picker = place(UIPickerView::create(), {0, 110, 390, 216}, content);
    picker->setTitles({"Москва", "Санкт-Петербург", "Казань", "Екатеринбург", "Новосибирск", "Самара", "Омск"});
    // Rows count from zero, so this is "Казань", with rows on both sides of it to show. The titles
    // must be set first for the row to exist.
    picker->selectRow(2);

    auto list = place(UIScrollView::create(), {16, 340, 175, 400}, content);
    list->setBackgroundColor(paleGray);
    // Thirty rows of 40 points fill exactly these 1200.
    list->setContentSize({175, 1200});
    for (int row = 0; row < 30; ++row) {
        auto line = place(UILabel::create(), {12, 8.0 + row * 40, 150, 24}, list);
        line->setText("Строка " + std::to_string(row + 1));
    }
    list->beginDragging();
    // The drag is never ended, so the picture catches the list while it is held. At offset 300 the
    // visible part runs from 300 to 700: "Строка 8", at 288 to 312, is cut by the top edge, and
    // "Строка 9" is the first whole row.
    list->dragTo({0, 300});

    auto pulled = place(UIScrollView::create(), {199, 340, 175, 400}, content);
    pulled->setBackgroundColor(paleGray);
    // As tall as the view, so there is nothing to scroll and the offset of -60 below is all
    // overscroll, which uncovers the refresh control. This drag is left open too, so the content
    // does not spring back.
    pulled->setContentSize({175, 400});
    pulled->setRefreshControl(UIRefreshControl::create());
    place(UILabel::create(), {12, 8, 150, 24}, pulled)->setText("Потяните вниз");
    pulled->beginDragging();
    pulled->dragTo({0, -60});

    EXPECT_SCREENSHOT(*window, "gallery-bars");
    // The same scene at three pixels to a point, 1170 × 2532, where thin lines and rounded edges
    // fall on different pixels.
    EXPECT_SCREENSHOT(*window, "gallery-bars@3x", 3);
}

}  // namespace
