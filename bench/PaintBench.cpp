/*
 * Paints the same screen of product cards in two ways, so that the cost of the view system can be
 * read as the difference from plain QPainter calls. One benchmark builds a view tree once and
 * paints it through the window renderer; the other repeats the drawing by hand from the same card
 * frames, titles and image files. Layout, image loading, tinting and the shadow's blur are
 * prepared before the timed loops where the code does them by hand. A change to the look of a card
 * must be made in both places, or the comparison no longer holds.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "platform/core/TemporaryDirectory.h"
#include "platform/render/Backend.h"
#include "platform/render/QtTextMeasurer.h"
#include "platform/render/ShadowBlur.h"
#include "platform/render/WindowRenderer.h"
#include "platform/uikit/views/UIImageView.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/views/UIWindow.h"

namespace {

using namespace uikit;

constexpr qreal scale = 3;
constexpr int columns = 2, rows = 10;
// Two columns fill the width exactly: 16 + 175 + 8 + 175 + 16 = 390. The tenth row runs from 800
// to 876, so the canvas, 844 high, cuts it off in both benchmarks.
constexpr CGFloat cardWidth = 175, cardHeight = 76, gap = 8, left = 16, top = 44;
const UIColor accent{233.0 / 255, 30.0 / 255, 66.0 / 255};

QColor qColor(const UIColor& c) {
    return QColor::fromRgbF(float(c.redComponent()), float(c.greenComponent()), float(c.blueComponent()),
                            float(c.alphaComponent()));
}

// A product photo and an icon, written once for the run.
struct Assets {
    // The folder must last as long as the images are used, because the bare benchmark reads the
    // files again by their paths.
    platform::TemporaryDirectory folder;
    UIImage photo{CGSize{}};
    UIImage icon{CGSize{}};
    Assets() {
        // 180 pixels at @3x are 60 points, the size at which cards show the photo, so it's drawn
        // pixel for pixel.
        QImage photoPixels(180, 180, QImage::Format_ARGB32);
        photoPixels.fill(QColor(0, 67, 145));
        // The unnamed painter ends with this statement, so the image is finished before it's
        // saved.
        QPainter(&photoPixels).fillRect(0, 90, 180, 90, QColor(242, 201, 76));
        photoPixels.save(QString::fromStdString((folder.path() / "photo@3x.png").string()));
        // 48 pixels at @3x are 16 points, while cards show the icon at 14, so drawing it includes
        // scaling down to 42 pixels.
        QImage iconPixels(48, 48, QImage::Format_ARGB32);
        iconPixels.fill(Qt::transparent);
        {
            QPainter painter(&iconPixels);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(Qt::black);
            painter.drawEllipse(4, 4, 40, 40);
        }
        iconPixels.save(QString::fromStdString((folder.path() / "icon@3x.png").string()));
        // The folder has to be set, and the files written, before named() looks the images up.
        UIImage::setAssetFolder(folder.path());
        photo = *UIImage::named("photo");
        // As a template the icon gives only its shape; its colour comes from the tint set on the
        // image view.
        icon = UIImage::named("icon")->withRenderingMode(UIImage::RenderingMode::alwaysTemplate);
    }
};

// Built on first use and kept until the process exits. Both benchmarks start the render backend
// before they get here.
Assets& assets() {
    static Assets instance;
    return instance;
}

CGRect cardFrame(int index) {
    // Cards fill row by row: index 3 is column 1, row 1, so its corner is at 16 + 183 = 199 across
    // and 44 + 84 = 128 down.
    const int column = index % columns, row = index / columns;
    return {left + column * (cardWidth + gap), top + row * (cardHeight + gap), cardWidth, cardHeight};
}

std::string title(int index) { return "Щебень гранитный " + std::to_string(index + 1); }

// Twenty cards of ten views each: the card (rounded, shadowed), a photo, a title, a subtitle, a price, a
// badge with its count, a tinted icon, a divider and a footnote.
std::shared_ptr<UIWindow> screen() {
    auto window = UIWindow::create(CGRect{0, 0, 390, 844});
    window->setBackgroundColor(UIColor(0.96, 0.96, 0.96));
    window->makeKeyAndVisible();
    // Frames are relative to the parent, so the positions inside a card are the same for all
    // twenty.
    const auto add = [](const std::shared_ptr<UIView>& parent, const std::shared_ptr<UIView>& view, CGRect frame) {
        view->setFrame(frame);
        parent->addSubview(view);
        return view;
    };
    const auto label = [](const std::string& text, CGFloat size, UIColor color) {
        auto view = UILabel::create();
        view->setText(text);
        view->setFont(UIFont::systemFont(size));
        view->setTextColor(color);
        return view;
    };
    for (int i = 0; i < columns * rows; ++i) {
        auto card = add(window, UIView::create(), cardFrame(i));
        card->setBackgroundColor(UIColor::white());
        card->layer().setCornerRadius(10);
        card->layer().setShadowOpacity(0.15);
        card->layer().setShadowOffset({0, 2});
        card->layer().setShadowRadius(4);
        add(card, UIImageView::create(assets().photo), {8, 8, 60, 60});
        add(card, label(title(i), 13, UIColor::black()), {76, 8, 92, 16});
        add(card, label("Фракция 5–20 мм", 11, UIColor::gray()), {76, 26, 92, 14});
        add(card, label("1 250 ₽", 15, accent), {76, 48, 60, 18});
        auto badge = add(card, UIView::create(), {146, 48, 22, 18});
        badge->setBackgroundColor(accent);
        // Half of the badge's height of 18, which rounds its ends into half circles.
        badge->layer().setCornerRadius(9);
        auto count = label("3", 11, UIColor::white());
        std::static_pointer_cast<UILabel>(count)->setTextAlignment(NSTextAlignment::center);
        add(badge, count, {0, 2, 22, 14});
        auto icon = add(card, UIImageView::create(assets().icon), {150, 26, 14, 14});
        icon->setTintColor(accent);
        add(card, UIView::create(), {76, 43, 92, 0.5})->setBackgroundColor(UIColor(0.9, 0.9, 0.9));
        add(card, label("в наличии", 9, UIColor::gray()), {76, 66, 60, 10});
    }
    // Lays the tree out now, so the timed loop starts from settled frames.
    window->layoutIfNeeded();
    return window;
}

QImage canvas() {
    // 1170 × 2532 pixels; painters scale by 3, so drawing code can stay in points.
    QImage image(int(390 * scale), int(844 * scale), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    return image;
}

// The screen through the views, as a frame is painted.
void BM_PaintScreenThroughViews(benchmark::State& state) {
    render::Backend::start();
    const auto window = screen();
    QImage image = canvas();
    for (auto _ : state) {
        QPainter painter(&image);
        painter.scale(scale, scale);
        render::paintWindow(*window, painter);
    }
}
BENCHMARK(BM_PaintScreenThroughViews)->Unit(benchmark::kMillisecond);

// The same pixels drawn with bare QPainter calls: what painting through the views is measured against. The
// shadow is blurred once, as any hand-written painter would keep it.
void BM_PaintScreenBareQPainter(benchmark::State& state) {
    const render::QtTextMeasurer& fonts = render::Backend::start().textMeasurer();
    QImage image = canvas();
    const QImage photo(QString::fromStdString(assets().photo.path().string()));
    QImage icon(QString::fromStdString(assets().icon.path().string()));
    {
        // Tints the icon once, ahead of the loop: the image starts as solid accent colour, and
        // DestinationIn keeps it only as far as the icon is opaque at each pixel.
        QImage tinted(icon.size(), QImage::Format_ARGB32_Premultiplied);
        tinted.fill(qColor(accent));
        QPainter painter(&tinted);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(0, 0, icon);
        // Ends painting before the image is assigned, since `tinted` shouldn't be shared while a
        // painter is active on it.
        painter.end();
        icon = tinted;
    }
    QPainterPath cardShape;
    // The shape is in device pixels, 525 × 228 with corners of 30, because the shadow is made at
    // the canvas's resolution.
    cardShape.addRoundedRect(QRectF(0, 0, cardWidth * scale, cardHeight * scale), 10 * scale, 10 * scale);
    // The mask carries only coverage and the colour is given separately. Alpha 38 of 255 is about
    // 0.149, matching the opacity of 0.15 set on the card views, and the radius of 4 points
    // becomes 12 pixels.
    const QImage shadow = render::shadowImage(
        [&] {
            QImage mask(int(cardWidth * scale), int(cardHeight * scale), QImage::Format_Alpha8);
            mask.fill(0);
            QPainter painter(&mask);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillPath(cardShape, Qt::black);
            return mask;
        }(),
        4 * scale, QColor(0, 0, 0, 38));
    // The blur spreads beyond the card, so the shadow image must be placed this many pixels
    // further up and left.
    const int margin = render::shadowMargin(4 * scale);
    const QFont title13 = fonts.qFont(UIFont::systemFont(13)), small11 = fonts.qFont(UIFont::systemFont(11)),
                price15 = fonts.qFont(UIFont::systemFont(15)), tiny9 = fonts.qFont(UIFont::systemFont(9));
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
        painter.scale(scale, scale);
        painter.fillRect(QRectF(0, 0, 390, 844), QColor::fromRgbF(0.96f, 0.96f, 0.96f));
        for (int i = 0; i < columns * rows; ++i) {
            const CGRect frame = cardFrame(i);
            painter.save();
            painter.translate(frame.minX(), frame.minY());
            painter.save();
            // The shadow is already in device pixels, so it's drawn without the scale and
            // translation, and its position is multiplied by hand. For the first card that is 48 -
            // margin across and (44 + 2) × 3 - margin = 138 - margin down, the 2 being the
            // shadow's offset. The inner restore() brings the card's coordinates back.
            painter.resetTransform();
            painter.drawImage(QPointF(frame.minX() * scale - margin, (frame.minY() + 2) * scale - margin), shadow);
            painter.restore();
            // Without this the rounded rectangle would also get an outline in the current pen;
            // text needs the pen set again afterwards.
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::white);
            painter.drawRoundedRect(QRectF(0, 0, cardWidth, cardHeight), 10, 10);
            painter.drawImage(QRectF(8, 8, 60, 60), photo);
            painter.setPen(Qt::black);
            painter.setFont(title13);
            painter.drawText(QRectF(76, 8, 92, 16), Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(title(i)));
            painter.setPen(Qt::gray);
            painter.setFont(small11);
            painter.drawText(QRectF(76, 26, 92, 14), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Фракция 5–20 мм"));
            painter.setPen(qColor(accent));
            painter.setFont(price15);
            painter.drawText(QRectF(76, 48, 60, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("1 250 ₽"));
            painter.setPen(Qt::NoPen);
            painter.setBrush(qColor(accent));
            painter.drawRoundedRect(QRectF(146, 48, 22, 18), 9, 9);
            painter.setPen(Qt::white);
            painter.setFont(small11);
            // The count sits 2 below the badge's top at 48, hence 50 here, where the views give
            // the position relative to the badge.
            painter.drawText(QRectF(146, 50, 22, 14), Qt::AlignCenter, QStringLiteral("3"));
            painter.drawImage(QRectF(150, 26, 14, 14), icon);
            painter.fillRect(QRectF(76, 43, 92, 0.5), QColor::fromRgbF(0.9f, 0.9f, 0.9f));
            painter.setPen(Qt::gray);
            painter.setFont(tiny9);
            painter.drawText(QRectF(76, 66, 60, 10), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("в наличии"));
            painter.restore();
        }
    }
}
BENCHMARK(BM_PaintScreenBareQPainter)->Unit(benchmark::kMillisecond);

}  // namespace
