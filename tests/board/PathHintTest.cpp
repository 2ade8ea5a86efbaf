// Hints on every campaign level: pressed from an empty board they only ever draw the solution, and a
// drawing that cannot be finished is told as such.
#include "board/PathHint.h"
#include "board/GameBoard.h"
#include "board/PathEngine.h"
#include "board/Solver.h"
#include "campaign/CampaignFile.h"
#include "support/TouchHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {
using Cells = std::vector<IntVector2>;
using Answer = PathHint::Answer;

// Segments of a kind as unordered pairs of cells.
using Segments = std::set<std::pair<std::pair<int, int>, std::pair<int, int>>>;
Segments SegmentsOf(const Cells& path) {
    Segments out;
    for (size_t i = 1; i < path.size(); ++i) {
        std::pair<int, int> a{path[i - 1].x, path[i - 1].y}, b{path[i].x, path[i].y};
        out.insert(std::minmax(a, b));
    }
    return out;
}

bool Within(const Segments& inner, const Segments& outer) {
    return std::includes(outer.begin(), outer.end(), inner.begin(), inner.end());
}

struct Level {
    GameBoard board;
    PathEngine engine{board};
    explicit Level(const BoardLayout& layout) {
        board.InitLevel(layout);
        engine.Begin();
    }
    // Draws `steps` cells of the hint (all of them with -1) through the engine, as a finger would.
    void Follow(const PathHint& hint, int steps) {
        engine.Resume(hint.kind, hint.from);
        for (int i = 0; i < int(hint.rest.size()) && (steps < 0 || i < steps); ++i)
            engine.DragTo(hint.rest[size_t(i)]);
        engine.Lift();
    }
};

class PathHintCampaign : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(LoadCampaign(CampaignFile::DefaultPath(), campaign, error)) << error;
    }
    static inline GameProgression campaign;
};

TEST_F(PathHintCampaign, HintsFromAnEmptyBoardDrawOnlyTheSolutionUntilItIsSolved) {
    for (const auto& set : campaign.stages)
        for (int l = 0; l < set->LevelCount(); ++l) {
            const BoardLayout& layout = *set->Item(l);
            const std::string name = set->stageId + " " + std::to_string(l + 1);
            const SolverResult solution = Solver::Solve(layout);
            ASSERT_TRUE(solution.Unique()) << name;
            Level level(layout);
            // Three presses: the cell, one step, the rest of the path; again until the level is solved.
            for (int round = 0; round < 3 && !level.board.GridComplete(); ++round) {
                const PathHint hint = PathHints::Find(layout, level.engine.State());
                ASSERT_EQ(hint.answer, Answer::Step) << name << " round " << round;
                const Cells& path = *level.engine.GetPathOfType(hint.kind);
                EXPECT_TRUE(path.empty() ? layout.At(hint.from.x, hint.from.y).isEnding
                                         : path.back() == hint.from)
                    << name << ": the marked cell is where the path goes on";
                level.Follow(hint, 1);
                level.Follow(PathHints::Find(layout, level.engine.State()), -1);
                for (int k = 0; k < 3; ++k)
                    ASSERT_TRUE(
                        Within(SegmentsOf(*level.engine.GetPath(k)), SegmentsOf(solution.paths[size_t(k)])))
                        << name << ": a hint drew outside the solution";
            }
            EXPECT_TRUE(level.board.GridComplete()) << name << ": three rounds of hints join every path";
            EXPECT_EQ(PathHints::Find(layout, level.engine.State()).answer, Answer::Solved) << name;
        }
}

TEST_F(PathHintCampaign, ADrawingThatCannotBeFinishedIsToldAsSuch) {
    int wrong = 0;
    for (const auto& set : campaign.stages)
        for (int l = 0; l < set->LevelCount(); ++l) {
            const BoardLayout& layout = *set->Item(l);
            const std::string name = set->stageId + " " + std::to_string(l + 1);
            const SolverResult solution = Solver::Solve(layout);
            // A first step the rules allow but the solution does not take.
            Level level(layout);
            int kind = 0;
            while (solution.paths[size_t(kind)].empty()) ++kind;
            const Cells& right = solution.paths[size_t(kind)];
            const PathState start = level.engine.State();
            bool drawn = false;
            for (int dx = -1; dx <= 1 && !drawn; ++dx)
                for (int dy = -1; dy <= 1 && !drawn; ++dy) {
                    const IntVector2 to = right[0] + IntVector2(dx, dy);
                    if (to == right[1] || !level.board.InBounds(to) || (dx == 0 && dy == 0)) continue;
                    level.engine.TouchDown(right[0]);
                    drawn = !level.engine.DragTo(to).empty() && level.engine.GetPath(kind)->size() == 2;
                    level.engine.Lift();
                    if (!drawn) level.engine.Restore(start);
                }
            if (!drawn) continue;
            ++wrong;
            EXPECT_EQ(PathHints::Find(layout, level.engine.State()).answer, Answer::Stuck) << name;
            EXPECT_FALSE(PathHints::CanFinish(layout, level.engine.State())) << name;
        }
    EXPECT_GT(wrong, 300) << "most levels offer a wrong first step to try";
}

TEST(PathHint, AJoinedPathThatLeftANodeShortIsStuckThoughEverySegmentIsRight) {
    // The solution loops through the node over the two cells above; a path straight across skips the loop.
    const BoardLayout layout = TouchHarness::Layout({"a a .", "A 2 A", ". . ."});
    ASSERT_TRUE(Solver::Solve(layout).Unique());
    Level level(layout);
    level.engine.TouchDown({0, 1});
    level.engine.DragTo({1, 1});
    level.engine.DragTo({2, 1});
    level.engine.Lift();
    ASSERT_TRUE(level.engine.IsPathComplete(CellType::TYPE1));
    EXPECT_EQ(PathHints::Find(layout, level.engine.State()).answer, Answer::Stuck);

    // Stepped back onto the node, it can be finished again, and the hint takes the loop.
    level.engine.TouchDown({1, 1});
    level.engine.Lift();
    const PathHint hint = PathHints::Find(layout, level.engine.State());
    ASSERT_EQ(hint.answer, Answer::Step);
    EXPECT_EQ(hint.from, IntVector2(1, 1));
    EXPECT_EQ(hint.rest.size(), 4u) << "round the loop and out";
    EXPECT_EQ(hint.rest.back(), IntVector2(2, 1));
    EXPECT_TRUE(hint.sure) << "one way on is left once the path stands on the node";
}
} // namespace
