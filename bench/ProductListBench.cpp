/*
 * Measures the app's product list from the arrival of a page to painted pixels, with the network
 * replaced by a fake and the products handed straight to the list's data source. One shared screen
 * holds the app's container, window and navigation; each benchmark opens a new list on it, then
 * delivers 100 products. Separate benchmarks time layout without painting, painting alone, and a
 * scroll by one page, so a slow first page can be traced to its part.
 */
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QPainter>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Domain/Services/Paging/ProductPaginationDataSource.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/ProductsListConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/ProductsListView.h"
#include "App/Shell/DI/DependencyProvider.h"
#include "App/TestSupport/DrawingWithAppFonts.h"
#include "App/TestSupport/FakeNetwork.h"
#include "App/TestSupport/TestDevice.h"
#include "platform/render/WindowRenderer.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/views/CATransaction.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/views/UIWindow.h"
#include "server/store/RussianTexts.h"

namespace {

using namespace uikit;

constexpr qreal scale = 3;

std::vector<corvel::ProductShort> hundredProducts() {
    std::vector<corvel::ProductShort> products;
    for (int i = 0; i < 100; ++i) {
        // Titles, prices and badges vary so the tiles aren't all alike. Every seventh product has
        // a promotion (15 in all) and every fifth a label (20); products 0, 35 and 70 have both.
        corvel::ProductShort product{
            .id = "p" + std::to_string(i),
            .title = "Смесь штукатурная гипсовая для ручного нанесения, мешок " + std::to_string(5 + i % 30) + " кг",
            .image = std::nullopt,
            .price = 45990 + i * 137,
            .measureUnit = corvel::MeasureUnit{.id = "pcs", .pluralTitle = std::nullopt, .shortTitle = "шт",
                                               .count = corvel::Decimal(1)},
            .promotion = std::nullopt,
            .promotional = i % 7 == 0,
            .label = std::nullopt};
        if (i % 7 == 0) product.promotion = corvel::ProductPromotion{.oldPrice = 52000, .endDate = 1767268800};
        if (i % 5 == 0) product.label = corvel::LabelModel{.title = "Хит", .color = "#E91E42"};
        products.push_back(std::move(product));
    }
    return products;
}

// The app's container on a test device, a phone-sized window with the app's fonts and texts, and a product list
// pushed on it whose loader is handed its pages directly.
struct ListScreen {
    // Members are built in this order, so the test device exists before the window and
    // controllers, and is destroyed after them.
    TestDevice device;
    std::shared_ptr<UIWindow> window = UIWindow::create(CGRect{0, 0, 390, 844});
    std::shared_ptr<UINavigationController> navigation = UINavigationController::create();
    ConfiguredModule<ProductsListViewController, ProductsListModuleProtocol> module;
    QImage image{int(390 * scale), int(844 * scale), QImage::Format_ARGB32_Premultiplied};

    ListScreen() {
        startDrawingWithAppFonts();
        device.fillAppContainer();
        const auto network = FakeNetwork::create();
        // The lambda keeps its own copy of `network`, so every resolve gives the same fake for as
        // long as it's registered.
        DependencyProvider::shared().container().add<halden::NetworkRequestable>([network](di::Resolver&) { return network; });
        std::map<std::string, std::string> texts;
        for (const auto& [key, text] : loopback::russianTexts()) texts.emplace(key, text);
        LocalizationService::shared()->replaceStrings(texts);
        UIScreen::main().setBounds({0, 0, 390, 844});
        // Requests to display are ignored, because paint() decides when the window is drawn.
        window->setDisplayHandler([] {});
        navigation->setNavigationBarHidden(true, false);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }
    void open() {
        // Makes a new module each time, so a list never starts with the tiles of an earlier
        // benchmark.
        module = ProductsListConfigurator::configure();
        navigation->setViewControllers({module.controller}, false);
        // Finishes the pending work of showing the empty list here, so it doesn't fall into the
        // time measured after the products arrive.
        CATransaction::flush();
    }
    // The cast is unchecked: it relies on the configurator giving a ProductsListViewModel as the
    // module.
    const ProductsListViewModel& viewModel() const { return static_cast<const ProductsListViewModel&>(*module.module); }
    // Puts the page into the binding that the list observes, with no request, decoding or paging
    // in between.
    void arrive(const std::vector<corvel::ProductShort>& page) { viewModel().dp.productDataSource->bindings.items.accept(page); }
    void paint() {
        // Pending changes and layout have to be applied first, or the window would be painted in
        // its old state.
        CATransaction::flush();
        // Clears the recorded damage without using it, since the whole bounds are painted below
        // even when nothing has changed.
        window->takeDamage();
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        render::paintWindow(*window, painter, window->bounds());
    }
};

// The container, texts and fonts are set up once, on first use, and shared; callers must call
// open() for a fresh list.
ListScreen& screen() {
    static ListScreen shared;
    return shared;
}

// From the first page's arrival to the pixels: 100 tiles built, every tile measured by the layout, the visible
// ones configured, and the window painted.
void BM_ProductListFirstPageOf100Tiles(benchmark::State& state) {
    auto& list = screen();
    const auto products = hundredProducts();
    for (auto _ : state) {
        state.PauseTiming();
        list.open();
        state.ResumeTiming();
        list.arrive(products);
        list.paint();
    }
}
BENCHMARK(BM_ProductListFirstPageOf100Tiles)->Unit(benchmark::kMillisecond);

// The parts of the first page: the tiles built and laid out without painting, then painting alone.
void BM_ProductListFirstPageLayoutOnly(benchmark::State& state) {
    auto& list = screen();
    const auto products = hundredProducts();
    for (auto _ : state) {
        state.PauseTiming();
        list.open();
        state.ResumeTiming();
        list.arrive(products);
        // Applies the new tiles and their layout, as paint() would do first, but stops before any
        // drawing.
        CATransaction::flush();
    }
}
BENCHMARK(BM_ProductListFirstPageLayoutOnly)->Unit(benchmark::kMillisecond);

void BM_ProductListPaintOnly(benchmark::State& state) {
    auto& list = screen();
    list.open();
    list.arrive(hundredProducts());
    // The first paint is left out of the timing, so the loop repeats a paint of tiles that are
    // already configured.
    list.paint();
    for (auto _ : state) list.paint();
}
BENCHMARK(BM_ProductListPaintOnly)->Unit(benchmark::kMillisecond);

// One screen further down a list of 100 tiles: the cells that come into view configured, the layout pass, the
// window painted.
void BM_ProductListScrollOnePage(benchmark::State& state) {
    auto& list = screen();
    list.open();
    list.arrive(hundredProducts());
    list.paint();
    // This reference belongs to the list opened above, so open() mustn't be called again while the
    // loop uses it.
    const auto& grid = list.module.controller->customView()->cvGoodsItems();
    const CGPoint top = grid->contentOffset();
    for (auto _ : state) {
        state.PauseTiming();
        grid->setContentOffset(top, false);
        // Painting at the top settles the grid there off the clock. Without it both offset changes
        // would reach one flush together, and the scroll would no longer start from the top's
        // cells.
        list.paint();
        state.ResumeTiming();
        // Moves by exactly the grid's height, so the rows that filled the view give way to the
        // next screenful.
        grid->setContentOffset({top.x, top.y + grid->frame().height()}, false);
        list.paint();
    }
}
BENCHMARK(BM_ProductListScrollOnePage)->Unit(benchmark::kMillisecond);

}  // namespace
