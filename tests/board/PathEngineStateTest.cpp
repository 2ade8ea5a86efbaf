// The path engine alone: cell moves in, events out, no scene anywhere; its state copied and handed back.
#include "board/GameBoard.h"
#include "board/PathEngine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "support/TouchHarness.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
using CT = CellType;
using Cells = std::vector<IntVector2>;
using K = PathEvent::Kind;

// A board and its engine as plain objects, the level loaded and its play begun.
struct LoneEngine {
    // The order of the members matters: the board refers to the layout's cells and the engine to
    // the board, so each is built after what it needs and destroyed before it.
    BoardLayout layout;
    GameBoard board;
    PathEngine engine{board};
    explicit LoneEngine(const std::vector<std::string>& rows) : layout(TouchHarness::Layout(rows)) {
        board.InitLevel(layout);
        engine.Begin();
    }
    // Draws a whole path as one gesture. The list must not be empty, and each cell should
    // neighbour the one before, since the engine does not fill gaps.
    void Draw(const Cells& cells) {
        engine.TouchDown(cells[0]);
        for (size_t i = 1; i < cells.size(); ++i) engine.DragTo(cells[i]);
        engine.Lift();
    }
    // Row after row, so two results taken on the same board compare cell by cell.
    std::vector<int> Counts() const {
        std::vector<int> counts;
        for (int y = 0; y < board.SizeY(); ++y)
            for (int x = 0; x < board.SizeX(); ++x) counts.push_back(board.GetNumCrossing({x, y}));
        return counts;
    }
};

TEST(PathEngineState, MovesAnswerWithTheirEventsWithoutAnyScene) {
    // An earlier test may have left a scene behind, so the check is that nothing changed, not that
    // there is none.
    const bool sceneBefore = Scene::HasCurrent();
    Log::Capture log;
    {
        // The inner block ends the engine's life before the checks after it, so they cover its
        // destruction as well.
        LoneEngine e({"A a A", "B b B"});
        // The constructor has begun play once already and dropped the events; beginning again
        // gives them back to compare.
        EXPECT_EQ(e.engine.Begin(), PathEvents{{K::GridUpdated}});
        EXPECT_EQ(e.engine.DragTo({1, 0}), PathEvents{}) << "no drag yet";
        EXPECT_EQ(e.engine.TouchDown({0, 0}),
                  (PathEvents{{K::Touched, {0, 0}}, {K::Started}, {K::GridUpdated}, {K::CellTouched}}));
        EXPECT_EQ(e.engine.DragTo({1, 1}), (PathEvents{{K::Refused, {1, 1}}})) << "another kind";
        // This cell is of the right kind, so the distance alone rules it out. Unlike a refused
        // neighbour, it gives no event.
        EXPECT_EQ(e.engine.DragTo({2, 0}), PathEvents{}) << "two cells away";
        EXPECT_EQ(e.engine.DragTo({1, 0}),
                  (PathEvents{{K::Touched, {1, 0}}, {K::GridUpdated}, {K::CellTouched}}));
        // Stepping back gives the same events as stepping forward, with the cell returned to. A
        // listener that needs the direction has to look at the path.
        EXPECT_EQ(e.engine.DragTo({0, 0}),
                  (PathEvents{{K::Touched, {0, 0}}, {K::GridUpdated}, {K::CellTouched}}))
            << "a step back";
        // The step back took this cell off the path, so it must be drawn again before the ending
        // is in reach.
        e.engine.DragTo({1, 0});
        e.engine.DragTo({2, 0});
        EXPECT_TRUE(e.engine.IsPathComplete(CT::TYPE1));
        EXPECT_FALSE(e.engine.IsAllPathsComplete()) << "the TYPE2 path is still open";
        EXPECT_EQ(e.engine.Lift(), PathEvents{{K::Ended}});
        EXPECT_EQ(e.engine.Lift(), PathEvents{}) << "no drag to end";
        e.Draw({{0, 1}, {1, 1}, {2, 1}});
        EXPECT_TRUE(e.engine.IsAllPathsComplete());
        EXPECT_TRUE(e.board.GridComplete());
        // The drag was lifted long before, and a second lift would give nothing, but ending play
        // still tells it.
        EXPECT_EQ(e.engine.End(), PathEvents{{K::Ended}}) << "told once when play ends, drag or not";
    }
    EXPECT_EQ(Scene::HasCurrent(), sceneBefore) << "the engine made no scene";
    EXPECT_EQ(log.Count(LogLevel::Warning, "No instance"), 0) << "and looked up no instance";
}

TEST(PathEngineState, ACopiedStateComesBackWholeAfterMoreDrawing) {
    LoneEngine e({"A 2 a A", "B 2 b B"});
    e.Draw({{0, 0}, {1, 0}, {2, 0}});
    e.engine.TouchDown({3, 1});
    e.engine.DragTo({2, 1}); // the copy is taken in the middle of a drag
    // Must be a copy of its own: the drawing below may not change it.
    const PathState copy = e.engine.State();
    const std::vector<int> counts = e.Counts();
    ASSERT_EQ(copy.paths[0], (Cells{{0, 0}, {1, 0}, {2, 0}}));
    ASSERT_EQ(copy.paths[1], (Cells{{3, 1}, {2, 1}}));

    // More drawing: both paths joined, the node cells full, then the first path started again.
    e.engine.DragTo({1, 1});
    e.engine.DragTo({0, 1});
    e.engine.Lift();
    e.Draw({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    ASSERT_TRUE(e.engine.IsAllPathsComplete());
    e.engine.TouchDown({3, 0});
    // Guards the checks that follow, which would pass with a Restore that does nothing if the
    // state were still the same.
    ASSERT_NE(e.engine.State(), copy);

    e.engine.Restore(copy);
    EXPECT_EQ(e.engine.State(), copy);
    EXPECT_EQ(*e.engine.GetPathOfType(CT::TYPE1), (Cells{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(*e.engine.GetPathOfType(CT::TYPE2), (Cells{{3, 1}, {2, 1}}));
    EXPECT_FALSE(e.engine.IsPathComplete(CT::TYPE1));
    EXPECT_FALSE(e.engine.IsAllPathsComplete());
    EXPECT_FALSE(e.board.GridComplete());
    // The counts are read from the board, so restoring has to bring the board back too, not only
    // the engine's paths.
    EXPECT_EQ(e.Counts(), counts) << "the visits follow the paths";
    EXPECT_EQ(e.engine.GetActive(), CT::TYPE2);
    EXPECT_EQ(e.engine.GetSelectedNode(), IntVector2(2, 1));

    // The restored drag goes on where the copy left it, and a second copy restores the same way.
    EXPECT_EQ(e.engine.DragTo({1, 1}),
              (PathEvents{{K::Touched, {1, 1}}, {K::GridUpdated}, {K::CellTouched}}));
    const PathState later = e.engine.State();
    e.engine.Restore(copy);
    // Going back to the first copy drops the visit to (1, 1), and the later state brings it back.
    // The count of 1 below shows that restoring replaces visits instead of adding to them.
    e.engine.Restore(later);
    EXPECT_EQ(*e.engine.GetPathOfType(CT::TYPE2), (Cells{{3, 1}, {2, 1}, {1, 1}}));
    EXPECT_EQ(e.board.GetNumCrossing({1, 1}), 1);
}
} // namespace
