// The board by keys: where the cursor shows and steps, and what it draws through the path engine.
#include "board/KeyCursor.h"
#include "board/GameBoard.h"
#include "board/PathEngine.h"
#include "support/TouchHarness.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
using Cells = std::vector<IntVector2>;
using K = CursorKey;
using CT = CellType;

// The TYPE1 endings are (1, 0) and (2, 1), the TYPE2 ones (0, 1) and (2, 2); the node takes both kinds.
const std::vector<std::string> kRows = {". A a", "B 2 A", ". b B"};

// A cursor with the engine and board it works on, and no scene. The engine is built on a reference
// to the board, so the board has to be declared before it.
struct Keys {
    BoardLayout layout = TouchHarness::Layout(kRows);
    GameBoard board;
    PathEngine engine{board};
    KeyCursor cursor;
    Keys() {
        // The level goes in first, so that the engine and then the cursor begin on a loaded board.
        board.InitLevel(layout);
        engine.Begin();
        cursor.Begin();
    }
};

TEST(KeyCursor, FirstEndingsAreFoundInReadingOrder) {
    Keys k;
    // Row 0 is read from the left before row 1, so (1, 0) is found before (2, 1). A kind without
    // endings gives an empty result, as TYPE3 does below.
    EXPECT_EQ(KeyCursor::FirstEnding(k.board, CT::TYPE1), IntVector2(1, 0));
    EXPECT_EQ(KeyCursor::FirstEnding(k.board, CT::TYPE2), IntVector2(0, 1));
    EXPECT_FALSE(KeyCursor::FirstEnding(k.board, CT::TYPE3));
}

TEST(KeyCursor, KeysShowStepPickDrawAndPutDownUntilTheLevelIsSolved) {
    struct Press {
        CursorKey key;
        IntVector2 cell;
        bool holding;
        const char* what;
        // Left unset, the events are not compared at all, whereas an empty list demands that the
        // key told nothing.
        std::optional<PathEvents> told = std::nullopt;
        // Compared for every key, so leaving it unset means that no segment may block the step.
        std::optional<Segment> blocked = std::nullopt;
    };
    // One game from the first row to the last: each key starts from the cursor and drawing the
    // rows before it left, so a row cannot be moved or dropped alone. The first path draws (2, 0)
    // to (1, 1), which is why UpRight from the node is blocked later on.
    const std::vector<Press> presses = {
        {K::Down, {1, 0}, false, "the first key shows the cursor on the first kind's first ending"},
        {K::PickOrPut, {1, 0}, true, "picks up the path at its ending"},
        {K::Right,
         {2, 0},
         true,
         "a step draws",
         PathEvents{{PathEvent::Kind::Touched, {2, 0}},
                    {PathEvent::Kind::GridUpdated},
                    {PathEvent::Kind::CellTouched}}},
        {K::DownLeft, {1, 1}, true, "a diagonal step onto the node"},
        {K::Right, {2, 1}, true, "onto the second ending"},
        {K::Right, {2, 1}, true, "the edge of the board stops the cursor"},
        {K::PickOrPut, {2, 1}, false, "puts the path down"},
        {K::NextKind, {0, 1}, false, "the next kind's first ending"},
        {K::Up, {0, 0}, false, "without a path the cursor only moves"},
        {K::Down, {0, 1}, false, ""},
        {K::PickOrPut, {0, 1}, true, ""},
        {K::Right, {1, 1}, true, "through the node again"},
        {K::Up,
         {1, 1},
         true,
         "another kind's ending refuses the step",
         PathEvents{{PathEvent::Kind::Refused, {1, 0}}}},
        {K::UpRight,
         {1, 1},
         true,
         "a segment already drawn blocks it",
         PathEvents{},
         Segment{{1, 1}, {2, 0}}},
        {K::Down, {1, 2}, true, ""},
        {K::Right, {2, 2}, true, ""},
        {K::PickOrPut, {2, 2}, false, ""},
        {K::PreviousKind, {1, 0}, false, "back to the first kind, wrapping around"},
        {K::PreviousKind, {0, 1}, false, ""},
    };
    Keys k;
    for (const Press& p : presses) {
        const CursorMove move = k.cursor.Press(p.key, k.engine, k.board);
        EXPECT_TRUE(k.cursor.Shown()) << p.what;
        EXPECT_EQ(k.cursor.Cell(), p.cell) << p.what;
        // The engine is asked as well, because the drag is kept there and may belong to a finger.
        EXPECT_EQ(k.cursor.Holding(k.engine), p.holding) << p.what;
        if (p.told) {
            EXPECT_EQ(move.events, *p.told) << p.what;
        }
        EXPECT_EQ(move.blocked, p.blocked) << p.what;
    }
    // The refused and blocked steps left no cell behind, nor did moving the cursor without a path.
    EXPECT_EQ(*k.engine.GetPathOfType(CT::TYPE1), (Cells{{1, 0}, {2, 0}, {1, 1}, {2, 1}}));
    EXPECT_EQ(*k.engine.GetPathOfType(CT::TYPE2), (Cells{{0, 1}, {1, 1}, {1, 2}, {2, 2}}));
    // The two paths make 4 + 4 = 8 visits: one for each of the six shape cells and two for the
    // node.
    EXPECT_TRUE(k.board.GridComplete());
}

TEST(KeyCursor, AJumpPutsTheHeldPathDownAndAFingersDragIsLeftAlone) {
    Keys k;
    // The key does not jump yet: the cursor shows on the first kind, not the second.
    k.cursor.Press(K::NextKind, k.engine, k.board);
    EXPECT_EQ(k.cursor.Cell(), IntVector2(1, 0)) << "Tab as the first key also only shows the cursor";
    k.cursor.Press(K::PickOrPut, k.engine, k.board);
    k.cursor.Press(K::Right, k.engine, k.board);
    const CursorMove jump = k.cursor.Press(K::NextKind, k.engine, k.board);
    // The held path is put down before the cursor leaves for the other kind, so the drag ends with
    // its usual event.
    EXPECT_EQ(jump.events, (PathEvents{{PathEvent::Kind::Ended}}));
    EXPECT_FALSE(k.engine.IsDragging());
    EXPECT_EQ(*k.engine.GetPathOfType(CT::TYPE1), (Cells{{1, 0}, {2, 0}})) << "the drawing stays";

    k.engine.TouchDown({2, 2}); // a finger takes the other kind
    // The engine is dragging, but not for the cursor, so the key neither picks up a path nor ends
    // the finger's drag.
    EXPECT_TRUE(k.cursor.Press(K::PickOrPut, k.engine, k.board).events.empty());
    EXPECT_FALSE(k.cursor.Holding(k.engine));
    // The cursor stood on (0, 1), and a step right leads to (1, 1), a neighbour of (2, 2) with
    // room left. Passed on to the engine, it would have lengthened the finger's path.
    k.cursor.Press(K::Right, k.engine, k.board);
    EXPECT_EQ(*k.engine.GetPathOfType(CT::TYPE2), (Cells{{2, 2}})) << "the keys do not drag a finger's path";
}
} // namespace
