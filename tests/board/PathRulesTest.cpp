// The engine's rule helpers on their own: blocking, snapping, heading, list edits and kinds on a cell.
#include "board/PathEngine.h"
#include "support/TouchHarness.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
using CT = CellType;
using Cells = std::vector<IntVector2>;

TEST(PathRulesTest, SnapToTurnsToTheNearestOfEightDirectionsKeepingTheLength) {
    struct Case {
        Vector3 in, out;
    } cases[] = {
        {{0.2f, 1, 0}, {0, 1.0198f, 0}},              // 11 degrees from up
        {{-0.2f, -1, 0}, {0, -1.0198f, 0}},           // 11 degrees from down
        {{1, 0.2f, 0}, {1.0198f, 0, 0}},              // right
        {{-1, 0.3f, 0}, {-1.0440f, 0, 0}},            // left
        {{0.5f, 0.4f, 0}, {0.4528f, 0.4528f, 0}},     // up right
        {{-0.4f, -0.5f, 0}, {-0.4528f, -0.4528f, 0}}, // down left
        {{0.3f, -0.2f, 0}, {0.2550f, -0.2550f, 0}},   // 124 degrees from up: down right
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Vector3 s = PathController::SnapTo(c.in, 45);
        EXPECT_NEAR(s.x, c.out.x, 1e-3f) << c.in.x << "," << c.in.y;
        EXPECT_NEAR(s.y, c.out.y, 1e-3f) << c.in.x << "," << c.in.y;
        EXPECT_NEAR(s.z, 0, 1e-5f);
    }
}

struct PathRulesBoardTest : ::testing::Test {
    TouchHarness h;
};

TEST_F(PathRulesBoardTest, HeadingTowardStepsAgainstWorldYAndStopsAtTheGridEdge) {
    h.Load({"a b c", "A B C", "A B C"});
    struct Case {
        Vector3 heading;
        IntVector2 cell;
        bool inside;
    } cases[] = {
        {{0, 0.5f, 0}, {1, 0}, true},      {{0, -0.5f, 0}, {1, 2}, true},    {{0.5f, 0.5f, 0}, {2, 0}, true},
        {{-0.5f, -0.5f, 0}, {0, 2}, true}, {{0.1f, -0.1f, 0}, {1, 1}, true}, {{0.11f, 0, 0}, {2, 1}, true},
    };
    for (const Case& c : cases) {
        IntVector2 to;
        const BoardCell* cell = h.manager->GetCellHeadingToward({1, 1}, c.heading, to);
        EXPECT_EQ(to, c.cell);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell, &h.board->GetCell(c.cell));
    }
    IntVector2 to;
    EXPECT_EQ(h.manager->GetCellHeadingToward({0, 0}, {-0.5f, 0, 0}, to), nullptr);
    EXPECT_EQ(to, IntVector2(-1, 0));
    EXPECT_EQ(h.manager->GetCellHeadingToward({2, 2}, {0, -0.5f, 0}, to), nullptr);
}

