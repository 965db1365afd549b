#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <QColor>
#include <QImage>
#include <QPainter>

#include "platform/core/TemporaryDirectory.h"
#include "platform/render/Backend.h"
#include "platform/render/QPainterContext.h"
#include "platform/uikit/views/UIImage.h"

// A 24-point icon on a screen of scale 3: the icon set's cart as a vector image, and the same icon as a bitmap
// of 72 × 72 pixels, each drawn through the drawing context as image views draw them.
namespace {

using namespace uikit;

constexpr qreal iconScale = 3;
const CGRect iconRect{10, 10, 24, 24};

// The icon set's cart at 24 points, in a file named `name`.svg.
void writeCart(const std::filesystem::path& folder, const std::string& name) {
    std::ifstream in(std::string(VEDRA_ICON_SET_DIR) + "/cart3.svg");
    std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::string attribute : {"width=\"16\"", "height=\"16\""})
        svg.replace(svg.find(attribute), attribute.size(), attribute.substr(0, attribute.find('=')) + "=\"24\"");
    std::ofstream(folder / (name + ".svg")) << svg;
}

struct Icons {
    platform::TemporaryDirectory folder;
    UIImage vector{CGSize{}};
    UIImage bitmap{CGSize{}};
    Icons() {
        writeCart(folder.path(), "cart");
        QImage pixels(72, 72, QImage::Format_ARGB32_Premultiplied);
        pixels.fill(Qt::transparent);
        {
            QPainter painter(&pixels);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(QColor(0, 67, 145));
            painter.drawEllipse(6, 6, 60, 60);
        }
        pixels.save(QString::fromStdString((folder.path() / "dot@3x.png").string()));
        UIImage::setAssetFolder(folder.path());
        vector = *UIImage::named("cart");
        bitmap = *UIImage::named("dot");
        // The process's first vector drawing sets up Qt's SVG reader and fonts once; drawn here, so that a first
        // draw measures what showing a new icon costs.
        QImage canvas(72, 72, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&canvas);
        render::QPainterContext(painter, render::Backend::start().textMeasurer()).drawImage(vector, iconRect, std::nullopt);
    }
};

Icons& icons() {
    static Icons instance;
    return instance;
}

// Draws the image that `image` gives, once per iteration, on a canvas of scale 3.
template <class Each>
void drawRepeatedly(benchmark::State& state, Each image) {
    const auto& fonts = render::Backend::start().textMeasurer();
    QImage canvas(int(44 * iconScale), int(44 * iconScale), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.scale(iconScale, iconScale);
    render::QPainterContext context(painter, fonts);
    for (auto _ : state) context.drawImage(image(state), iconRect, std::nullopt);
}

// The first time an icon is shown: its file read and parsed, then drawn at the screen's pixels.
void BM_VectorIconFirstDraw(benchmark::State& state) {
    // Across repetitions too: a name shown before is drawn from the cache.
    static int shown = 0;
    drawRepeatedly(state, [&](benchmark::State& s) {
        s.PauseTiming();
        const std::string name = "cart-" + std::to_string(shown++);
        writeCart(icons().folder.path(), name);
        UIImage::setAssetFolder(icons().folder.path());
        const UIImage image = *UIImage::named(name);
        s.ResumeTiming();
        return image;
    });
}
// As many new icons as the app has pictures: each stays drawn for the life of the process, so thousands would
// measure the heap's growth rather than a first draw.
BENCHMARK(BM_VectorIconFirstDraw)->Iterations(61)->Unit(benchmark::kMicrosecond);

// Every later time: the drawing made the first time, placed on the canvas.
void BM_VectorIconCachedDraw(benchmark::State& state) {
    const UIImage image = icons().vector;
    drawRepeatedly(state, [&](benchmark::State&) -> const UIImage& { return image; });
}
BENCHMARK(BM_VectorIconCachedDraw)->Unit(benchmark::kMicrosecond);

// What the cached draw is measured against: a bitmap of the same pixels.
void BM_BitmapIconDraw(benchmark::State& state) {
    const UIImage image = icons().bitmap;
    drawRepeatedly(state, [&](benchmark::State&) -> const UIImage& { return image; });
}
BENCHMARK(BM_BitmapIconDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
