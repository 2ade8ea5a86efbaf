// Undo and redo of whole gestures: each step back or forward equals a replay of the edits up to it.
#include "board/EditHistory.h"
#include "board/GameBoard.h"
#include "board/PathEngine.h"
#include "support/TouchHarness.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

namespace {
using Cells = std::vector<IntVector2>;

// A finger's gesture: down on the first cell, through the others, up. Restart is a gesture of its own.
struct Restart {};
using Gesture = std::variant<Cells, Restart>;

struct Board {
    BoardLayout layout;
    GameBoard board;
    PathEngine engine{board};
    EditHistory history;
    explicit Board(const std::vector<std::string>& rows) : layout(TouchHarness::Layout(rows)) {
        board.InitLevel(layout);
        engine.Begin();
        history.Begin(engine.State());
    }
    // Plays the gesture as level play does: a finger's moves, then the state committed as it lifts.
    void Play(const Gesture& g) {
        if (std::holds_alternative<Restart>(g)) {
            if (std::optional<PathState> start = history.Restart()) engine.Restore(*start);
            return;
        }
        const Cells& cells = std::get<Cells>(g);
        engine.TouchDown(cells[0]);
        for (size_t i = 1; i < cells.size(); ++i) engine.DragTo(cells[i]);
        engine.Lift();
        history.Commit(engine.State());
    }
    std::vector<int> Counts() const {
        std::vector<int> counts;
        for (int y = 0; y < board.SizeY(); ++y)
            for (int x = 0; x < board.SizeX(); ++x) counts.push_back(board.GetNumCrossing({x, y}));
        return counts;
    }
};

// A board with a node of two pips in the middle, two kinds through it.
const std::vector<std::string> kRows = {"A a a A", ". 2 . .", "B b b B"};

// Each gesture with whether it is an edit (a step of its own).
struct Step {
    const char* what;
    Gesture gesture;
    bool edits;
};
const std::vector<Step> kSteps = {
    {"a drag of three cells", Cells{{0, 0}, {1, 0}, {2, 0}}, true},
    {"a tap on an empty cell", Cells{{0, 1}}, false},
    {"the path drawn on, through a step back", Cells{{2, 0}, {3, 0}, {2, 0}, {3, 0}}, true},
    {"the second kind through the node", Cells{{0, 2}, {1, 1}, {2, 2}}, true},
    {"cut back to a cell of its path", Cells{{1, 1}}, true},
    {"stepping back along the end", Cells{{1, 1}, {0, 2}}, true},
    {"a tap on a joined path's ending erases it", Cells{{3, 0}}, true},
    {"restart", Restart{}, true},
    {"restart of an empty board", Restart{}, false},
    {"the first path again", Cells{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, true},
};

// The state and visit counts after the first `count` gestures, played afresh without any undo.
std::pair<PathState, std::vector<int>> Replay(size_t count) {
    Board fresh(kRows);
    for (size_t i = 0; i < count; ++i) fresh.Play(kSteps[i].gesture);
    return {fresh.engine.State(), fresh.Counts()};
}

TEST(EditHistory, EveryUndoAndRedoEqualsAReplayUpToIt) {
    Board b(kRows);
    // after[k]: how many gestures the board shows at step k.
    std::vector<size_t> after = {0};
    for (size_t i = 0; i < kSteps.size(); ++i) {
        const size_t before = b.history.Position();
        b.Play(kSteps[i].gesture);
        EXPECT_EQ(b.history.Position(), before + (kSteps[i].edits ? 1 : 0)) << kSteps[i].what;
        if (kSteps[i].edits)
            after.push_back(i + 1);
        else
            after.back() = i + 1;
        ASSERT_EQ(b.engine.State(), Replay(i + 1).first) << kSteps[i].what;
    }
    ASSERT_EQ(b.history.Position() + 1, after.size());

    for (size_t k = after.size() - 1; k-- > 0;) {
        std::optional<PathState> back = b.history.Undo();
        ASSERT_TRUE(back) << "undo to step " << k;
        b.engine.Restore(*back);
        const auto [state, counts] = Replay(after[k]);
        EXPECT_EQ(b.engine.State(), state) << "undo to step " << k;
        EXPECT_EQ(b.Counts(), counts) << "undo to step " << k;
    }
    EXPECT_FALSE(b.history.CanUndo()) << "back at the level's start";
    EXPECT_FALSE(b.history.Undo());
    for (int path = 0; path < 3; ++path) EXPECT_TRUE(b.engine.GetPath(path)->empty());

    for (size_t k = 1; k < after.size(); ++k) {
        std::optional<PathState> forward = b.history.Redo();
        ASSERT_TRUE(forward) << "redo to step " << k;
        b.engine.Restore(*forward);
        const auto [state, counts] = Replay(after[k]);
        EXPECT_EQ(b.engine.State(), state) << "redo to step " << k;
        EXPECT_EQ(b.Counts(), counts) << "redo to step " << k;
    }
    EXPECT_FALSE(b.history.Redo()) << "nothing beyond the last edit";
}

TEST(EditHistory, ANewEditAfterUndoDropsTheRedoAndADragIsOneStep) {
    Board b(kRows);
    b.Play(Cells{{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    b.Play(Cells{{0, 2}, {1, 2}, {2, 2}, {3, 2}});
    EXPECT_EQ(b.history.Position(), 2u) << "a drag of four cells is one step";
    b.engine.Restore(*b.history.Undo());
    ASSERT_TRUE(b.history.CanRedo());

    b.Play(Cells{{1, 1}}); // a tap that changes nothing keeps the redo
    EXPECT_TRUE(b.history.CanRedo());
    b.Play(Cells{{0, 2}, {1, 1}});
    EXPECT_FALSE(b.history.CanRedo()) << "a new edit clears what could be redone";
    EXPECT_FALSE(b.history.Redo());
    b.engine.Restore(*b.history.Undo());
    EXPECT_EQ(*b.engine.GetPath(1), Cells{}) << "undo takes back the new edit, not the dropped one";
    EXPECT_EQ(*b.engine.GetPath(0), (Cells{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
}

TEST(EditHistory, AStateCommittedMidDragIsStoredAtRest) {
    Board b(kRows);
    b.engine.TouchDown({0, 0});
    b.engine.DragTo({1, 0});
    b.history.Commit(b.engine.State());
    b.engine.Lift();
    b.engine.Restore(*b.history.Undo());
    b.engine.Restore(*b.history.Redo());
    EXPECT_FALSE(b.engine.IsDragging()) << "a restored step never resumes a drag";
    EXPECT_EQ(*b.engine.GetPath(0), (Cells{{0, 0}, {1, 0}}));
}
} // namespace
