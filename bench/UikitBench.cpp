#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/lists/SectionedAnimatedDataSource.h"
#include "platform/uikit/lists/UITableView.h"

namespace {

using namespace uikit;

struct Row {
    std::string id;
    std::string content;
    std::string identity() const { return id; }
    bool operator==(const Row&) const = default;
};

struct Section {
    std::string identity;
    std::vector<Row> items;
};

using DataSource = TableViewSectionedAnimatedDataSource<Section>;

std::vector<Section> rows(int count) {
    Section section{"products", {}};
    for (int i = 0; i < count; ++i) section.items.push_back({"product-" + std::to_string(i), "price 100"});
    return {section};
}

// 1% of the rows changed: a third deleted, a third inserted, a third with new content.
std::vector<Section> changed(std::vector<Section> sections) {
    auto& items = sections.front().items;
    const int step = 300;
    for (int i = int(items.size()) - 1; i >= 0; i -= step) items.erase(items.begin() + i);
    for (int i = 100; i < int(items.size()); i += step) items.insert(items.begin() + i, {"new-" + std::to_string(i), "price 1"});
    for (int i = 200; i < int(items.size()); i += step) items[i].content = "price 200";
    return sections;
}

// One new list applied to a table: the difference, then the batch update.
void ApplyListDifference(benchmark::State& state) {
    const auto before = rows(int(state.range(0)));
    const auto after = changed(before);
    auto table = UITableView::create(CGRect{0, 0, 375, 640});
    table->setRowHeight(44);
    table->registerCell<UITableViewCell>("row");
    auto dataSource = std::make_shared<DataSource>(
        AnimationConfiguration{RowAnimation::fade, RowAnimation::fade, RowAnimation::fade},
        [](DataSource&, UITableView& view, IndexPath path, const Row&) { return view.dequeueReusableCell("row", path); });
    table->setDataSource(dataSource);
    dataSource->setSections(*table, before);
    table->layoutIfNeeded();
    bool flip = false;
    for (auto _ : state) {
        // The new list arrives as a value of its own; making it is not part of applying it.
        state.PauseTiming();
        auto next = flip ? before : after;
        state.ResumeTiming();
        dataSource->setSections(*table, std::move(next));
        flip = !flip;
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ApplyListDifference)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
