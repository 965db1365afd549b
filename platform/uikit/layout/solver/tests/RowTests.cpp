/*
 * Checks the linear rows a solver calculates with: a constant plus a sorted list of symbols with
 * coefficients. One test merges random rows and compares the outcome with sums kept in a map; the
 * other solves a row for a symbol and substitutes the result into a second row. Comparing through
 * a map hides cell order, so the random test checks sorting separately.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>

#include "platform/uikit/layout/solver/Row.h"

namespace {

using uikit::layout::Cell;
using uikit::layout::Row;
using uikit::layout::Symbol;

Symbol slack(int serial) { return Symbol::make(std::uint64_t(serial), Symbol::Kind::slack); }

std::map<Symbol, double> cellsOf(const Row& row) {
    std::map<Symbol, double> cells;
    for (const Cell& cell : row.cells()) cells[cell.symbol] = cell.coefficient;
    return cells;
}

// Adding one row to another merges two sorted lists in place; exact cancellations must leave no cell behind.
TEST(Row, AddingARowMatchesTermByTermSums) {
    // The fixed seed makes a failing round repeatable, and six draws from twelve serials make
    // repeated and shared symbols likely.
    std::mt19937 random(3);
    std::uniform_int_distribution<int> serial(1, 12);
    std::uniform_int_distribution<int> coefficient(-3, 3);
    for (int round = 0; round < 500; ++round) {
        SCOPED_TRACE(round);
        Row row(1);
        Row other(2);
        std::map<Symbol, double> expected;
        for (int i = 0; i < 6; ++i) {
            row.insert(slack(serial(random)), coefficient(random));
            other.insert(slack(serial(random)), coefficient(random));
        }
        // Small whole coefficients and whole factors keep the sums exact, so the comparisons with
        // 0 and with the map need no tolerance.
        double factor = round % 2 ? 1 : -2;
        for (const Cell& cell : row.cells()) expected[cell.symbol] += cell.coefficient;
        for (const Cell& cell : other.cells()) expected[cell.symbol] += cell.coefficient * factor;
        std::erase_if(expected, [](const auto& entry) { return entry.second == 0; });

        row.insert(other, factor);
        EXPECT_EQ(cellsOf(row), expected);
        EXPECT_TRUE(std::is_sorted(row.cells().begin(), row.cells().end(),
                                   [](const Cell& a, const Cell& b) { return a.symbol < b.symbol; }));
        EXPECT_DOUBLE_EQ(row.constant(), 1 + 2 * factor);
    }
}

TEST(Row, SolvingAndSubstitutingKeepTheEquation) {
    // 0 = 6 + 2·s1 − 3·s2, solved for s1: s1 = −3 + 1.5·s2
    Row row(6);
    row.insert(slack(1), 2);
    row.insert(slack(2), -3);
    row.solveFor(slack(1));
    EXPECT_DOUBLE_EQ(row.constant(), -3);
    EXPECT_EQ(cellsOf(row), (std::map<Symbol, double>{{slack(2), 1.5}}));

    // t = 1 + s1 + s2 becomes t = −2 + 2.5·s2
    Row target(1);
    target.insert(slack(1), 1);
    target.insert(slack(2), 1);
    EXPECT_TRUE(target.substitute(slack(1), row));
    // The first call already replaced s1, so the second finds nothing to replace and reports
    // false.
    EXPECT_FALSE(target.substitute(slack(1), row));
    EXPECT_DOUBLE_EQ(target.constant(), -2);
    EXPECT_EQ(cellsOf(target), (std::map<Symbol, double>{{slack(2), 2.5}}));
}

}  // namespace
