#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// An incremental linear constraint solver (Cassowary): required constraints hold exactly, the others are
// satisfied as far as they can be, a stronger one before a weaker one.
namespace uikit::layout {

// A value the solver finds. Copies share one value; equality is that sharing.
class Variable {
public:
    Variable();
    double value() const { return data_->value; }
    bool operator==(const Variable& other) const { return data_ == other.data_; }
    std::size_t hash() const { return std::hash<const void*>{}(data_.get()); }

private:
    friend class Solver;
    struct Data {
        double value = 0;
    };
    std::shared_ptr<Data> data_;
};

struct Term {
    Variable variable;
    double coefficient = 1;
};

// A sum of terms and a constant.
class Expression {
public:
    Expression(double constant = 0) : constant_(constant) {}
    Expression(const Variable& variable, double coefficient = 1) : terms_{{variable, coefficient}} {}

    const std::vector<Term>& terms() const { return terms_; }
    double constant() const { return constant_; }

    Expression& operator+=(const Expression& other);
    Expression& operator-=(const Expression& other);
    Expression& operator*=(double factor);

private:
    std::vector<Term> terms_;
    double constant_ = 0;
};

Expression operator+(Expression left, const Expression& right);
Expression operator-(Expression left, const Expression& right);
Expression operator*(Expression expression, double factor);
Expression operator*(double factor, Expression expression);
Expression operator-(Expression expression);

enum class Relation { lessOrEqual, equal, greaterOrEqual };

// Strengths are the toolkit's priorities: 1000 is required; below it, a constraint is satisfied as far as it
// can be before any number of weaker ones are looked at, and errors at one strength add up.
namespace strength {
inline constexpr double required = 1000;
}

// `left relation right` at a strength. Copies are one constraint; equality is that sharing.
class Constraint {
public:
    Constraint(const Expression& left, Relation relation, const Expression& right, double strength = strength::required);
    // A wish for `left = right` that holds against weaker ones at `above` while left is above right and at
    // `below` while it is under: one row where two inequalities would take two. Both strengths are below
    // required.
    static Constraint twoSided(const Expression& left, const Expression& right, double above, double below);

    // left − right, the relation holding against zero.
    const Expression& expression() const { return data_->expression; }
    Relation relation() const { return data_->relation; }
    double strength() const { return data_->strength; }
    // The strength while the expression is below zero; the same as strength() but for a two-sided wish.
    double strengthBelow() const { return data_->strengthBelow; }
    bool isRequired() const { return data_->strength >= strength::required; }
    bool operator==(const Constraint& other) const { return data_ == other.data_; }
    std::size_t hash() const { return std::hash<const void*>{}(data_.get()); }

private:
    struct Data {
        Expression expression;
        Relation relation;
        double strength;
        double strengthBelow;
    };
    std::shared_ptr<const Data> data_;
};

class Solver {
public:
    Solver();
    ~Solver();
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    // False, leaving the solver as it was, when a required constraint cannot hold together with the required
    // constraints already added, or when the constraint is already added.
    bool addConstraint(const Constraint& constraint);
    // Removing a constraint that was never added does nothing.
    void removeConstraint(const Constraint& constraint);
    bool hasConstraint(const Constraint& constraint) const;

    // An edit variable takes suggested values at a strength below required.
    void addEditVariable(const Variable& variable, double strength);
    void removeEditVariable(const Variable& variable);
    bool hasEditVariable(const Variable& variable) const;
    // The variable must be an edit variable.
    void suggestValue(const Variable& variable, double value);

    // Writes the current solution into every variable the solver knows.
    void updateVariables();
    // Forgets every constraint and edit variable.
    void reset();

private:
    class Tableau;
    std::unique_ptr<Tableau> tableau_;
};

}  // namespace uikit::layout
