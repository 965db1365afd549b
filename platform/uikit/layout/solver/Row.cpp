/*
 * Does the arithmetic on the tableau's linear rows. Edits find their place by binary search or by
 * a merge, so the cells stay sorted with one cell per symbol, and lookups rely on that order.
 * Substitution takes a symbol out and adds the scaled row that stands for it, noting in `changes`
 * which symbols came and went so that the tableau can update its columns.
 */
#include "platform/uikit/layout/solver/Row.h"

#include <algorithm>

namespace uikit::layout {

std::vector<Cell>::iterator Row::lowerBound(Symbol symbol) {
    return std::lower_bound(cells_.begin(), cells_.end(), symbol,
                            [](const Cell& cell, Symbol wanted) { return cell.symbol < wanted; });
}

std::vector<Cell>::const_iterator Row::lowerBound(Symbol symbol) const {
    return std::lower_bound(cells_.begin(), cells_.end(), symbol,
                            [](const Cell& cell, Symbol wanted) { return cell.symbol < wanted; });
}

double Row::coefficientFor(Symbol symbol) const {
    auto it = lowerBound(symbol);
    return it != cells_.end() && it->symbol == symbol ? it->coefficient : 0.0;
}

void Row::insert(Symbol symbol, double coefficient) {
    auto it = lowerBound(symbol);
    if (it != cells_.end() && it->symbol == symbol) {
        it->coefficient += coefficient;
        if (isNearZero(it->coefficient)) cells_.erase(it);
    } else if (!isNearZero(coefficient)) {
        cells_.insert(it, {symbol, coefficient});
    }
}

void Row::insert(const Row& other, double factor, CellChanges* changes) {
    // Comes before the early return, since a row without cells still adds its constant.
    constant_ += other.constant_ * factor;
    const std::vector<Cell>& theirs = other.cells_;
    if (theirs.empty()) return;

    // A few cells into many (a constraint's row into the objective): find each and shift the tail once.
    if (theirs.size() * 16 < cells_.size()) {
        for (const Cell& cell : theirs) {
            double product = cell.coefficient * factor;
            auto it = lowerBound(cell.symbol);
            if (it != cells_.end() && it->symbol == cell.symbol) {
                it->coefficient += product;
                if (isNearZero(it->coefficient)) {
                    cells_.erase(it);
                    if (changes) changes->lost.push_back(cell.symbol);
                }
            } else if (!isNearZero(product)) {
                cells_.insert(it, {cell.symbol, product});
                if (changes) changes->gained.push_back(cell.symbol);
            }
        }
        return;
    }

    // Grow once by the symbols this row lacks, then merge from the back so no cell is overwritten unread.
    std::size_t mine = cells_.size();
    // With symbols 1, 3 here and 2, 3 there, one is missing: the row grows to three cells and is
    // filled from the last one down.
    std::size_t missing = 0;
    for (std::size_t i = 0, j = 0; j < theirs.size();) {
        if (i == mine || theirs[j].symbol < cells_[i].symbol) {
            ++missing;
            ++j;
        } else if (cells_[i].symbol < theirs[j].symbol) {
            ++i;
        } else {
            ++i;
            ++j;
        }
    }
    cells_.resize(mine + missing);
    std::size_t out = mine + missing;
    std::size_t j = theirs.size();
    bool cancelled = false;
    // Once their cells run out, `out` equals `mine`, so the cells left at the front are already in
    // place.
    while (j > 0) {
        const Cell& next = theirs[j - 1];
        if (mine > 0 && next.symbol < cells_[mine - 1].symbol) {
            cells_[--out] = cells_[--mine];
        } else if (mine > 0 && next.symbol == cells_[mine - 1].symbol) {
            double sum = cells_[--mine].coefficient + next.coefficient * factor;
            if (isNearZero(sum)) {
                // The near-zero cell is still written, because its place was counted; the sweep
                // after the loop drops it.
                cancelled = true;
                if (changes) changes->lost.push_back(next.symbol);
            }
            cells_[--out] = {next.symbol, sum};
            --j;
        } else {
            double product = next.coefficient * factor;
            if (isNearZero(product)) {
                cancelled = true;
            } else if (changes) {
                changes->gained.push_back(next.symbol);
            }
            cells_[--out] = {next.symbol, product};
            --j;
        }
    }
    if (cancelled) std::erase_if(cells_, [](const Cell& cell) { return isNearZero(cell.coefficient); });
}

void Row::remove(Symbol symbol) {
    auto it = lowerBound(symbol);
    if (it != cells_.end() && it->symbol == symbol) cells_.erase(it);
}

void Row::reverseSign() {
    constant_ = -constant_;
    for (Cell& cell : cells_) cell.coefficient = -cell.coefficient;
}

void Row::solveFor(Symbol symbol) {
    auto it = lowerBound(symbol);
    // The symbol must be present, as the iterator is not checked. For x in `0 = 6 - 2x + y` the
    // factor is 0.5, giving `x = 3 + 0.5y`.
    double factor = -1.0 / it->coefficient;
    cells_.erase(it);
    constant_ *= factor;
    for (Cell& cell : cells_) cell.coefficient *= factor;
}

void Row::solveFor(Symbol basic, Symbol entering) {
    // Turns `b = 4 - 2e` into `0 = 4 - 2e - b`, which solved for e gives `e = 2 - 0.5b`.
    insert(basic, -1.0);
    solveFor(entering);
}

bool Row::substitute(Symbol symbol, const Row& row, CellChanges* changes) {
    auto it = lowerBound(symbol);
    if (it == cells_.end() || it->symbol != symbol) return false;
    // Read before the erase invalidates the iterator. Putting `x = 3 + 0.5y` into `4 + 2x` gives
    // `10 + y`; x itself is not noted as lost, since the tableau clears its whole column.
    double coefficient = it->coefficient;
    cells_.erase(it);
    insert(row, coefficient, changes);
    return true;
}

}  // namespace uikit::layout