TEST_F(PathRulesBoardTest, BlockingReportsTheSegmentAndExceptsOnlyTheActivePathsEnd) {
    h.Load({"A 2 2 A", "B 2 2 B"});
    h.DrawPath({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    ASSERT_EQ(h.Engine().GetActive(), CT::TYPE1);
    IntVector2 a, b;
    struct Case {
        IntVector2 from, to;
        bool blocked;
        IntVector2 causeA, causeB;
    } activeCases[] = {
        {{3, 0}, {2, 0}, false, {0, 0}, {0, 0}}, // along the last segment
        {{1, 0}, {2, 0}, false, {0, 0}, {0, 0}}, // the pair touches the last two positions
        {{1, 0}, {0, 0}, true, {1, 0}, {0, 0}},  {{0, 0}, {1, 0}, true, {0, 0}, {1, 0}},
        {{1, 1}, {2, 1}, false, {0, 0}, {0, 0}}, {{1, 1}, {1, 1}, false, {0, 0}, {0, 0}},
    };
    for (const Case& c : activeCases) {
        EXPECT_EQ(h.Engine().AnyPathBlocking(c.from, c.to, a, b), c.blocked)
            << c.from.ToString() << c.to.ToString();
        EXPECT_EQ(a, c.causeA);
        EXPECT_EQ(b, c.causeB);
    }

    // The same path seen from another active kind has no exception.
    h.Press({0, 1});
    h.Release();
    ASSERT_EQ(h.Engine().GetActive(), CT::TYPE2);
    EXPECT_TRUE(h.Engine().AnyPathBlocking({3, 0}, {2, 0}, a, b));
    EXPECT_EQ(a, IntVector2(3, 0));
    EXPECT_EQ(b, IntVector2(2, 0));

    // Diagonals: blocked by any path running along the other diagonal, the active one included.
    EXPECT_FALSE(h.Engine().AnyPathBlocking({1, 1}, {0, 0}, a, b))
        << "the corners lie on two different paths";
    h.Load({"A 2 2 A", "B 2 2 B"});
    h.DrawPath({{0, 1}, {1, 0}, {2, 1}});
    ASSERT_EQ(h.Engine().GetActive(), CT::TYPE2);
    EXPECT_TRUE(h.Engine().AnyPathBlocking({0, 0}, {1, 1}, a, b));
    EXPECT_EQ(a, IntVector2(0, 1));
    EXPECT_EQ(b, IntVector2(1, 0));
    EXPECT_FALSE(h.Engine().AnyPathBlocking({2, 1}, {1, 0}, a, b)) << "back along its own last segment";
}

TEST_F(PathRulesBoardTest, CutsAndRestartsGiveBackTheirCounts) {
    h.Load({"A 3 a 3 A"});
    h.DrawPath({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    // Touching a drawn node cuts the path back to it.
    h.Press({1, 0});
    h.Release();
    EXPECT_EQ(h.Path(CT::TYPE1), (Cells{{0, 0}, {1, 0}}));
    EXPECT_EQ(h.Count({2, 0}), 0);
    EXPECT_EQ(h.Count({3, 0}), 0);
    EXPECT_EQ(h.Count({1, 0}), 1);
    // The far ending starts the path again: the old one gives every visit back.
    h.Press({4, 0});
    h.Release();
    EXPECT_EQ(h.Path(CT::TYPE1), (Cells{{4, 0}}));
    EXPECT_EQ(h.Count({0, 0}), 0);
    EXPECT_EQ(h.Count({1, 0}), 0);
    EXPECT_EQ(h.Count({4, 0}), 1);
    EXPECT_EQ(h.Engine().GetPath(3), nullptr);
    EXPECT_EQ(h.Engine().GetPath(-1), nullptr);
}

TEST_F(PathRulesBoardTest, KindsOnACellAndPriorityOrder) {
    h.Load({"A B C", "2 2 2", "A B C"});
    EXPECT_EQ(h.Engine().GetTavoPriority(), (std::vector<CT>{CT::TYPE1, CT::TYPE2, CT::TYPE3}));
    h.DrawPath({{2, 0}, {1, 1}});
    h.DrawPath({{0, 0}, {1, 1}});
    EXPECT_EQ(h.Engine().TypesOnCell({1, 1}), (std::vector<CT>{CT::TYPE1, CT::TYPE3}));
    EXPECT_EQ(h.Engine().TypesOnCell({0, 1}), std::vector<CT>{});
    EXPECT_EQ(h.Engine().TypesOnCell({1, 2}), std::vector<CT>{CT::TYPE2});
    EXPECT_EQ(h.Engine().GetTavoPriority(), (std::vector<CT>{CT::TYPE1, CT::TYPE3, CT::TYPE2}));
    h.Press({1, 0}); // a kind's ending puts the kind first
    h.Release();
    EXPECT_EQ(h.Engine().GetTavoPriority(), (std::vector<CT>{CT::TYPE2, CT::TYPE1, CT::TYPE3}));
    h.Press({0, 1}); // a node no path passes keeps the order
    h.Release();
    EXPECT_EQ(h.Engine().GetTavoPriority(), (std::vector<CT>{CT::TYPE2, CT::TYPE1, CT::TYPE3}));

    h.Load({"C . C", "A 2 A"});
    EXPECT_EQ(h.Engine().GetTavoPriority(), (std::vector<CT>{CT::TYPE1, CT::TYPE3}));
    EXPECT_TRUE(PathEngine::IsAdjacent({1, 1}, {1, 1}));
    EXPECT_TRUE(PathEngine::IsAdjacent({1, 1}, {2, 0}));
    EXPECT_FALSE(PathEngine::IsAdjacent({0, 1}, {2, 0}));
}
} // namespace
