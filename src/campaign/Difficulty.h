// The campaign's difficulty measure: how much guessing a level takes a player who makes every plain
// deduction but no clever one. docs/difficulty.md explains it.
#pragma once
#include "board/BoardData.h"

#include <cstdint>

namespace Difficulty {
// Branch orders the measure averages over, and the guesses one order may take before it stops.
constexpr int kOrders = 16;
constexpr uint64_t kOrderBudget = 200000;

struct Measure {
    // Mean over the orders of the guesses made before the solution stood (0: the deductions alone solve
    // it, a fully forced level).
    double effort = 0;
    // The largest count of one order.
    uint64_t worst = 0;
    // False when an order ran out of its budget (its count then stands at the budget) or the level has
    // no solution; the effort is then only a lower bound.
    bool settled = true;
};

// The layout must be well formed (Solver::CheckLayout).
Measure Of(const BoardLayout& layout);
} // namespace Difficulty
