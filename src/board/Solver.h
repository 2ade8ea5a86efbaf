// Exact solver of levels under the drawing rules: finds one solution and counts solutions up to a limit.
#pragma once
#include "board/BoardData.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class SegmentModel;

struct SolverResult {
    // The layout is malformed (see error); nothing was searched.
    bool malformed = false;
    std::string error;
    bool solvable = false;
    // Distinct solutions found, at most the limit. Two solutions are the same when every kind uses the
    // same segments: tracing a loop through a node the other way round draws the same picture.
    int solutionCount = 0;
    // False when the node budget ran out before the count was settled.
    bool complete = true;
    // The first solution: one cell list per kind (TYPE1, TYPE2, TYPE3), empty for an absent kind. Each
    // runs from the kind's first ending in row order to the other.
    std::array<std::vector<IntVector2>, 3> paths;
    // Search effort: the number of decisions tried (a segment drawn with a kind, or left out of it).
    uint64_t nodes = 0;

    bool Unique() const { return complete && solutionCount == 1; }
};

namespace Solver {
// The largest board the solver takes.
constexpr int kMaxCells = 256;

// Whether the layout can be played at all: a size of 1 to MAX_CELLS cells with a matching cell array, every
// present kind with exactly two endings, endings only on shape cells, shape cells with one visit, nodes
// with at least one pip, and at least one kind.
bool CheckLayout(const BoardLayout& layout, std::string& error);

// Searches the layout. Stops after max_solutions distinct solutions (at least 1), or when max_nodes
// decisions have been tried (0: no budget), clearing complete.
SolverResult Solve(const BoardLayout& layout, int maxSolutions = 2, uint64_t maxNodes = 0);
// The same search from a model some of whose segments are already narrowed (a drawing to go on from).
SolverResult Solve(SegmentModel model, int maxSolutions = 2, uint64_t maxNodes = 0);
} // namespace Solver
