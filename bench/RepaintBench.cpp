/*
 * Times how long one changed price label takes to reach the pixels of an offscreen image, once
 * painting only the damage and once painting the full window. Both benchmarks build the same
 * screen, change the same label, flush the pending transaction and paint through one shared
 * helper, so their difference is the cost of the extra painting. The flush has to come before the
 * damage is taken, because the commit is what produces it.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QPainter>

#include "platform/render/Backend.h"
#include "platform/render/WindowRenderer.h"
#include "platform/uikit/views/CATransaction.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/views/UIWindow.h"

namespace {

using namespace uikit;

// Pixels per point. Frames and damage stay in points, while the image is 1170 × 2532 pixels.
constexpr qreal scale = 3;

// A catalogue screen on a 390 × 844 window: 40 rounded, shadowed cards of a title, a price and two notes each.
struct CatalogueScreen {
    std::shared_ptr<UIWindow> window = UIWindow::create(CGRect{0, 0, 390, 844});
    std::vector<std::shared_ptr<UILabel>> prices;

    CatalogueScreen() {
        window->setBackgroundColor(UIColor::white());
        window->setDisplayHandler([] {});
        window->makeKeyAndVisible();
        for (int i = 0; i < 40; ++i) {
            // Two columns 191 points apart and rows 41 apart: card 17 sits at x 199, y 336, and
            // the last row ends at 824, still inside the window.
            auto card = UIView::create(CGRect{CGFloat(8 + (i % 2) * 191), CGFloat(8 + (i / 2) * 41), 183, 37});
            card->setBackgroundColor(UIColor(0.96, 0.96, 0.97));
            card->layer().setCornerRadius(8);
            card->layer().setShadowOpacity(0.2);
            card->layer().setShadowRadius(3);
            window->addSubview(card);
            const auto label = [&](CGRect frame, const std::string& text, CGFloat size) {
                auto view = UILabel::create(frame);
                view->setFont(UIFont::systemFont(size));
                view->setText(text);
                card->addSubview(view);
                return view;
            };
            label({6, 2, 120, 16}, "Щебень гранитный " + std::to_string(i), 13);
            prices.push_back(label({126, 2, 52, 16}, "1 250 ₽", 13));
            label({6, 19, 80, 14}, "в наличии", 10);
            label({90, 19, 88, 14}, "доставка завтра", 10);
        }
    }
};

void paint(UIWindow& window, QImage& image, const std::vector<CGRect>& damage) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    for (const CGRect& rect : damage) render::paintWindow(window, painter, rect);
}

// What one changed price costs from the change to the pixels: the commit (layout pass and damage), then
// painting only the damaged part.
void BM_RepaintAfterOneLabelChanges(benchmark::State& state) {
    render::Backend::start();
    CatalogueScreen screen;
    QImage image(int(390 * scale), int(844 * scale), QImage::Format_ARGB32_Premultiplied);
    CATransaction::flush();
    // Drops the damage left by building the screen and paints everything once, so the first timed
    // pass repaints one label over a finished picture.
    screen.window->takeDamage();
    paint(*screen.window, image, {screen.window->bounds()});
    int price = 1250;
    for (auto _ : state) {
        // The number stays between 1000 and 9999, starting at 2251, so each pass sets a new text
        // with the same count of digits.
        screen.prices[17]->setText(std::to_string(++price % 9000 + 1000) + " ₽");
        CATransaction::flush();
        paint(*screen.window, image, screen.window->takeDamage());
    }
}
BENCHMARK(BM_RepaintAfterOneLabelChanges)->Unit(benchmark::kMicrosecond);

// The same change with the whole screen painted again, for comparison.
void BM_RepaintTheWholeScreen(benchmark::State& state) {
    render::Backend::start();
    CatalogueScreen screen;
    QImage image(int(390 * scale), int(844 * scale), QImage::Format_ARGB32_Premultiplied);
    int price = 1250;
    for (auto _ : state) {
        screen.prices[17]->setText(std::to_string(++price % 9000 + 1000) + " ₽");
        CATransaction::flush();
        // The damage is taken but not used, so it cannot pile up from pass to pass.
        screen.window->takeDamage();
        paint(*screen.window, image, {screen.window->bounds()});
    }
}
BENCHMARK(BM_RepaintTheWholeScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
