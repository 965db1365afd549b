#pragma once

#include <cmath>
#include <vector>

#include "platform/uikit/layout/solver/Symbol.h"

namespace uikit::layout {

inline constexpr double nearZeroEpsilon = 1e-8;

inline bool isNearZero(double value) { return std::fabs(value) < nearZeroEpsilon; }

struct Cell {
    Symbol symbol;
    double coefficient;
};

// The symbols a row gained and lost in one change.
struct CellChanges {
    std::vector<Symbol> gained;
    std::vector<Symbol> lost;
};

// A constant plus a sum of symbols times coefficients, the cells kept sorted by symbol. As a tableau row it is
// the value of its basic symbol; before it has one, it stands for `0 = row`. Coefficients that come near
// zero are dropped.
class Row {
public:
    explicit Row(double constant = 0) : constant_(constant) {}

    double constant() const { return constant_; }
    const std::vector<Cell>& cells() const { return cells_; }
    double coefficientFor(Symbol symbol) const;

    void addConstant(double delta) { constant_ += delta; }
    // Adds `coefficient` times the symbol.
    void insert(Symbol symbol, double coefficient);
    // Adds `factor` times the other row, noting the symbols it gains and loses in `changes`.
    void insert(const Row& other, double factor, CellChanges* changes = nullptr);
    void remove(Symbol symbol);
    void reverseSign();

    // From `0 = row` to `symbol = row'`; the symbol must be in the row.
    void solveFor(Symbol symbol);
    // From `basic = row` to `entering = row'`; the entering symbol must be in the row.
    void solveFor(Symbol basic, Symbol entering);

    // Replaces the symbol by the row that gives its value; false when the symbol is not in this row.
    bool substitute(Symbol symbol, const Row& row, CellChanges* changes = nullptr);

private:
    std::vector<Cell>::iterator lowerBound(Symbol symbol);
    std::vector<Cell>::const_iterator lowerBound(Symbol symbol) const;

    double constant_;
    std::vector<Cell> cells_;
};

}  // namespace uikit::layout
