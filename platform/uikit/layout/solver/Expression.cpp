/*
 * Builds the linear expressions and constraints that the solver takes in. Terms are appended as
 * they come, never merged, so one variable may appear in several terms; the solver adds these up
 * when it turns a constraint into a row.
 */
#include <cstddef>

#include "platform/core/Fatal.h"
#include "platform/uikit/layout/solver/Solver.h"

namespace uikit::layout {

Variable::Variable() : data_(std::make_shared<Data>()) {}

// Appending by index after reserving keeps `e += e` safe: the source is never reallocated under the loop.
Expression& Expression::operator+=(const Expression& other) {
    std::size_t count = other.terms_.size();
    terms_.reserve(terms_.size() + count);
    for (std::size_t i = 0; i < count; ++i) terms_.push_back(other.terms_[i]);
    constant_ += other.constant_;
    return *this;
}

// `e -= e` keeps each term next to its opposite, with a constant of 0; the pairs cancel only in
// the solver's row.
Expression& Expression::operator-=(const Expression& other) {
    std::size_t count = other.terms_.size();
    terms_.reserve(terms_.size() + count);
    for (std::size_t i = 0; i < count; ++i) terms_.push_back({other.terms_[i].variable, -other.terms_[i].coefficient});
    constant_ -= other.constant_;
    return *this;
}

Expression& Expression::operator*=(double factor) {
    for (Term& term : terms_) term.coefficient *= factor;
    constant_ *= factor;
    return *this;
}

Expression operator+(Expression left, const Expression& right) {
    left += right;
    return left;
}

Expression operator-(Expression left, const Expression& right) {
    left -= right;
    return left;
}

Expression operator*(Expression expression, double factor) {
    expression *= factor;
    return expression;
}

Expression operator*(double factor, Expression expression) {
    expression *= factor;
    return expression;
}

Expression operator-(Expression expression) {
    expression *= -1;
    return expression;
}

// Both sides move to the left, so `x >= y + 10` is kept as `x - y - 10 >= 0`. The one strength
// serves for errors on either side.
Constraint::Constraint(const Expression& left, Relation relation, const Expression& right, double strength)
    : data_(std::make_shared<const Data>(Data{left - right, relation, strength, strength})) {}

Constraint Constraint::twoSided(const Expression& left, const Expression& right, double above, double below) {
    // The solver gives a required equality one dummy symbol and no errors, so there would be
    // nothing for two separate strengths to weigh.
    if (above >= strength::required || below >= strength::required)
        platform::fatal("A two-sided wish must be weaker than required on both sides");
    Constraint constraint(left, Relation::equal, right, above);
    constraint.data_ = std::make_shared<const Data>(Data{left - right, Relation::equal, above, below});
    return constraint;
}

}  // namespace uikit::layout
