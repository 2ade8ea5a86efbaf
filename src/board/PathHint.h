// Hints worked out from the level and the drawing on it: the next step of a path, or that none can follow.
#pragma once
#include "board/BoardData.h"
#include "board/PathState.h"
#include "core/IntVector2.h"

#include <cstdint>
#include <optional>
#include <vector>

// What the drawing allows next. A step is always one the rules take from the drawing as it is: the path
// of `kind` goes on from `from` (the end of its path, or the ending it starts on when it has none)
// through `rest`, to its other ending.
struct PathHint {
    enum class Answer {
        Step,    // the path of `kind` goes on through `rest`
        Stuck,   // the drawing cannot become a solution by drawing more
        Solved,  // every path is already joined as the solution needs
        Unknown, // the search ran out of its budget, or the level cannot be played
    };
    Answer answer = Answer::Unknown;
    CellType kind = CellType::TYPE1;
    IntVector2 from{};
    std::vector<IntVector2> rest;
    // The step follows from the drawing by deduction alone, without trying anything.
    bool sure = false;
};

namespace PathHints {
// Far more than the campaign's boards need after a drawing, and still within a frame.
constexpr uint64_t kBudget = 200'000;

// The hint for the drawing; kinds are tried in the drawing's order of recent use, then the others.
// With `kind`, that kind's path is the one to go on when it can.
PathHint Find(const BoardLayout& layout, const PathState& drawing,
              std::optional<CellType> kind = std::nullopt, uint64_t budget = kBudget);
// Whether more drawing can still make the drawing a solution (Unknown counts as yes).
bool CanFinish(const BoardLayout& layout, const PathState& drawing, uint64_t budget = kBudget);
} // namespace PathHints
