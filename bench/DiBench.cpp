/*
 * Times two kinds of resolution from a dependency container: a service that is kept, and an object
 * rebuilt on each call with what it depends on. Each benchmark registers the same factories on a
 * container of its own, so neither finds instances made by the other.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/di/Container.h"

namespace {

struct Network {};
struct Gateway {
    std::shared_ptr<Network> network;
};
struct Storage {};
struct Loader {
    std::shared_ptr<Gateway> gateway;
    std::shared_ptr<Storage> storage;
    std::shared_ptr<Gateway> sameGateway;
};

// The shapes the app resolves most: a container-scoped service, and a screen's list loader built afresh on graph
// dependencies that in turn reach a container-scoped service.
void registerShapes(di::Container& container) {
    container.add<Network>([](di::Resolver&) { return std::make_shared<Network>(); }, di::Scope::container);
    container.add<Gateway>([](di::Resolver& r) { return std::make_shared<Gateway>(Gateway{r.resolve<Network>()}); });
    // The name is part of the registration, so the loader's factory has to ask for the same one.
    container.add<Storage>("secureStorage", [](di::Resolver&) { return std::make_shared<Storage>(); });
    container.add<Loader>(
        [](di::Resolver& r) {
            // The gateway is asked for twice within one build, so the timing includes a repeated
            // lookup.
            auto gateway = r.resolve<Gateway>();
            auto storage = r.resolve<Storage>("secureStorage");
            return std::make_shared<Loader>(Loader{gateway, storage, r.resolve<Gateway>()});
        },
        di::Scope::transient);
}

void BM_ResolveContainerScoped(benchmark::State& state) {
    di::Container container;
    registerShapes(container);
    // The first pass makes the network; later ones time finding it.
    for (auto _ : state) benchmark::DoNotOptimize(container.resolve<Network>());
}
BENCHMARK(BM_ResolveContainerScoped);

void BM_ResolveTransientWithGraphDependencies(benchmark::State& state) {
    di::Container container;
    registerShapes(container);
    for (auto _ : state) benchmark::DoNotOptimize(container.resolve<Loader>());
}
BENCHMARK(BM_ResolveTransientWithGraphDependencies);

}  // namespace
