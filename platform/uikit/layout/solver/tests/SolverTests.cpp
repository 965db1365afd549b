/*
 * Exercises the constraint solver through its public calls: adding and removing constraints,
 * editing variables, and resetting. Tests build constraints from shared variables, hand them to a
 * solver, and read the values back after an update. Many are tables of named cases, each run on a
 * fresh solver so that no case inherits another's constraints. Beyond the values themselves, the
 * tests fix how strengths rank, that a refused constraint leaves the solution alone, and that
 * removal brings back what held before.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/uikit/layout/solver/Solver.h"

namespace {

using uikit::layout::Constraint;
using uikit::layout::Expression;
using uikit::layout::Relation;
using uikit::layout::Solver;
using uikit::layout::Variable;
using uikit::layout::strength::required;

// Solutions are floating-point results of many row operations, so values are compared within this
// distance and not exactly.
constexpr double tolerance = 1e-6;

// Without a strength the constraint is required: it must hold or be refused. Lower strengths make
// it a wish that may be broken.
Constraint eq(const Expression& left, const Expression& right, double strength = required) {
    return {left, Relation::equal, right, strength};
}

Constraint le(const Expression& left, const Expression& right, double strength = required) {
    return {left, Relation::lessOrEqual, right, strength};
}

Constraint ge(const Expression& left, const Expression& right, double strength = required) {
    return {left, Relation::greaterOrEqual, right, strength};
}

using Constraints = std::vector<Constraint>;
using SystemOf = std::function<Constraints(const Variable& x, const Variable& y)>;

// Values are read from the variables only after updateVariables, which carries the solver's
// solution over to them. The pairs hold copies, which works because copies of a variable stand for
// one variable.
void expectValues(Solver& solver, const std::vector<std::pair<Variable, double>>& expected) {
    solver.updateVariables();
    for (const auto& [variable, value] : expected) EXPECT_NEAR(variable.value(), value, tolerance);
}

// A failed ASSERT_TRUE returns from this helper only: the remaining constraints are not added, but
// the calling test goes on and reports its own mismatches as well.
void addAll(Solver& solver, const Constraints& constraints) {
    for (const Constraint& constraint : constraints) ASSERT_TRUE(solver.addConstraint(constraint));
}

TEST(Solver, SolvesSmallSystems) {
    struct Case {
        const char* name;
        SystemOf system;
        double x;
        // Empty when the case leaves y out of its system, so that there is no defined value to
        // check.
        std::optional<double> y;
    };
    // Several cases pin down how wishes are weighed. With x + y = 100, one wish for x = 0 and two
    // for y = 0, all at 250, the total error is 200 at y = 100 but 100 at x = 100, so x takes it
    // all. Raising the wish on x to 500 turns this round, because a stronger error is not traded
    // for weaker ones. The two-sided wish for 50 has 250 above and 750 below: a rival at 500 pulls
    // x up to 100 but cannot pull it down to 0.
    const std::vector<Case> cases = {
        {"an equality fixes a value", [](auto& x, auto& y) { return Constraints{eq(x, 10), eq(y, x + 5)}; }, 10, 15},
        {"equalities solve together", [](auto& x, auto& y) { return Constraints{eq(x + y, 30), eq(x, 2 * y)}; }, 20, 10},
        {"constants on both sides", [](auto& x, auto&) { return Constraints{eq(2 * x + 4, x + 10)}; }, 6, {}},
        {"a variable named twice adds up", [](auto& x, auto&) { return Constraints{eq(x + x, 10)}; }, 5, {}},
        {"an expression added to itself",
         [](auto& x, auto&) {
             // The right operand is the very object being changed, so the addition must not read
             // terms it has already altered. The result is 2x + 2 = 10, hence x = 4.
             Expression doubled = x + 1;
             doubled += doubled;
             return Constraints{eq(doubled, 10)};
         },
         4, {}},
        {"a required minimum beats a preference",
         [](auto& x, auto&) { return Constraints{ge(x, 100), eq(x, 50, 250)}; }, 100, {}},
        {"a required maximum beats a preference",
         [](auto& x, auto&) { return Constraints{le(x, 20), eq(x, 50, 250)}; }, 20, {}},
        {"a preference inside the bounds holds",
         [](auto& x, auto&) { return Constraints{ge(x, 10), le(x, 20), eq(x, 15, 250)}; }, 15, {}},
        {"a satisfied required inequality changes nothing",
         [](auto& x, auto&) { return Constraints{eq(x, 50), ge(x, 10)}; }, 50, {}},
        {"750 beats 250", [](auto& x, auto&) { return Constraints{eq(x, 10, 250), eq(x, 20, 750)}; }, 20, {}},
        {"750 beats 250 added after it",
         [](auto& x, auto&) { return Constraints{eq(x, 20, 750), eq(x, 10, 250)}; }, 20, {}},
        {"251 beats 250", [](auto& x, auto&) { return Constraints{eq(x, 10, 251), eq(x, 20, 250)}; }, 10, {}},
        {"one at 751 beats four at 250",
         [](auto& x, auto&) {
             // The four weak strengths sum to 1000, more than 751, so a solver that merely added
             // weighted errors would settle on 10. The expected 20 shows that strength ranks
             // before number.
             return Constraints{eq(x, 10, 250), eq(x, 10, 250), eq(x, 10, 250), eq(x, 10, 250), eq(x, 20, 751)};
         },
         20, {}},
        {"a stronger preference is not traded for a larger weaker error",
         [](auto& x, auto& y) { return Constraints{eq(x + y, 100), eq(x, 0, 500), eq(y, 0, 250), eq(y, 0, 250)}; },
         0, 100},
        {"errors at one strength add up",
         [](auto& x, auto& y) { return Constraints{eq(x + y, 100), eq(x, 0, 250), eq(y, 0, 250), eq(y, 0, 250)}; },
         100, 0},
        {"a two-sided wish gives way above at its weaker side",
         [](auto& x, auto&) { return Constraints{Constraint::twoSided(x, 50, 250, 750), eq(x, 100, 500)}; }, 100, {}},
        {"a two-sided wish holds below at its stronger side",
         [](auto& x, auto&) { return Constraints{Constraint::twoSided(x, 50, 250, 750), eq(x, 0, 500)}; }, 50, {}},
        {"999 yields to required", [](auto& x, auto&) { return Constraints{eq(x, 10, 999), eq(x, 30)}; }, 30, {}},
        {"above 1000 is required", [](auto& x, auto&) { return Constraints{eq(x, 10, 2000), eq(x, 20, 999)}; }, 10, {}},
        {"a stronger inequality beats a weaker equality",
         [](auto& x, auto&) { return Constraints{le(x, 5, 750), eq(x, 10, 250)}; }, 5, {}},
        {"a weaker inequality yields",
         [](auto& x, auto&) { return Constraints{ge(x, 10, 250), le(x, 5, 750)}; }, 5, {}},
        {"a satisfied weak inequality costs nothing",
         [](auto& x, auto&) { return Constraints{ge(x, 10, 250), eq(x, 30, 250)}; }, 30, {}},
        {"a zero or negative strength has no pull",
         [](auto& x, auto&) { return Constraints{eq(x, 10, 0), eq(x, 0, -5), eq(x, 20, 1)}; }, 20, {}},
        {"the stronger side of a sum wins",
         [](auto& x, auto& y) { return Constraints{eq(x + y, 100), eq(x, 70, 750), eq(y, 70, 250)}; }, 70, 30},
        {"a minimum gap between two edges",
         [](auto& x, auto& y) { return Constraints{eq(x, 0), ge(y, x + 10), eq(y, 5, 500)}; }, 0, 10},
        {"a bound on a sum",
         [](auto& x, auto& y) { return Constraints{le(x + y, 10), eq(x, 8, 750), eq(y, 8, 500)}; }, 8, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Variable x;
        Variable y;
        Solver solver;
        addAll(solver, c.system(x, y));
        expectValues(solver, {{x, c.x}});
        if (c.y) {
            EXPECT_NEAR(y.value(), *c.y, tolerance);
        }
    }
}

// A screen holding x ≥ 10, y = x + 5 and a wish for x = 40 meets a constraint that cannot hold with them.
TEST(Solver, RejectsAConflictingRequiredConstraintAndKeepsItsSolution) {
    // Each conflict contradicts the required constraints or is false by itself; none depends on
    // the wish. For example, y ≤ x would need x + 5 ≤ x, and x − x = 3 cancels to 0 = 3.
    struct Case {
        const char* name;
        std::function<Constraint(const Variable& x, const Variable& y)> conflict;
    };
    const std::vector<Case> cases = {
        {"another offset for a fixed pair", [](auto& x, auto& y) { return eq(y, x + 6); }},
        {"a maximum below the minimum", [](auto& x, auto&) { return le(x, 5); }},
        {"an order the pair breaks", [](auto& x, auto& y) { return le(y, x); }},
        {"a gap wider than the fixed one", [](auto& x, auto& y) { return ge(y, x + 10); }},
        {"a false equality of constants", [](auto&, auto&) { return eq(0, 1); }},
        {"a false inequality of constants", [](auto&, auto&) { return ge(0, 1); }},
        {"terms that cancel to a false equality", [](auto& x, auto&) { return eq(x - x, 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Variable x;
        Variable y;
        Solver solver;
        // The wish is kept in a variable because removal needs this constraint or a copy of it,
        // not one that merely looks the same.
        Constraint wish = eq(x, 40, 250);
        addAll(solver, {ge(x, 10), eq(y, x + 5), wish});
        Constraint conflict = c.conflict(x, y);

        EXPECT_FALSE(solver.addConstraint(conflict));
        EXPECT_FALSE(solver.hasConstraint(conflict));
        // A refused constraint must leave no trace: x still follows its wish to 40 and y stays 5
        // beyond it.
        expectValues(solver, {{x, 40}, {y, 45}});

        // Removing the refused constraint must have no effect. The wish is then exchanged to show
        // that the solver still works after a refusal, and the conflict is refused again because
        // the required constraints remain.
        solver.removeConstraint(conflict);
        solver.removeConstraint(wish);
        ASSERT_TRUE(solver.addConstraint(eq(x, 70, 250)));
        EXPECT_FALSE(solver.addConstraint(conflict));
        expectValues(solver, {{x, 70}, {y, 75}});
    }
}

// A constraint has an identity that its copies share, so adding, finding and removing work through
// any copy.
TEST(Solver, AddsAConstraintOnceThroughAnyOfItsCopies) {
    Variable x;
    Solver solver;
    Constraint wish = eq(x, 10, 250);
    Constraint stronger = eq(x, 20, 750);
    ASSERT_TRUE(solver.addConstraint(wish));
    ASSERT_TRUE(solver.addConstraint(stronger));
    Constraint copy = stronger;
    EXPECT_FALSE(solver.addConstraint(stronger));
    EXPECT_FALSE(solver.addConstraint(copy));
    EXPECT_TRUE(solver.hasConstraint(copy));

    // Removal through the copy also takes away the original. Only the wish at 250 is left, so x
    // falls back from 20 to 10.
    solver.removeConstraint(copy);
    EXPECT_FALSE(solver.hasConstraint(stronger));
    expectValues(solver, {{x, 10}});

    EXPECT_TRUE(solver.addConstraint(stronger));
    expectValues(solver, {{x, 20}});
}

// Identity does not come from content: two constraints with the same terms, built separately, are
// both accepted and have to be removed one by one.
TEST(Solver, EqualConstraintsBuiltApartAreTwoConstraints) {
    Variable x;
    Solver solver;
    Constraint first = eq(x, 10);
    Constraint second = eq(x, 10);
    addAll(solver, {first, second, eq(x, 50, 250)});

    solver.removeConstraint(first);
    expectValues(solver, {{x, 10}});
    // The second x = 10 still holds, so 11 conflicts with it. If removing the first had dropped
    // both, this would be accepted.
    EXPECT_FALSE(solver.addConstraint(eq(x, 11)));

    solver.removeConstraint(second);
    expectValues(solver, {{x, 50}});
}

// The base system wants x = 10 at 250 with y = x + 5. The added constraint moves x, and its
// removal must bring back 10 and 15. In the last case x + (x + 5) = 100 gives x = 47.5.
TEST(Solver, RemovingAConstraintRestoresThePreviousSolution) {
    struct Case {
        const char* name;
        std::function<Constraint(const Variable& x, const Variable& y)> added;
        double x;
    };
    const std::vector<Case> cases = {
        {"a stronger wish", [](auto& x, auto&) { return eq(x, 20, 750); }, 20},
        {"a required minimum", [](auto& x, auto&) { return ge(x, 30); }, 30},
        {"a required maximum", [](auto& x, auto&) { return le(x, 5); }, 5},
        {"a required equality", [](auto& x, auto&) { return eq(x, 3); }, 3},
        {"a stronger weak minimum", [](auto& x, auto&) { return ge(x, 12, 500); }, 12},
        {"an equality over both", [](auto& x, auto& y) { return eq(x + y, 100); }, 47.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Variable x;
        Variable y;
        Solver solver;
        addAll(solver, {ge(x, 0), eq(x, 10, 250), eq(y, x + 5)});
        Constraint added = c.added(x, y);

        ASSERT_TRUE(solver.addConstraint(added));
        expectValues(solver, {{x, c.x}});

        solver.removeConstraint(added);
        expectValues(solver, {{x, 10}, {y, 15}});
    }
}

TEST(Solver, RemovingAnUnknownConstraintDoesNothing) {
    Variable x;
    Solver solver;
    solver.removeConstraint(eq(x, 20));
    Constraint fixed = eq(x, 10);
    ASSERT_TRUE(solver.addConstraint(fixed));
    solver.removeConstraint(eq(x, 20));
    solver.removeConstraint(fixed);
    // The second removal finds the constraint already gone and must do nothing. The addition of x
    // = 30 that follows succeeds only because x = 10 no longer holds.
    solver.removeConstraint(fixed);
    ASSERT_TRUE(solver.addConstraint(eq(x, 30)));
    expectValues(solver, {{x, 30}});
}

// With a and b as one variable, a + b = 10 means 2a = 10, so a = 5. The difference a − b cancels
// to 0: requiring 0 is accepted as already true, while requiring 3 is refused.
TEST(Solver, CopiesOfAVariableAreOneVariable) {
    Variable a;
    Variable b = a;
    Solver solver;
    ASSERT_TRUE(solver.addConstraint(eq(a + b, 10)));
    EXPECT_TRUE(solver.addConstraint(eq(a - b, 0)));
    EXPECT_FALSE(solver.addConstraint(eq(a - b, 3)));
    expectValues(solver, {{a, 5}, {b, 5}});
}

// A suggestion acts like a wish at the edit strength. The suggested 42 wins over a wish at 750
// when edited at 999, loses to it at 250, and stops at a required bound of 30.
TEST(Solver, AnEditVariableTakesTheSuggestionAtItsStrength) {
    struct Case {
        const char* name;
        double editStrength;
        std::function<Constraints(const Variable& x)> others;
        double x;
    };
    const std::vector<Case> cases = {
        {"alone", 500, [](auto&) { return Constraints{}; }, 42},
        {"inside required bounds", 500, [](auto& x) { return Constraints{ge(x, 0), le(x, 100)}; }, 42},
        {"held by a required bound", 999, [](auto& x) { return Constraints{le(x, 30)}; }, 30},
        {"below a stronger wish", 250, [](auto& x) { return Constraints{eq(x, 5, 750)}; }, 5},
        {"above a weaker wish", 999, [](auto& x) { return Constraints{eq(x, 5, 750)}; }, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Variable x;
        Solver solver;
        addAll(solver, c.others(x));
        // The variable must be registered before a value is suggested for it; the death test below
        // covers the reverse.
        solver.addEditVariable(x, c.editStrength);
        EXPECT_TRUE(solver.hasEditVariable(x));
        solver.suggestValue(x, 42);
        expectValues(solver, {{x, c.x}});
    }
}

// Dragging the right edge of a view whose left edge stays at or past 0 and whose width wants 40 but needs 10.
TEST(Solver, SuggestionsMoveWhatDependsOnTheEditVariable) {
    // The steps share one solver, so each starts from the previous solution and must not depend on
    // the path taken to it. The edit at 999 outranks the preferred width at 750 but not the
    // required bounds.
    Variable left;
    Variable width;
    Variable right;
    Solver solver;
    addAll(solver, {eq(right, left + width), ge(left, 0), ge(width, 10), eq(width, 40, 750)});
    solver.addEditVariable(right, 999);

    struct Step {
        double suggested;
        double left;
        double width;
        double right;
    };
    // At 100 the width keeps 40 and left becomes 60. At 30 left stops at 0 and the width shrinks
    // to 30. At 5 the minimum width holds right at 10. The step to 200 shows the preferred width
    // returning, and the repeated 45 shows that an unchanged suggestion moves nothing.
    const std::vector<Step> steps = {
        {100, 60, 40, 100}, {30, 0, 30, 30}, {5, 0, 10, 10}, {200, 160, 40, 200}, {45, 5, 40, 45}, {45, 5, 40, 45},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.suggested);
        solver.suggestValue(right, step.suggested);
        expectValues(solver, {{left, step.left}, {width, step.width}, {right, step.right}});
    }
}

TEST(Solver, RemovingAnEditVariableLeavesTheOtherConstraints) {
    Variable x;
    Solver solver;
    ASSERT_TRUE(solver.addConstraint(eq(x, 10, 250)));
    // Removing a variable that is not being edited is allowed and does nothing.
    solver.removeEditVariable(x);
    solver.addEditVariable(x, 500);
    // Adding it a second time does not stack: the single removal below ends the edit, and x
    // returns to its wish of 10.
    solver.addEditVariable(x, 500);
    solver.suggestValue(x, 80);
    expectValues(solver, {{x, 80}});

    solver.removeEditVariable(x);
    EXPECT_FALSE(solver.hasEditVariable(x));
    expectValues(solver, {{x, 10}});

    solver.addEditVariable(x, 500);
    solver.suggestValue(x, 60);
    expectValues(solver, {{x, 60}});
}

// EXPECT_DEATH runs each statement in a child process and matches its error output, so the solver
// here is unchanged between the two checks. An edit strength has to stay below required, since a
// suggestion must be able to yield.
TEST(SolverDeathTest, MisusedEditVariablesStopTheProgram) {
    Variable x;
    Solver solver;
    EXPECT_DEATH(solver.suggestValue(x, 1), "not an edit variable");
    EXPECT_DEATH(solver.addEditVariable(x, required), "below required");
}

TEST(Solver, ResetForgetsConstraintsAndEditVariables) {
    Variable x;
    Solver solver;
    Constraint fixed = eq(x, 10);
    ASSERT_TRUE(solver.addConstraint(fixed));
    solver.addEditVariable(x, 500);
    solver.updateVariables();

    solver.reset();
    EXPECT_FALSE(solver.hasConstraint(fixed));
    EXPECT_FALSE(solver.hasEditVariable(x));
    // Reset empties the solver but leaves the value last written to the variable.
    EXPECT_NEAR(x.value(), 10, tolerance);
    ASSERT_TRUE(solver.addConstraint(eq(x, 20)));
    expectValues(solver, {{x, 20}});

    solver.reset();
    // The same constraint object can be added again after a reset. It would be refused if x = 20
    // were still in force.
    ASSERT_TRUE(solver.addConstraint(fixed));
    expectValues(solver, {{x, 10}});
}

}  // namespace
