/*
 * Measures constraint layout on one sample screen in two situations: the first pass over newly
 * built views, and a further pass after a single constant has changed. makeScreen() builds the
 * tree and hands back the header's top constraint, which the second benchmark moves before each
 * pass. Everything below the header hangs from it, so that one change shifts the whole list.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/testing/LayoutTestViews.h"

namespace {

using namespace uikit;
using uikit::testing::SizedView;

// `headerTop` is kept beside the root so that a benchmark can change its offset without building
// the screen again.
struct Screen {
    std::shared_ptr<UIView> root;
    Constraint headerTop;
};

// A list-like screen of 203 views: a header pinned to the top with a title and a button, and below it a
// vertical stack of 33 rows, each a horizontal stack of an icon, two lines of text and a badge.
Screen makeScreen() {
    Screen screen{UIView::create(CGRect{0, 0, 375, 812}), {}};
    const auto& root = screen.root;
    // The header's top follows the safe area, so it starts at 44; with its height of 60 and the
    // gap of 12, the list starts at 116.
    root->setSafeAreaInsets({44, 0, 34, 0});
    const auto header = UIView::create();
    root->addSubview(header);
    header->makeConstraints([&](ConstraintMaker& make) {
        screen.headerTop = make.top().equalTo(root->safeAreaLayoutGuide()).constraint();
        make.left().right().equalToSuperview();
        make.height().equalTo(60);
    });
    const auto title = SizedView::create(CGSize{120, 24});
    const auto button = SizedView::create(CGSize{44, 44});
    header->addSubview(title);
    header->addSubview(button);
    title->makeConstraints([](ConstraintMaker& make) {
        make.left().equalToSuperview().offset(20);
        make.centerY().equalToSuperview();
    });
    button->makeConstraints([&](ConstraintMaker& make) {
        make.right().equalToSuperview().inset(8);
        make.centerY().equalTo(title);
        make.left().greaterThanOrEqualTo(title->rightAnchor()).offset(8);
    });

    const auto list = UIStackView::create();
    list->setAxis(UILayoutAxis::vertical);
    list->setSpacing(4);
    root->addSubview(list);
    // No bottom or height is given, so the list's height has to come from its rows.
    list->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(header->bottomAnchor()).offset(12);
        make.left().right().equalToSuperview().inset(16);
    });
    for (int i = 0; i < 33; ++i) {
        const auto row = UIStackView::create();
        row->setSpacing(12);
        row->setAlignment(UIStackView::Alignment::center);
        const auto texts = UIStackView::create();
        texts->setAxis(UILayoutAxis::vertical);
        texts->addArrangedSubview(SizedView::create(CGSize{180, 20}));
        texts->addArrangedSubview(SizedView::create(CGSize{90, 16}));
        row->addArrangedSubview(SizedView::create(CGSize{24, 24}));
        row->addArrangedSubview(texts);
        row->addArrangedSubview(SizedView::create(CGSize{30, 18}));
        list->addArrangedSubview(row);
    }
    return screen;
}

void BM_FirstLayout(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = makeScreen();
        state.ResumeTiming();
        screen.root->layoutIfNeeded();
        // The list was added to the root last, so back() is the view whose frame depends on the
        // header's position.
        benchmark::DoNotOptimize(screen.root->subviews().back()->frame());
        state.PauseTiming();
        // Frees the old tree while the clock is stopped, so that tearing down its views isn't
        // counted as layout.
        screen = {};
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstLayout)->Unit(benchmark::kMicrosecond);

void BM_RelayoutAfterOneConstantChange(benchmark::State& state) {
    auto screen = makeScreen();
    screen.root->layoutIfNeeded();
    double offset = 0;
    for (auto _ : state) {
        // Alternates between -30 and 0, starting with -30, so every pass has a real change to
        // solve: the header's top goes from 44 to 14 and back.
        offset = offset == 0 ? -30 : 0;
        screen.headerTop.updateOffset(offset);
        screen.root->layoutIfNeeded();
        benchmark::DoNotOptimize(screen.root->subviews().back()->frame());
    }
}
BENCHMARK(BM_RelayoutAfterOneConstantChange)->Unit(benchmark::kMicrosecond);

}  // namespace
