#include "platform/uikit/layout/solver/Solver.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/core/Fatal.h"
#include "platform/uikit/layout/solver/DenseMap.h"
#include "platform/uikit/layout/solver/Row.h"

namespace uikit::layout {

namespace {

// The symbols a constraint brought into the tableau: `marker` identifies its row (a slack for an inequality,
// a dummy for a required equality, the first error of a non-required one); `other` is the error of a
// non-required inequality or the second error of a non-required equality.
struct Tag {
    Symbol marker;
    Symbol other;
};

struct KnownVariable {
    Symbol symbol;
    std::uint32_t uses = 0;  // terms of added constraints that name the variable
};

struct Edit {
    Constraint constraint;
    Tag tag;
    double value;
};

// The basic symbols whose rows may hold one parametric symbol. A row that gains the symbol is listed at once;
// one that loses it stays listed, counted as stale, until the column is next swept. Readers sweep first.
struct Column {
    std::vector<Symbol> basics;
    std::size_t stale = 0;
};

struct Pivot {
    Symbol entering;
    Symbol leaving;
};

// Rows of an objective, the most important first: a lower one counts only where every higher one is even.
struct Objective {
    Row* rows;
    std::size_t count;
};

// Negative when the symbol lowers the objective: the sign of its first coefficient that is not zero.
int lexicographicSign(Objective objective, Symbol symbol) {
    for (std::size_t i = 0; i < objective.count; ++i) {
        double coefficient = objective.rows[i].coefficientFor(symbol);
        if (coefficient != 0) return coefficient < 0 ? -1 : 1;
    }
    return 0;
}

}  // namespace

// Cassowary: the tableau keeps every basic symbol as a row over the parametric ones (which stand at zero),
// every restricted basic symbol at or above zero, and minimises the errors of the non-required constraints
// lexicographically by priority: no amount of error at one priority buys back any error at a higher one. Restricted rows and the objective never hold an external symbol: a new row that names one is
// solved for it. A column per parametric symbol lists the rows that may hold it, so a pivot touches only the
// rows it changes.
class Solver::Tableau {
public:
    bool add(const Constraint& constraint);
    void remove(const Constraint& constraint);
    bool has(const Constraint& constraint) const { return constraints_.contains(constraint); }

    void addEdit(const Variable& variable, double strength);
    void removeEdit(const Variable& variable);
    bool hasEdit(const Variable& variable) const { return edits_.contains(variable); }
    void suggest(const Variable& variable, double value);

    template <typename Write>
    void forEachValue(Write write) const {
        for (const auto& [variable, known] : variables_) {
            const Row* row = rows_.find(known.symbol);
            write(variable, row ? row->constant() : 0.0);
        }
    }

private:
    Symbol newSymbol(Symbol::Kind kind) { return Symbol::make(nextSerial_++, kind); }
    Symbol acquire(const Variable& variable);
    void release(const Expression& expression);

    Row createRow(const Constraint& constraint, Tag& tag);
    static Symbol chooseSubject(const Row& row, const Tag& tag);
    bool addWithArtificialVariable(Row row);
    // Adds (sign 1) or takes back (sign −1) the error of a constraint at its priority.
    void addErrorToObjective(Symbol error, double strength, double sign);
    Objective objective() { return {levels_.data(), levels_.size()}; }

    void insertRow(Symbol basic, Row row);
    Row takeRow(Symbol basic);
    void listInColumn(Symbol symbol, Symbol basic);
    void markStale(Symbol symbol);
    const std::vector<Symbol>& rowsHolding(Symbol symbol);
    // Columns are kept by serial number: symbols are numbered densely, so a lookup is an index.
    Column* findColumn(Symbol symbol) {
        std::size_t serial = symbol.value >> 2;
        return serial < columns_.size() ? &columns_[serial] : nullptr;
    }
    void forgetColumn(Symbol symbol) {
        if (Column* column = findColumn(symbol)) {
            column->basics.clear();
            column->stale = 0;
        }
    }

