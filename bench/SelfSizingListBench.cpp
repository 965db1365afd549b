/*
 * Times the self-sizing layout of a 500-item collection view and table, first from scratch and
 * then after one item changes its length and is reloaded. The data sources give each dequeued cell
 * its length, and the benchmarks force the layout and read the content size inside the timed part.
 * The cells count their measurements in static counters, which are reset before each pass, so the
 * reported figure belongs to the last pass and is not a sum.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/lists/UICollectionViewFlowLayout.h"
#include "platform/uikit/lists/UITableView.h"
#include "platform/uikit/testing/LayoutTestViews.h"

namespace {

using namespace uikit;

constexpr int itemCount = 500;

using ChipCell = uikit::testing::WrappingTextCell<UICollectionViewCell>;
using RowCell = uikit::testing::WrappingTextCell<UITableViewCell>;

// Spreads the lengths without randomness, so runs are comparable. As 37 and 500 share no factor,
// the 500 items get each value from 40 to 539 once: item 3 gets 151, item 14 wraps round to 58.
std::vector<CGFloat> lengths() {
    std::vector<CGFloat> all;
    for (int i = 0; i < itemCount; ++i) all.push_back(40 + (i * 37) % 500);
    return all;
}

class Chips : public UICollectionViewDataSource {
public:
    // The leading :: is needed, because inside the class the plain name means this member.
    std::vector<CGFloat> lengths = ::lengths();
    int numberOfItems(UICollectionView&, int) override { return int(lengths.size()); }
    std::shared_ptr<UICollectionViewCell> cellForItem(UICollectionView& view, IndexPath path) override {
        // The cast is unchecked and relies on ChipCell being registered under "chip". The length
        // is set on every call, since a reused cell may still carry another item's.
        auto cell = std::static_pointer_cast<ChipCell>(view.dequeueReusableCell("chip", path));
        cell->setLength(lengths[std::size_t(path.row)]);
        return cell;
    }
};

class Rows : public UITableViewDataSource {
public:
    std::vector<CGFloat> lengths = ::lengths();
    int numberOfRows(UITableView&, int) override { return int(lengths.size()); }
    std::shared_ptr<UITableViewCell> cellForRow(UITableView& table, IndexPath path) override {
        auto cell = std::static_pointer_cast<RowCell>(table.dequeueReusableCell("row", path));
        cell->setLength(lengths[std::size_t(path.row)]);
        return cell;
    }
};

struct Collection {
    std::shared_ptr<Chips> chips = std::make_shared<Chips>();
    std::shared_ptr<UICollectionViewFlowLayout> layout = UICollectionViewFlowLayout::create();
    // Declared after the layout because the constructor builds the view from it, and members are
    // initialised in declaration order.
    std::shared_ptr<UICollectionView> view;

    Collection() : view(UICollectionView::create(CGRect{0, 0, 375, 812}, layout)) {
        layout->estimatedItemSize = UICollectionViewFlowLayout::automaticSize;
        layout->sectionInset = {10, 16, 10, 16};
        view->setCollectionViewLayout(layout);
        view->registerCell<ChipCell>("chip");
        view->setDataSource(chips);
    }
};

struct Table {
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    std::shared_ptr<UITableView> view = UITableView::create(CGRect{0, 0, 375, 812});

    Table() {
        view->registerCell<RowCell>("row");
        view->setDataSource(rows);
    }
};

// Works for any list type with a `view` member. Building and destroying the list happen while the
// clock is paused.
template <typename List>
void firstLayout(benchmark::State& state) {
    int measured = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto list = std::make_unique<List>();
        // Each list uses just one of the two cell types, so clearing both counters and adding them
        // up later serves either list.
        ChipCell::measured = RowCell::measured = 0;
        state.ResumeTiming();
        list->view->layoutIfNeeded();
        benchmark::DoNotOptimize(list->view->contentSize());
        state.PauseTiming();
        measured = ChipCell::measured + RowCell::measured;
        list.reset();
        state.ResumeTiming();
    }
    state.counters["measured"] = measured;
}

void BM_SelfSizingCollectionFirstLayout(benchmark::State& state) { firstLayout<Collection>(state); }
BENCHMARK(BM_SelfSizingCollectionFirstLayout)->Unit(benchmark::kMicrosecond);

void BM_SelfSizingTableFirstLayout(benchmark::State& state) { firstLayout<Table>(state); }
BENCHMARK(BM_SelfSizingTableFirstLayout)->Unit(benchmark::kMicrosecond);

// One chip's text grows or shrinks back and its item is reloaded.
void BM_SelfSizingCollectionAfterOneTextChange(benchmark::State& state) {
    Collection list;
    list.view->layoutIfNeeded();
    int measured = 0;
    for (auto _ : state) {
        // Item 3 starts at 151, so the passes set 60, 360, 60 and so on, and every reload meets a
        // real change.
        list.chips->lengths[3] = list.chips->lengths[3] == 60 ? 360 : 60;
        ChipCell::measured = 0;
        list.view->reloadItems({{0, 3}});
        list.view->layoutIfNeeded();
        benchmark::DoNotOptimize(list.view->contentSize());
        measured = ChipCell::measured;
    }
    state.counters["measured"] = measured;
}
BENCHMARK(BM_SelfSizingCollectionAfterOneTextChange)->Unit(benchmark::kMicrosecond);

void BM_SelfSizingTableAfterOneTextChange(benchmark::State& state) {
    Table list;
    list.view->layoutIfNeeded();
    int measured = 0;
    for (auto _ : state) {
        // Alternates between 60 and 1200, so no pass reloads an unchanged row.
        list.rows->lengths[3] = list.rows->lengths[3] == 60 ? 1200 : 60;
        RowCell::measured = 0;
        list.view->reloadRows({{0, 3}}, UITableView::RowAnimation::none);
        list.view->layoutIfNeeded();
        benchmark::DoNotOptimize(list.view->contentSize());
        measured = RowCell::measured;
    }
    state.counters["measured"] = measured;
}
BENCHMARK(BM_SelfSizingTableAfterOneTextChange)->Unit(benchmark::kMicrosecond);

}  // namespace
