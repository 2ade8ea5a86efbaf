// The runtime board: level kinds, move compatibility and capacity, visit counts and completion.
#include "board/GameBoard.h"
#include "engine/Log.h"
#include "support/TouchHarness.h"

#include <gtest/gtest.h>

namespace {
using CT = CellType;

// Each test gets its own scene with one board component, and Load turns rows of text into a layout
// and hands it to the board. In the rows, a capital letter is an ending, a small letter a plain
// cell of that kind, a digit a node with that many pips and a dot an empty cell. A test may load
// several boards in turn; each load replaces the one before.
struct GameBoardTest : ::testing::Test {
    Scene scene;
    GameBoard* board = scene.CreateObject("GameBoard")->AddComponent<GameBoard>();
    // Kept as a member because the board hands out references to these very cells, so the layout
    // has to live as long as the board uses it.
    BoardLayout layout;
    void Load(const std::vector<std::string>& rows) {
        layout = TouchHarness::Layout(rows);
        board->InitLevel(layout);
    }
};

TEST_F(GameBoardTest, LevelTypesFollowTheFixedOrderAndSkipEmptyCells) {
    Log::Capture capture;
    // Nothing is loaded yet, so the query answers false and logs a warning.
    EXPECT_FALSE(board->LevelContainsType(CT::TYPE1));
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Level Types array null"), 1);

    // The node comes first in reading order, yet TYPE2 is listed before MULTI, and the three cells
    // of TYPE2 give one entry.
    Load({"2 B .", "b 3 B"});
    EXPECT_EQ(*board->GetLevelTypes(), (std::vector<CT>{CT::TYPE2, CT::MULTI}));
    EXPECT_TRUE(board->LevelContainsType(CT::MULTI));
    EXPECT_FALSE(board->LevelContainsType(CT::Null));
    EXPECT_FALSE(board->LevelContainsType(CT::TYPE1));

    Load({"C a B", "A c b"});
    EXPECT_EQ(*board->GetLevelTypes(), (std::vector<CT>{CT::TYPE1, CT::TYPE2, CT::TYPE3}));
}

TEST_F(GameBoardTest, NodesIndexRowAfterRowAndShareTheLayoutCells) {
    Load({"A . a", "2 a A"});
    ASSERT_EQ(board->GetNodes().size(), 6u);
    // The index is y * width + x, so cell (1, 1) on a board three wide is 1 * 3 + 1 = 4.
    EXPECT_EQ(board->GetNodes()[4], (BoardGridNode{{1, 1}, 0}));
    // Compares addresses, not values: an equal copy of the cell would fail here.
    EXPECT_EQ(&board->GetCell({2, 1}), &layout.At(2, 1));
    EXPECT_EQ(board->GetCellType(0, 1), CT::MULTI);
    EXPECT_TRUE(board->IsNodeEnding({0, 0}));
    EXPECT_FALSE(board->IsNodeEnding({2, 0}));
}

TEST_F(GameBoardTest, ConnectionsCountOnlyTheCellEnteredOrLeft) {
    Load({"A 3 A"});
    // No step enters the first cell of a path, so its visit has to be counted by StartConnection.
    board->StartConnection({0, 0});
    board->AddConnection({0, 0}, {1, 0});
    // The middle cell has now been entered once and left once. Its count stays 1, because
    // AddConnection counts its second cell only.
    board->AddConnection({1, 0}, {2, 0});
    EXPECT_EQ(board->GetNumCrossing({0, 0}), 1);
    EXPECT_EQ(board->GetNumCrossing({1, 0}), 1);
    EXPECT_EQ(board->GetNumCrossing({2, 0}), 1);
    // The cell being left comes first and the one stepped back to second; only the first loses its
    // visit.
    board->RemoveConnection({2, 0}, {1, 0});
    EXPECT_EQ(board->GetNumCrossing({2, 0}), 0);
    EXPECT_EQ(board->GetNumCrossing({1, 0}), 1);
    // The form with one cell takes back the visit of a cell that has none before it.
    board->RemoveConnection({1, 0});
    EXPECT_EQ(board->GetNumCrossing({1, 0}), 0);
    // Cell (0, 0) still holds the visit from its start, so the reset has something to clear.
    board->ResetGridNumConnections();
    EXPECT_EQ(board->GetNumCrossing({0, 0}), 0);
}

TEST_F(GameBoardTest, CompletionCountsVisitsAgainstCapacity) {
    Load({". . .", ". . ."});
    EXPECT_TRUE(board->GridComplete()) << "a board of empty cells is solved at once";

    Load({"A 2 .", ". . A"});
    EXPECT_FALSE(board->GridComplete());
    EXPECT_TRUE(board->CellComplete(IntVector2{0, 1}));
    board->StartConnection({0, 0});
    // A shape cell needs one visit. The second start brings it to two, which shows that completion
    // asks for at least the capacity, not exactly that number.
    board->StartConnection({0, 0});
    EXPECT_TRUE(board->CellComplete(IntVector2{0, 0})) << "two visits still complete a shape cell";
    board->StartConnection({2, 1});
    // Both endings are visited by now, so the node with one of its two visits is the only cell
    // that keeps the grid open.
    board->StartConnection({1, 0});
    EXPECT_FALSE(board->CellComplete(IntVector2{1, 0}));
    EXPECT_FALSE(board->GridComplete());
    board->StartConnection({1, 0});
    EXPECT_TRUE(board->GridComplete());
}

TEST_F(GameBoardTest, IsValidTypeChecksKindsThenCapacity) {
    // (0,0) a, (1,0) 2 pips, (2,0) b, (0,1) empty, (1,1) a, (2,1) 3 pips
    Load({"a 2 b", ". a 3"});
    // Names for the cells, so that each case below reads as a move from one to another.
    const IntVector2 a{0, 0}, multi{1, 0}, b{2, 0}, empty{0, 1}, a2{1, 1}, multi3{2, 1};
    struct Case {
        CT selected;
        IntVector2 from, to;
        bool expected;
    } cases[] = {
        {CT::TYPE1, a, multi, true},      {CT::TYPE1, a, a2, true},         {CT::TYPE1, a, b, false},
        {CT::TYPE1, a, empty, false},     {CT::TYPE1, multi, b, false},     {CT::TYPE2, multi, b, true},
        {CT::TYPE3, multi, multi3, true}, {CT::TYPE1, empty, empty, false},
    };
    // No cell has been visited yet, so these answers depend on the kinds alone. Leaving a node,
    // the selected kind decides: from the same node, b refuses TYPE1 and accepts TYPE2.
    for (const Case& c : cases)
        EXPECT_EQ(board->IsValidType(c.selected, c.from, c.to), c.expected)
            << c.from.ToString() << " -> " << c.to.ToString();

    board->StartConnection(multi);
    EXPECT_TRUE(board->IsValidType(CT::TYPE1, a, multi)) << "one of two pips used";
    board->StartConnection(multi);
    EXPECT_FALSE(board->IsValidType(CT::TYPE1, a, multi)) << "full node";
    // The same move to b was accepted in the table, before any visits.
    board->StartConnection(b);
    EXPECT_FALSE(board->IsValidType(CT::TYPE2, multi, b)) << "visited shape cell";
}

TEST_F(GameBoardTest, BadCoordinatesAndSizesLogAndStaySafe) {
    Log::Capture capture;
    Load({"A A"});
    EXPECT_EQ(board->GetCellType({5, 0}), CT::Null);
    board->StartConnection({-1, 0});
    EXPECT_EQ(board->GetNumCrossing({0, 3}), 0);
    // One error for each of the three calls above; the two reads still answer with Null and 0.
    EXPECT_EQ(capture.Count(LogLevel::Error, "outside the grid"), 3);

    // The sizes promise 4 * 4 = 16 cells but the list holds none. The board then takes size 0, and
    // with no cell left to visit it counts as complete.
    BoardLayout broken;
    broken.sizeX = 4;
    broken.sizeY = 4;
    board->InitLevel(broken);
    EXPECT_EQ(board->SizeX(), 0);
    EXPECT_TRUE(board->GridComplete());
    EXPECT_EQ(capture.Count(LogLevel::Error, "holds 0 cells"), 1);
}

TEST(StageTest, OutOfRangeLookupsLogAndReturnNone) {
    Log::Capture capture;
    Stage stage;
    EXPECT_EQ(stage.Item(0), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error, "No levels found!"), 1);
    // With 25 levels the last valid index is 24. Index 25 is the first one beyond the end and logs
    // another message than the empty stage did.
    for (int i = 0; i < 25; ++i) stage.levels.push_back(std::make_shared<BoardLayout>());
    EXPECT_NE(stage.Item(24), nullptr);
    EXPECT_EQ(stage.Item(25), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error, "Tried to fetch level out of bounds!"), 1);

    GameProgression progression;
    EXPECT_EQ(progression.Item(0), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error, "No stages found!"), 1);
    progression.stages.push_back(std::make_shared<Stage>());
    EXPECT_EQ(progression.Item(-1), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error, "Tried to fetch stage out of bounds!"), 1);
}
} // namespace
