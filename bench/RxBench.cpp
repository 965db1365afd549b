#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <optional>
#include <tuple>
#include <utility>

#include "platform/rx/Rx.h"

// Counts heap allocations, so that each benchmark can show that emitting does not allocate. The replaced
// operators pair malloc with free, which GCC cannot see through once they are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void reportAllocations(benchmark::State& state, long before) {
    state.counters["allocs/emission"] = benchmark::Counter(static_cast<double>(allocations.load() - before) /
                                                           static_cast<double>(state.iterations()));
}

void BM_ValueRelayAccept(benchmark::State& state) {
    rx::BehaviorRelay<int> relay(0);
    rx::DisposeBag bag;
    long sum = 0;
    for (int i = 0; i < state.range(0); ++i) relay.asObservable().subscribe([&sum](int v) { sum += v; }).disposed(bag);
    int value = 0;
    const long before = allocations.load();
    for (auto _ : state) relay.accept(++value);
    reportAllocations(state, before);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_ValueRelayAccept)->Arg(1)->Arg(10)->Arg(100);

void BM_MapFilterCombineLatest(benchmark::State& state) {
    rx::BehaviorRelay<int> first(0);
    rx::BehaviorRelay<int> second(1);
    rx::DisposeBag bag;
    long sum = 0;
    rx::combineLatest(first.asObservable().map([](int v) { return v * 2; }).filter([](int v) { return v % 4 == 0; }),
                      second.asObservable())
        .subscribe([&sum](const std::tuple<int, int>& pair) { sum += std::get<0>(pair) + std::get<1>(pair); })
        .disposed(bag);
    int value = 0;
    const long before = allocations.load();
    for (auto _ : state) first.accept(++value);
    reportAllocations(state, before);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_MapFilterCombineLatest);

// A screen's requests into its one long-lived bag: subscribe, answer, and the finished subscription leaves the bag,
// which holds only the requests still running (`held`, here the one that never answers).
void BM_RequestThroughALongLivedBag(benchmark::State& state) {
    std::optional<rx::SingleObserver<int>> waiting;
    const auto request = rx::Single<int>::create([&waiting](rx::SingleObserver<int> observer) {
        waiting.emplace(std::move(observer));
        return rx::Disposable();
    });
    rx::DisposeBag bag;
    rx::Single<int>::never().subscribe([](int) {}).disposed(bag);
    long sum = 0;
    const long before = allocations.load();
    for (auto _ : state) {
        request.subscribe([&sum](int v) { sum += v; }).disposed(bag);
        waiting->onSuccess(1);
    }
    state.counters["allocs/request"] = benchmark::Counter(static_cast<double>(allocations.load() - before) /
                                                          static_cast<double>(state.iterations()));
    state.counters["held"] = static_cast<double>(bag.size());
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_RequestThroughALongLivedBag);

}  // namespace
