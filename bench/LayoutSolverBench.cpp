/*
 * Measures the constraint solver by itself, without views, on a chain in which each position
 * depends on the one before. One benchmark builds and solves the whole system from nothing; the
 * other keeps a solved system and only moves its last edge.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/uikit/layout/solver/Solver.h"

namespace {

using uikit::layout::Constraint;
using uikit::layout::Relation;
using uikit::layout::Solver;
using uikit::layout::Variable;

// A row of views, each 8 after the one before it, wanting a width of 40 and needing at least 10.
struct Chain {
    // The first view spans 0 to 40 and the second 48 to 88, so view n ends at 48n - 8 when each
    // has its wanted width.
    explicit Chain(int views) {
        for (int i = 0; i < views; ++i) {
            Variable left;
            Variable width;
            Variable right;
            if (i == 0) {
                constraints.emplace_back(left, Relation::equal, 0);
            } else {
                constraints.emplace_back(left, Relation::equal, rights.back() + 8);
            }
            constraints.emplace_back(right, Relation::equal, left + width);
            constraints.emplace_back(width, Relation::equal, 40, 750);
            constraints.emplace_back(width, Relation::greaterOrEqual, 10);
            rights.push_back(right);
        }
    }

    std::vector<Variable> rights;
    std::vector<Constraint> constraints;
};

void BM_AddAndSolveAChainOf250Views(benchmark::State& state) {
    Chain chain(250);
    for (auto _ : state) {
        Solver solver;
        for (const Constraint& constraint : chain.constraints) solver.addConstraint(constraint);
        solver.updateVariables();
    }
    benchmark::DoNotOptimize(chain.rights.back().value());
    // Each view adds four constraints, so an iteration counts 1000 items.
    state.SetItemsProcessed(state.iterations() * std::int64_t(chain.constraints.size()));
}
BENCHMARK(BM_AddAndSolveAChainOf250Views)->Unit(benchmark::kMicrosecond);

// Dragging the last view's right edge back and forth: growing moves one view, shrinking squeezes several.
void BM_SuggestAndUpdateOnTheChain(benchmark::State& state) {
    Chain chain(250);
    Solver solver;
    for (const Constraint& constraint : chain.constraints) solver.addConstraint(constraint);
    solver.updateVariables();
    const Variable& lastRight = chain.rights.back();
    // Strength 999 outranks the 750 behind the wanted widths, so the widths give way to the
    // suggested edge.
    solver.addEditVariable(lastRight, 999);
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        // Unforced, the chain ends at 11992. 12100 therefore stretches it by 108, and 11900 takes
        // away 92; a view can give up only 30, so at least four must shrink.
        solver.suggestValue(lastRight, wide ? 12100 : 11900);
        solver.updateVariables();
    }
    benchmark::DoNotOptimize(lastRight.value());
}
BENCHMARK(BM_SuggestAndUpdateOnTheChain)->Unit(benchmark::kMicrosecond);

}  // namespace