    void substitute(Symbol symbol, const Row& row);
    void pivot(Symbol leaving, Symbol entering);
    // With `candidates`, only those symbols may enter: the ones whose objective coefficients changed since the
    // objective was last optimal (the others cannot have turned negative); without, every symbol may.
    void optimize(Objective objective, std::vector<Pivot>* trail, std::vector<Symbol>* candidates);
    void touchObjective(const Row& row) {
        for (const Cell& cell : row.cells()) touched_.push_back(cell.symbol);
    }
    void dualOptimize();
    Symbol markerLeavingRow(Symbol marker);

    DenseMap<Constraint, Tag> constraints_;
    DenseMap<Variable, KnownVariable> variables_;
    DenseMap<Variable, Edit> edits_;
    DenseMap<Symbol, Row> rows_;
    std::vector<Column> columns_;
    // Buffers of columns that emptied, for new columns to take instead of allocating.
    std::vector<std::vector<Symbol>> spareColumns_;
    std::vector<Symbol> noRows_;
    CellChanges changes_;
    // The objective, one row per strength (the summed errors of its constraints), strongest first.
    std::vector<double> strengths_;
    std::vector<Row> levels_;
    std::vector<Symbol> touched_;
    std::optional<Row> artificial_;
    std::vector<Symbol> infeasible_;
    std::uint64_t nextSerial_ = 1;
};

bool Solver::Tableau::add(const Constraint& constraint) {
    if (constraints_.contains(constraint)) return false;
    Tag tag;
    Row row = createRow(constraint, tag);
    Symbol subject = chooseSubject(row, tag);
    if (!subject.isValid() &&
        std::all_of(row.cells().begin(), row.cells().end(),
                    [](const Cell& cell) { return cell.symbol.kind() == Symbol::Kind::dummy; })) {
        // Only required equalities are left: the new one repeats them or contradicts them.
        if (!isNearZero(row.constant())) {
            release(constraint.expression());
            return false;
        }
        subject = tag.marker;
    }
    if (subject.isValid()) {
        row.solveFor(subject);
        substitute(subject, row);
        insertRow(subject, std::move(row));
    } else if (!addWithArtificialVariable(std::move(row))) {
        forgetColumn(tag.marker);
        forgetColumn(tag.other);
        release(constraint.expression());
        return false;
    }
    constraints_.insert(constraint, tag);
    addErrorToObjective(tag.marker, constraint.strength(), 1);
    addErrorToObjective(tag.other, constraint.strengthBelow(), 1);
    optimize(objective(), nullptr, &touched_);
    return true;
}

void Solver::Tableau::remove(const Constraint& constraint) {
    const Tag* found = constraints_.find(constraint);
    if (!found) return;
    Tag tag = *found;
    constraints_.erase(constraint);
    addErrorToObjective(tag.marker, constraint.strength(), -1);
    addErrorToObjective(tag.other, constraint.strengthBelow(), -1);
    if (rows_.contains(tag.marker)) {
        takeRow(tag.marker);
    } else {
        Symbol leaving = markerLeavingRow(tag.marker);
        if (leaving.isValid()) {
            Row row = takeRow(leaving);
            row.solveFor(leaving, tag.marker);
            substitute(tag.marker, row);
        }
    }
    forgetColumn(tag.marker);
    forgetColumn(tag.other);
    optimize(objective(), nullptr, &touched_);
    release(constraint.expression());
}

// The edit starts at the variable's current value, so adding it moves nothing until a value is suggested.
void Solver::Tableau::addEdit(const Variable& variable, double strength) {
    if (strength >= strength::required) platform::fatal("An edit variable's strength must be below required");
    if (edits_.contains(variable)) return;
    Constraint constraint(variable, Relation::equal, variable.value(), strength);
    add(constraint);  // a non-required equality always fits
    edits_.insert(variable, {constraint, *constraints_.find(constraint), variable.value()});
}

void Solver::Tableau::removeEdit(const Variable& variable) {
    const Edit* edit = edits_.find(variable);
    if (!edit) return;
    remove(edit->constraint);
    edits_.erase(variable);
}

// A new value v + delta for the edit `x - v = plus - minus` is the old tableau with `plus` standing for
// plus' + delta (or `minus` for minus' - delta): only row constants move, then the dual simplex restores
// feasibility while the objective stays optimal.
void Solver::Tableau::suggest(const Variable& variable, double value) {
    Edit* edit = edits_.find(variable);
    if (!edit) platform::fatal("suggestValue: the variable is not an edit variable");
    double delta = value - edit->value;
    edit->value = value;
    Symbol plus = edit->tag.marker;
    Symbol minus = edit->tag.other;
    if (Row* row = rows_.find(plus)) {
        row->addConstant(-delta);
        if (row->constant() < -nearZeroEpsilon) infeasible_.push_back(plus);
    } else if (Row* row = rows_.find(minus)) {
        row->addConstant(delta);
        if (row->constant() < -nearZeroEpsilon) infeasible_.push_back(minus);
    } else {
        for (Symbol basic : rowsHolding(plus)) {
            Row& row = *rows_.find(basic);
            row.addConstant(row.coefficientFor(plus) * delta);
            if (basic.isRestricted() && row.constant() < -nearZeroEpsilon) infeasible_.push_back(basic);
        }
    }
    dualOptimize();
}

Symbol Solver::Tableau::acquire(const Variable& variable) {
    if (KnownVariable* known = variables_.find(variable)) {
        ++known->uses;
        return known->symbol;
    }
    Symbol symbol = newSymbol(Symbol::Kind::external);
    variables_.insert(variable, {symbol, 1});
    return symbol;
}

void Solver::Tableau::release(const Expression& expression) {
    for (const Term& term : expression.terms()) {
        KnownVariable* known = variables_.find(term.variable);
        if (--known->uses == 0) {
            forgetColumn(known->symbol);
            variables_.erase(term.variable);
        }
    }
}

// The constraint as `0 = row` over parametric symbols, with the constant made non-negative.
Row Solver::Tableau::createRow(const Constraint& constraint, Tag& tag) {
    const Expression& expression = constraint.expression();
    Row row(expression.constant());
    for (const Term& term : expression.terms()) {
        Symbol symbol = acquire(term.variable);
        if (isNearZero(term.coefficient)) continue;
        if (const Row* basic = rows_.find(symbol)) {
            row.insert(*basic, term.coefficient);
        } else {
            row.insert(symbol, term.coefficient);
        }
    }
    if (constraint.relation() == Relation::equal) {
        if (constraint.isRequired()) {
            tag.marker = newSymbol(Symbol::Kind::dummy);
            row.insert(tag.marker, 1);
        } else {
            // expression = plus − minus
            tag.marker = newSymbol(Symbol::Kind::error);
            tag.other = newSymbol(Symbol::Kind::error);
            row.insert(tag.marker, -1);
            row.insert(tag.other, 1);
        }
    } else {
        // expression + slack = 0 for ≤, expression − slack = 0 for ≥; the error takes up any violation.
        double sign = constraint.relation() == Relation::lessOrEqual ? 1 : -1;
        tag.marker = newSymbol(Symbol::Kind::slack);
        row.insert(tag.marker, sign);
        if (!constraint.isRequired()) {
            tag.other = newSymbol(Symbol::Kind::error);
            row.insert(tag.other, -sign);
        }
    }
    if (row.constant() < 0) row.reverseSign();
    return row;
}

// An external symbol can take any value; a new restricted marker can take the row's value when that keeps it
// at or above zero. Otherwise there is no subject and an artificial variable finds a feasible basis.
Symbol Solver::Tableau::chooseSubject(const Row& row, const Tag& tag) {
    for (const Cell& cell : row.cells()) {
        if (cell.symbol.isExternal()) return cell.symbol;
    }
    if (tag.marker.isRestricted() && row.coefficientFor(tag.marker) < 0) return tag.marker;
    if (tag.other.isRestricted() && row.coefficientFor(tag.other) < 0) return tag.other;
    return {};
}

// Adds `artificial = row` and minimises the artificial symbol: the row can hold exactly when it reaches zero.
// The row's new symbols live in that row alone while the artificial symbol stays basic, so a failure drops
// the row and undoes the pivots, leaving the tableau as it was.
bool Solver::Tableau::addWithArtificialVariable(Row row) {
    Symbol artificial = newSymbol(Symbol::Kind::slack);
    artificial_.emplace(row);
    insertRow(artificial, std::move(row));
    std::vector<Pivot> trail;
    optimize({&*artificial_, 1}, &trail, nullptr);
    bool feasible = isNearZero(artificial_->constant());
    artificial_.reset();

    if (!feasible) {
        takeRow(artificial);
        for (auto it = trail.rbegin(); it != trail.rend(); ++it) pivot(it->entering, it->leaving);
        return false;
    }
    if (rows_.contains(artificial)) {
        Row artificialRow = takeRow(artificial);
        if (!artificialRow.cells().empty()) {
            // Prefer a restricted symbol; a dummy only when the row repeats required equalities.
            const std::vector<Cell>& cells = artificialRow.cells();
            auto entering = std::find_if(cells.begin(), cells.end(),
                                         [](const Cell& cell) { return cell.symbol.isRestricted(); });
            Symbol symbol = entering != cells.end() ? entering->symbol : cells.front().symbol;
            artificialRow.solveFor(artificial, symbol);
            substitute(symbol, artificialRow);
            insertRow(symbol, std::move(artificialRow));
        }
    }
    for (Symbol basic : rowsHolding(artificial)) rows_.find(basic)->remove(artificial);
    forgetColumn(artificial);
    for (Row& level : levels_) level.remove(artificial);
    return true;
}

// A strength of zero or below has no pull (and a negative one would make the objective unbounded below).
void Solver::Tableau::addErrorToObjective(Symbol error, double strength, double sign) {
    if (!error.isError() || strength <= 0) return;
    auto at = std::find_if(strengths_.begin(), strengths_.end(), [&](double s) { return s <= strength; });
    auto index = at - strengths_.begin();
    if (at == strengths_.end() || *at != strength) {
        strengths_.insert(at, strength);
        levels_.insert(levels_.begin() + index, Row());
    }
    Row& level = levels_[std::size_t(index)];
    if (const Row* row = rows_.find(error)) {
        level.insert(*row, sign);
        touchObjective(*row);
    } else {
        level.insert(error, sign);
        touched_.push_back(error);
    }
}

void Solver::Tableau::insertRow(Symbol basic, Row row) {
    for (const Cell& cell : row.cells()) listInColumn(cell.symbol, basic);
    rows_.insert(basic, std::move(row));
}

Row Solver::Tableau::takeRow(Symbol basic) {
    Row row = rows_.take(basic);
    for (const Cell& cell : row.cells()) markStale(cell.symbol);
    return row;
}

void Solver::Tableau::listInColumn(Symbol symbol, Symbol basic) {
    std::size_t serial = symbol.value >> 2;
    if (serial >= columns_.size()) columns_.resize(std::max(serial + 1, columns_.size() * 2));
    Column* column = &columns_[serial];
    if (column->basics.capacity() == 0 && !spareColumns_.empty()) {
        column->basics = std::move(spareColumns_.back());
        spareColumns_.pop_back();
    }
    if (column->stale >= 8 && column->stale * 2 >= column->basics.size()) rowsHolding(symbol);
    column->basics.push_back(basic);
}

void Solver::Tableau::markStale(Symbol symbol) {
    if (Column* column = findColumn(symbol); column && !column->basics.empty()) ++column->stale;
}

// Sweeps the column: each row that holds the symbol once, in symbol order.
const std::vector<Symbol>& Solver::Tableau::rowsHolding(Symbol symbol) {
    Column* column = findColumn(symbol);
    if (!column) return noRows_;
    std::vector<Symbol>& basics = column->basics;
    std::sort(basics.begin(), basics.end());
    basics.erase(std::unique(basics.begin(), basics.end()), basics.end());
    std::erase_if(basics, [&](Symbol basic) {
        const Row* row = rows_.find(basic);
        return !row || row->coefficientFor(symbol) == 0;
    });
    column->stale = 0;
    return basics;
}

// The symbol is leaving the parametric side (or the tableau), so its column goes with it.
void Solver::Tableau::substitute(Symbol symbol, const Row& row) {
    if (Column* column = findColumn(symbol); column && !column->basics.empty()) {
        std::vector<Symbol> holders = std::move(column->basics);
        column->basics = {};
        column->stale = 0;
        for (Symbol basic : holders) {
            Row* target = rows_.find(basic);
            changes_.gained.clear();
            changes_.lost.clear();
            if (!target || !target->substitute(symbol, row, &changes_)) continue;
            if (basic.isRestricted() && target->constant() < -nearZeroEpsilon) infeasible_.push_back(basic);
            for (Symbol gained : changes_.gained) listInColumn(gained, basic);
            for (Symbol lost : changes_.lost) markStale(lost);
        }
        holders.clear();
        spareColumns_.push_back(std::move(holders));
    }
    bool touched = false;
    for (Row& level : levels_) touched = level.substitute(symbol, row) || touched;
    if (touched) touchObjective(row);
    if (artificial_) artificial_->substitute(symbol, row);
}

void Solver::Tableau::pivot(Symbol leaving, Symbol entering) {
    Row row = takeRow(leaving);
    row.solveFor(leaving, entering);
    substitute(entering, row);
    insertRow(entering, std::move(row));
}

// Primal simplex with Bland's rule (lowest entering symbol, lowest leaving symbol on a tie), which cannot
// cycle on the degenerate pivots that layouts are full of. A symbol may enter when its coefficient at the
// highest priority that names it is negative.
void Solver::Tableau::optimize(Objective objective, std::vector<Pivot>* trail, std::vector<Symbol>* candidates) {
    for (;;) {
        Symbol entering;
        if (candidates) {
            // Keeps the candidates that may enter, lowest first.
            std::sort(candidates->begin(), candidates->end());
            candidates->erase(std::unique(candidates->begin(), candidates->end()), candidates->end());
            std::erase_if(*candidates, [&](Symbol symbol) {
                return !symbol.isRestricted() || lexicographicSign(objective, symbol) >= 0;
            });
            if (!candidates->empty()) entering = candidates->front();
        } else {
            for (std::size_t i = 0; i < objective.count; ++i) {
                for (const Cell& cell : objective.rows[i].cells()) {
                    if (entering.isValid() && entering < cell.symbol) break;
                    if (!cell.symbol.isRestricted() || cell.coefficient >= 0) continue;
                    if (lexicographicSign({objective.rows, i}, cell.symbol) != 0) continue;
                    entering = cell.symbol;
                    break;
                }
            }
        }
        if (!entering.isValid()) return;

        Symbol leaving;
        double bestRatio = std::numeric_limits<double>::infinity();
        for (Symbol basic : rowsHolding(entering)) {
            if (basic.isExternal()) continue;
            const Row& row = *rows_.find(basic);
            double coefficient = row.coefficientFor(entering);
            if (coefficient >= 0) continue;
            double ratio = -row.constant() / coefficient;
            if (ratio < bestRatio || (ratio == bestRatio && basic < leaving)) {
                bestRatio = ratio;
                leaving = basic;
            }
        }
        // No row limits the symbol only when rounding left it in the objective after its constraint went:
        // every weight is non-negative, so the objective is bounded below.
        if (!leaving.isValid()) {
            for (std::size_t i = 0; i < objective.count; ++i) objective.rows[i].remove(entering);
            continue;
        }
        pivot(leaving, entering);
        if (trail) trail->push_back({entering, leaving});
    }
}

// Dual simplex: each restricted row that went negative leaves for the symbol that costs the objective least,
// compared priority by priority.
void Solver::Tableau::dualOptimize() {
    while (!infeasible_.empty()) {
        Symbol leaving = infeasible_.back();
        infeasible_.pop_back();
        const Row* row = rows_.find(leaving);
        if (!row || row->constant() >= -nearZeroEpsilon) continue;

        Symbol entering;
        double enteringCoefficient = 0;
        // Whether `symbol` costs less per unit than the entering one: the first priority that tells them apart.
        auto cheaper = [&](Symbol symbol, double coefficient) {
            if (!entering.isValid()) return true;
            for (const Row& level : levels_) {
                double ratio = level.coefficientFor(symbol) / coefficient;
                double best = level.coefficientFor(entering) / enteringCoefficient;
                if (ratio != best) return ratio < best;
            }
            return false;
        };
        for (const Cell& cell : row->cells()) {
            if (!cell.symbol.isRestricted() || cell.coefficient <= 0) continue;
            if (cheaper(cell.symbol, cell.coefficient)) {
                entering = cell.symbol;
                enteringCoefficient = cell.coefficient;
            }
        }
        // None only through rounding: edits are never required, so the required constraints always hold.
        if (!entering.isValid()) continue;
        pivot(leaving, entering);
    }
}

// The row to solve for a parametric marker so that restricted rows stay non-negative once the marker is gone:
// the tightest row that limits it from above, else from below, else any external row.
Symbol Solver::Tableau::markerLeavingRow(Symbol marker) {
    constexpr double none = std::numeric_limits<double>::infinity();
    double aboveRatio = none;
    double belowRatio = none;
    Symbol above;
    Symbol below;
    Symbol external;
    for (Symbol basic : rowsHolding(marker)) {
        const Row& row = *rows_.find(basic);
        double coefficient = row.coefficientFor(marker);
        if (basic.isExternal()) {
            external = basic;
        } else if (coefficient < 0) {
            double ratio = -row.constant() / coefficient;
            if (ratio < aboveRatio) {
                aboveRatio = ratio;
                above = basic;
            }
        } else {
            double ratio = row.constant() / coefficient;
            if (ratio < belowRatio) {
                belowRatio = ratio;
                below = basic;
            }
        }
    }
    if (above.isValid()) return above;
    if (below.isValid()) return below;
    return external;
}

Solver::Solver() : tableau_(std::make_unique<Tableau>()) {}

Solver::~Solver() = default;

bool Solver::addConstraint(const Constraint& constraint) { return tableau_->add(constraint); }

void Solver::removeConstraint(const Constraint& constraint) { tableau_->remove(constraint); }

bool Solver::hasConstraint(const Constraint& constraint) const { return tableau_->has(constraint); }

void Solver::addEditVariable(const Variable& variable, double strength) { tableau_->addEdit(variable, strength); }

void Solver::removeEditVariable(const Variable& variable) { tableau_->removeEdit(variable); }

bool Solver::hasEditVariable(const Variable& variable) const { return tableau_->hasEdit(variable); }

void Solver::suggestValue(const Variable& variable, double value) { tableau_->suggest(variable, value); }

void Solver::updateVariables() {
    tableau_->forEachValue([](const Variable& variable, double value) { variable.data_->value = value; });
}

void Solver::reset() { tableau_ = std::make_unique<Tableau>(); }

}  // namespace uikit::layout
