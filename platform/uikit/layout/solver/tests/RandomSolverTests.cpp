/*
 * Checks the constraint solver with seeded random runs of adding and removing constraints and of
 * setting and dropping an edit variable. One test works in two variables and compares each
 * solution with the cheapest one found by trying every crossing of two lines. The other uses eight
 * variables and compares with a second solver built from the surviving constraints. Both keep
 * their own list of what the solver should hold, treat the edit as an equality at its strength,
 * and compare errors per strength instead of positions, since different solutions can be equally
 * cheap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/uikit/layout/solver/Solver.h"

namespace {

using uikit::layout::Constraint;
using uikit::layout::Relation;
using uikit::layout::Solver;
using uikit::layout::Variable;
using uikit::layout::strength::required;

// a·x + b·y relation c
struct Line {
    double a;
    double b;
    double c;
    Relation relation;
    double strength;

    bool isRequired() const { return strength >= required; }

    // The error is the plain difference, not a distance scaled by the coefficients. For 2x - y <=
    // 10 at (8, 2) the difference is 14 - 10 = 4, so the error is 4; with >= it would be 0.
    double violation(double x, double y) const {
        double difference = a * x + b * y - c;
        switch (relation) {
            case Relation::equal: return std::fabs(difference);
            case Relation::lessOrEqual: return std::max(0.0, difference);
            case Relation::greaterOrEqual: return std::max(0.0, -difference);
        }
        return 0;
    }
};

// The summed error at each strength, the strongest first: costs compare strength by strength.
using Cost = std::map<double, double, std::greater<>>;

// -1, 0 or 1 as `a` is cheaper, as cheap (within a tolerance relative to the sizes) or dearer than `b`.
int compareCosts(const Cost& a, const Cost& b) {
    // Only the keys of this union matter: a strength found in one cost alone counts as zero error
    // in the other.
    Cost strengths = a;
    strengths.insert(b.begin(), b.end());
    for (const auto& [strength, unused] : strengths) {
        double left = a.contains(strength) ? a.at(strength) : 0;
        double right = b.contains(strength) ? b.at(strength) : 0;
        // The strongest strength that differs decides, whatever the weaker ones say. The tolerance
        // grows with the errors: 200 and 200.0001 are equal, because 0.0001 is below 0.0002.
        if (std::fabs(left - right) > 1e-6 * std::max({1.0, left, right})) return left < right ? -1 : 1;
    }
    return 0;
}

std::string describe(const Cost& cost) {
    std::string text;
    for (const auto& [strength, error] : cost) text += std::to_string(strength) + ": " + std::to_string(error) + " ";
    return text;
}

// Required lines are left out, so a cost means something only for a point that holdsRequired
// accepts.
Cost costAt(const std::vector<Line>& lines, double x, double y) {
    Cost cost;
    for (const Line& line : lines) {
        if (!line.isRequired()) cost[line.strength] += line.violation(x, y);
    }
    return cost;
}

bool holdsRequired(const std::vector<Line>& lines, double x, double y, double slack) {
    return std::all_of(lines.begin(), lines.end(),
                       [&](const Line& line) { return !line.isRequired() || line.violation(x, y) <= slack; });
}

// The error at each strength is convex and linear between the lines, and the required box bounds the plane, so
// the cheapest solution, strength by strength, lies where two lines cross.
std::optional<Cost> cheapestCost(const std::vector<Line>& lines) {
    // Stays empty when no crossing satisfies the required lines; with the box among them, this
    // means that they contradict each other.
    std::optional<Cost> best;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            const Line& p = lines[i];
            const Line& q = lines[j];
            // Cramer's rule. For x = 30 and x + y = 50 the determinant is 1, x is 30 * 1 - 50 * 0
            // = 30 and y is 1 * 50 - 1 * 30 = 20.
            double determinant = p.a * q.b - q.a * p.b;
            // Parallel lines have no single crossing. Coefficients are small whole numbers, so any
            // other determinant is at least 1 in size.
            if (std::fabs(determinant) < 1e-9) continue;
            double x = (p.c * q.b - q.c * p.b) / determinant;
            double y = (p.a * q.c - q.a * p.c) / determinant;
            // The slack keeps a corner that rounding has pushed slightly off another required line
            // through it.
            if (!holdsRequired(lines, x, y, 1e-7)) continue;
            Cost cost = costAt(lines, x, y);
            if (!best || compareCosts(cost, *best) < 0) best = cost;
        }
    }
    return best;
}

Line randomLine(std::mt19937& random) {
    std::uniform_int_distribution<int> coefficient(-2, 2);
    std::uniform_int_distribution<int> constant(-20, 120);
    std::uniform_int_distribution<int> relation(0, 2);
    // Required stands twice, so about one line in three is required and conflicts between required
    // lines come up often.
    const double strengths[] = {250, 500, 750, 999, required, required};
    std::uniform_int_distribution<int> strength(0, 5);
    Line line{0, 0, double(constant(random)), Relation(relation(random)), strengths[strength(random)]};
    // With both coefficients zero the line would constrain neither variable, so they are drawn
    // again.
    while (line.a == 0 && line.b == 0) {
        line.a = coefficient(random);
        line.b = coefficient(random);
    }
    return line;
}

// The constraint is kept beside its line because equality is shared identity: one rebuilt from the
// same numbers would not be found by removeConstraint.
struct Added {
    Constraint constraint;
    Line line;
};

TEST(SolverAgainstBruteForce, FindsTheCheapestSolutionOfRandomSystems) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        Variable x;
        Variable y;
        Solver solver;
        std::vector<Added> added;
        std::optional<Line> edit;

        auto constraintFor = [&](const Line& line) {
            return Constraint(line.a * x + line.b * y, line.relation, line.c, line.strength);
        };
        // Collects what should hold now: the added lines, the edit if there is one, and optionally
        // a line still being considered.
        auto linesWith = [&](std::optional<Line> extra) {
            std::vector<Line> lines;
            for (const Added& entry : added) lines.push_back(entry.line);
            if (edit) lines.push_back(*edit);
            if (extra) lines.push_back(*extra);
            return lines;
        };

        // A required box from 0 to 100 in both directions bounds the plane, which the search over
        // crossings relies on. Removal picks indexes from `bounds` up, so these four stay.
        for (Line bound : {Line{1, 0, 0, Relation::greaterOrEqual, required}, Line{1, 0, 100, Relation::lessOrEqual, required},
                           Line{0, 1, 0, Relation::greaterOrEqual, required}, Line{0, 1, 100, Relation::lessOrEqual, required}}) {
            added.push_back({constraintFor(bound), bound});
            ASSERT_TRUE(solver.addConstraint(added.back().constraint));
        }
        constexpr std::size_t bounds = 4;

        for (int step = 0; step < 16; ++step) {
            int action = std::uniform_int_distribution<int>(0, 9)(random);
            if (action < 6) {
                Line line = randomLine(random);
                Constraint constraint = constraintFor(line);
                // A line below required can always be added. A required one fits if some crossing
                // still satisfies every required line, itself included.
                bool fits = !line.isRequired() || cheapestCost(linesWith(line)).has_value();
                // Variables change only when the solver writes them, so the solution is written
                // out before the attempt to have something to compare a refused add with.
                solver.updateVariables();
                double xBefore = x.value();
                double yBefore = y.value();
                ASSERT_EQ(solver.addConstraint(constraint), fits) << "step " << step;
                if (fits) {
                    added.push_back({constraint, line});
                } else {
                    solver.updateVariables();
                    EXPECT_NEAR(x.value(), xBefore, 1e-6) << "step " << step;
                    EXPECT_NEAR(y.value(), yBefore, 1e-6) << "step " << step;
                }
            } else if (action < 8) {
                if (added.size() == bounds) continue;
                std::size_t index = bounds + random() % (added.size() - bounds);
                solver.removeConstraint(added[index].constraint);
                added.erase(added.begin() + std::ptrdiff_t(index));
            } else if (action == 8 || !edit) {
                // An edit is created on action 8, or on 9 when there is none to remove. A
                // suggestion follows at once and replaces the placeholder 0 in the line.
                if (!edit) {
                    const double strengths[] = {250, 500, 999};
                    double strength = strengths[random() % 3];
                    solver.addEditVariable(x, strength);
                    edit = Line{1, 0, 0, Relation::equal, strength};
                }
                // The range reaches past the box, so some suggestions cannot be met: 110 leaves an
                // error of at least 10, as x stops at 100.
                edit->c = std::uniform_int_distribution<int>(-10, 110)(random);
                solver.suggestValue(x, edit->c);
            } else {
                solver.removeEditVariable(x);
                edit.reset();
            }

            solver.updateVariables();
            std::vector<Line> lines = linesWith(std::nullopt);
            std::optional<Cost> cheapest = cheapestCost(lines);
            // Refused lines were not recorded, so the required lines in the list are consistent
            // and a cheapest solution must exist.
            ASSERT_TRUE(cheapest.has_value());
            EXPECT_TRUE(holdsRequired(lines, x.value(), y.value(), 1e-6))
                << "step " << step << " at " << x.value() << ", " << y.value();
            const Cost cost = costAt(lines, x.value(), y.value());
            EXPECT_EQ(compareCosts(cost, *cheapest), 0) << "step " << step << " at " << x.value() << ", " << y.value()
                                                        << ": " << describe(cost) << "instead of " << describe(*cheapest);
        }
    }
}

double valueOf(const uikit::layout::Expression& expression) {
    double value = expression.constant();
    for (const uikit::layout::Term& term : expression.terms()) value += term.coefficient * term.variable.value();
    return value;
}

// The expression is already left minus right, so the relation is measured against zero.
double violationOf(const Constraint& constraint) {
    double value = valueOf(constraint.expression());
    switch (constraint.relation()) {
        case Relation::equal: return std::fabs(value);
        case Relation::lessOrEqual: return std::max(0.0, value);
        case Relation::greaterOrEqual: return std::max(0.0, -value);
    }
    return 0;
}

struct Outcome {
    Cost cost;
    double worstRequiredViolation = 0;
};

// Reads the values the variables hold at the moment, so it measures whichever solver last wrote
// them.
Outcome outcomeOf(const std::vector<Constraint>& constraints) {
    Outcome outcome;
    for (const Constraint& constraint : constraints) {
        if (constraint.isRequired()) {
            outcome.worstRequiredViolation = std::max(outcome.worstRequiredViolation, violationOf(constraint));
        } else {
            outcome.cost[constraint.strength()] += violationOf(constraint);
        }
    }
    return outcome;
}

// Many variables and long runs of adds, removals and suggestions: the solver changed step by step must stay as
// cheap as one built at once from the constraints that are left.
TEST(SolverAgainstAFreshSolver, StaysOptimalThroughLongRunsOfChanges) {
    constexpr int variableCount = 8;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        std::vector<Variable> variables(variableCount);
        Solver solver;
        std::vector<Constraint> live;
        std::optional<Constraint> edit;
        // The reference stays valid because the vector is not resized after this.
        const Variable& edited = variables[0];

        // Each variable gets required bounds of 0 and 500 and a wish at strength 100, weaker than
        // every random constraint and the edit, so it decides only what they leave open.
        for (const Variable& variable : variables) {
            live.emplace_back(variable, Relation::greaterOrEqual, 0);
            live.emplace_back(variable, Relation::lessOrEqual, 500);
            live.emplace_back(variable, Relation::equal, double(random() % 400), 100);
        }
        for (const Constraint& constraint : live) ASSERT_TRUE(solver.addConstraint(constraint));
        const std::size_t permanent = live.size();

        for (int step = 0; step < 40; ++step) {
            SCOPED_TRACE(step);
            int action = std::uniform_int_distribution<int>(0, 19)(random);
            if (action < 12) {
                uikit::layout::Expression expression(-double(random() % 300));
                int termCount = 2 + int(random() % 2);
                for (int i = 0; i < termCount; ++i) {
                    // The coefficient may be 0 and a variable may be drawn twice, so terms can
                    // cancel and even leave a bare constant. The verdict on such a constraint
                    // comes from the fresh solver below.
                    expression += double(int(random() % 5) - 2) * uikit::layout::Expression(variables[random() % variableCount]);
                }
                const double strengths[] = {250, 500, 750, 999, required, required};
                Constraint constraint(expression, Relation(random() % 3), 0, strengths[random() % 6]);
                // The edit is left out here: at strength 600 it is not required, so it cannot
                // decide whether the constraint fits.
                Solver fresh;
                for (const Constraint& existing : live) ASSERT_TRUE(fresh.addConstraint(existing));
                bool fits = fresh.addConstraint(constraint);
                ASSERT_EQ(solver.addConstraint(constraint), fits);
                if (fits) live.push_back(constraint);
            } else if (action < 17) {
                // Only the constraints after the permanent ones may go; with none there, the step
                // ends without a check.
                if (live.size() == permanent) continue;
                std::size_t index = permanent + random() % (live.size() - permanent);
                solver.removeConstraint(live[index]);
                live.erase(live.begin() + std::ptrdiff_t(index));
            } else if (action < 19 || !edit) {
                if (!edit) solver.addEditVariable(edited, 600);
                double value = double(random() % 600);
                solver.suggestValue(edited, value);
                // A constraint cannot be changed once made, so each suggestion replaces it with a
                // new equality at the strength of the edit.
                edit = Constraint(edited, Relation::equal, value, 600);
            } else {
                solver.removeEditVariable(edited);
                edit.reset();
            }

            std::vector<Constraint> all = live;
            if (edit) all.push_back(*edit);
            solver.updateVariables();
            // Both solvers write into the same variables, so this solution must be measured before
            // the fresh solver's updateVariables overwrites it.
            Outcome changed = outcomeOf(all);
            Solver fresh;
            for (const Constraint& constraint : all) ASSERT_TRUE(fresh.addConstraint(constraint));
            fresh.updateVariables();
            Outcome built = outcomeOf(all);
            EXPECT_LE(changed.worstRequiredViolation, 1e-6);
            EXPECT_EQ(compareCosts(changed.cost, built.cost), 0) << describe(changed.cost) << "instead of " << describe(built.cost);
        }
    }
}

}  // namespace
