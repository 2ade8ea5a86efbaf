// The depth measure: how many deductions the hardest step of a level asks a player to follow ahead, and how
// many times a player who makes every plain deduction is stuck. docs/difficulty.md explains it.
#pragma once
#include "board/BoardData.h"

namespace Depth {
// Rounds of deductions one assumption is followed before it is given up.
constexpr int kMaxRounds = 64;

struct Measure {
    // The most deductions one stuck point needed before its easiest way on showed: the deductions that
    // follow, round after round, from the assumption refuted soonest until its contradiction (0: the
    // deductions alone solve the level).
    int hardestStep = 0;
    // The places where the deductions ran out and the player had to look ahead.
    int stuckPoints = 0;
    // 1 when one assumption always sufficed; 2 when some stuck point needed an assumption inside an
    // assumption.
    int lookahead = 0;
    // False when some stuck point found no way on within two assumptions, or the level has no solution.
    bool settled = true;
};

// The layout must be well formed (Solver::CheckLayout).
Measure Of(const BoardLayout& layout);
} // namespace Depth
