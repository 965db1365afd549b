/*
 * Measures the throughput of a run loop that is filled with a million tiny tasks and then drained
 * on the same thread, one full batch per iteration.
 */
#include <benchmark/benchmark.h>

#include "platform/core/RunLoop.h"

namespace {

void BM_PostAndRunOneMillionTasks(benchmark::State& state) {
    platform::RunLoop loop;
    constexpr int taskCount = 1'000'000;
    long counter = 0;
    for (auto _ : state) {
        for (int i = 0; i < taskCount; ++i) loop.post([&counter] { ++counter; });
        loop.runUntilIdle();
    }
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * taskCount);
}
BENCHMARK(BM_PostAndRunOneMillionTasks)->Unit(benchmark::kMillisecond);

}  // namespace
