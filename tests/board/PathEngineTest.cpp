// The rules of drawing, played through real finger positions on the board's grid hit-test.
#include "board/PathController.h"
#include "support/TouchHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using CT = CellType;
using Cells = std::vector<IntVector2>;
using Strings = std::vector<std::string>;

// Plays whole finger strokes against small boards and checks the paths, visit counts and events
// that come out. A test loads a level from text rows, where a capital is an ending of a kind, a
// small letter a cell of its shape, a digit a node needing that many visits and a dot an empty
// cell. Cells are written (column, row) with row 0 on top. Presses, drags and releases then go
// through the shared harness, and the tests read the state back from the engine or the manager.
// The event log keeps growing during a stroke, so tests clear it just before the step whose events
// they check.
struct PathEngineTest : ::testing::Test {
    TouchHarness h;
    // Draws each path with its own press, drags and release.
    void DrawAll(const std::vector<Cells>& paths) {
        for (const Cells& p : paths) h.DrawPath(p);
    }
};

TEST_F(PathEngineTest, DrawingAPathRaisesTheEventsInOrderAndSolvesTheLevel) {
    h.Load({"A a A"});
    EXPECT_EQ(h.Events(), Strings{"GridUpdated"}) << "the play stage begins";
    // Loading a level leaves one GridUpdated behind and touch switched on, so the log is cleared
    // before the press to keep that event out of the next comparison.
    EXPECT_TRUE(h.manager->IsTouchLive());
    h.ClearEvents();

    h.Press({0, 0});
    // The press raises TargetStarted between the touch and the grid update; the cells dragged over
    // later raise the same sequence without it.
    EXPECT_EQ(h.Events(), (Strings{"TargetTouched 0,0", "TargetStarted", "GridUpdated", "CellTouched"}));
    h.ClearEvents();
    h.Drag({{1, 0}, {2, 0}});
    EXPECT_EQ(h.Events(), (Strings{"TargetTouched 1,0", "GridUpdated", "CellTouched", "TargetTouched 2,0",
                                   "GridUpdated", "CellTouched"}));
    // The path counts as complete as soon as the second ending is reached, while the finger is
    // still down. The release adds nothing but TargetEnded.
    EXPECT_TRUE(h.Engine().IsAllPathsComplete());
    h.ClearEvents();
    h.Release();
    EXPECT_EQ(h.Events(), Strings{"TargetEnded"});
    EXPECT_EQ(h.Path(CT::TYPE1), (Cells{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(h.Count({1, 0}), 1);
    EXPECT_TRUE(h.Solved());
    EXPECT_FALSE(h.Engine().IsDragging());
}

TEST_F(PathEngineTest, ADragNeedsTheFingerToGoDownOnATarget) {
    h.Load({"A a A"});
    Vector2 centre = h.ScreenPos({0, 0});
    // A cell's circle has a radius of 0.4 world units, so this point lies exactly on its edge.
    Vector2 oneRadius = h.WorldToScreen(h.manager->CellToWorld({0, 0}) + Vector3(0.4f, 0, 0));
    struct Case {
        const char* name;
        Vector2 down;
    } cases[] = {
        {"between two cells", h.WorldToScreen({-0.5f, 0, 0})},
        {"off the board", {5, 5}},
        {"exactly on the circle's edge", oneRadius},
    };
    // The cases share one board without reloading, so each must leave the path empty for the next.
    // The finger passes through the centre of (0,0) while already down, which would start a path
    // if entering a target counted as a press.
    for (const Case& c : cases) {
        h.PressAt(c.down);
        h.MoveTo(centre);
        h.DragTo({1, 0});
        h.Release();
        EXPECT_TRUE(h.Path(CT::TYPE1).empty()) << c.name;
        EXPECT_EQ(h.CountEvents("TargetTouched"), 0) << c.name;
    }
    // Lerp at 0.99 lands 0.99 * 0.4 = 0.396 units from the centre. Together with the edge case
    // above, this pins the hit-test as strictly less than the radius.
    h.PressAt(Vector2::Lerp(centre, oneRadius, 0.99f));
    EXPECT_EQ(h.Path(CT::TYPE1), (Cells{{0, 0}})) << "just inside the circle";
}

TEST_F(PathEngineTest, IgnoredFingersAndMouseMode) {
    h.Load({"A a A"});
    h.DrawPath({{0, 0}, {1, 0}, {2, 0}}, 12);
    EXPECT_TRUE(h.Path(CT::TYPE1).empty()) << "finger 12 is not tracked";
    // The one event is the GridUpdated from loading, so the untracked finger raised nothing at
    // all.
    EXPECT_TRUE(h.Events().size() == 1 && h.Events()[0] == "GridUpdated");

    h.SetMouseMode(true);
    h.DrawPath({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(h.Path(CT::TYPE1), (Cells{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(h.CountEvents("TargetEnded"), 1);
}

TEST_F(PathEngineTest, LiftingAnyFingerEndsTheDrag) {
    h.Load({"A a a A"});
    h.Press({0, 0});
    h.DragTo({1, 0});
    h.PressAt({3, 3}, 4); // a second finger, off the board
    // Finger 4 never touched a cell, yet lifting it ends the drag that finger 0 is still making.
    h.Release(4);
    EXPECT_EQ(h.CountEvents("TargetEnded"), 1);
    EXPECT_FALSE(h.Engine().IsDragging());
    h.Drag({{2, 0}, {3, 0}});
    EXPECT_EQ(h.Path(CT::TYPE1), (Cells{{0, 0}, {1, 0}})) << "the first finger no longer draws";
    // Finger 0 lifts after the drag has already ended, so the count must stay at 1 and not go to
    // 2.
    h.Release();
    EXPECT_EQ(h.CountEvents("TargetEnded"), 1) << "no drag was active any more";

    // The finger that lifts need not be the one that drew.
    h.PressAt({3, 3}, 4);
    // Pressing the last cell of the open path takes it up again from there, so (2,0) is added to
    // what was drawn before.
    h.Press({1, 0}, 0);
    h.DragTo({2, 0}, 0);
    h.Release(4);
    h.DragTo({3, 0}, 0);
    EXPECT_EQ(h.Path(CT::TYPE1), (Cells{{0, 0}, {1, 0}, {2, 0}}));
    EXPECT_EQ(h.BrokenInvariant(), "");
}

struct RefusalCase {
    const char* name;
    Strings rows;
    std::vector<Cells> drawn; // drawn first, each with its own press and release
    Cells attempt;            // pressed at the first cell, dragged over the rest
    Cells expected;           // the attempted kind's path afterwards
    std::string feedback;     // "Refused x,y" for the refusal animation, "" for none
};

// Each attempt makes legal moves up to its last cell, which must be refused. Expected is therefore
// the path without that cell, and a joined path or a drawn diagonal is refused silently while a
// wrong cell type or a full node gives the animation.
TEST_F(PathEngineTest, RefusedMovesChangeNothingAndGiveTheirFeedback) {
    // In the two-step case the straight line from (0,0) to (2,1) passes 1/sqrt(5), about 0.447
    // units, from the centres of (1,0) and (1,1). That is outside both 0.4 circles, so the finger
    // reaches (2,1) without touching a cell between.
    const RefusalCase cases[] = {
        {"onto another kind", {"A b B"}, {}, {{0, 0}, {1, 0}}, {{0, 0}}, "Refused 1,0"},
        {"onto an empty cell", {"A . A"}, {}, {{0, 0}, {1, 0}}, {{0, 0}}, "Refused 1,0"},
        {"out of a node onto another kind",
         {"A 2 b"},
         {},
         {{0, 0}, {1, 0}, {2, 0}},
         {{0, 0}, {1, 0}},
         "Refused 2,0"},
        {"onto a full node",
         {"A B C", ". 2 .", "A B C"},
         {{{0, 0}, {1, 1}, {0, 2}}, {{1, 0}, {1, 1}, {1, 2}}},
         {{2, 0}, {1, 1}},
         {{2, 0}},
         "Refused 1,1"},
        {"re-using another path's segment",
         {"A 2 2 A", "B . . B"},
         {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
         {{0, 1}, {1, 0}, {2, 0}},
         {{0, 1}, {1, 0}},
         ""},
        {"crossing another path's diagonal",
         {"A B", "B A"},
         {{{0, 0}, {1, 1}}},
         {{1, 0}, {0, 1}},
         {{1, 0}},
         ""},
        {"crossing its own diagonal",
         {"2 2 A", "2 2 .", "A . ."},
         {},
         {{2, 0}, {1, 0}, {0, 1}, {0, 0}, {1, 1}},
         {{2, 0}, {1, 0}, {0, 1}, {0, 0}},
         ""},
        {"extending a joined path", {"A A a"}, {}, {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {1, 0}}, ""},
        {"another kind from the end of a joined path",
         {"A A b"},
         {},
         {{0, 0}, {1, 0}, {2, 0}},
         {{0, 0}, {1, 0}},
         ""},
        {"another kind across a drawn diagonal",
         {"A B B", "a A ."},
         {{{0, 0}, {1, 1}}},
         {{1, 0}, {0, 1}},
         {{1, 0}},
         ""},
        // The straight way there passes between the targets of (1, 0) and (1, 1).
        {"a cell two steps away", {"A . .", ". . A"}, {}, {{0, 0}, {2, 1}}, {{0, 0}}, ""},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        h.Load(c.rows);
        DrawAll(c.drawn);
        h.Press(c.attempt[0]);
        // Cleared after the press so that the touch on the first cell is not counted with the
        // drag.
        h.ClearEvents();
        h.Drag(Cells(c.attempt.begin() + 1, c.attempt.end()));
        // The kind is read from the board, so an attempt has to begin on a cell of its own kind
        // and not on a node.
        CT kind = h.board->GetCellType(c.attempt[0]);
        EXPECT_EQ(h.Path(kind), c.expected);
        IntVector2 refusedCell = c.attempt.back();
        // The refused cell must not occur earlier in the attempt, because a legal visit to it
        // would raise the same event and fail the check.
        EXPECT_EQ(h.CountEvents("TargetTouched " + TouchHarness::CellText(refusedCell)), 0);
        // The bare word counts refusals on whatever cell, and the full text below counts the one
        // on the expected cell. Together they prove a single refusal in the right place.
        EXPECT_EQ(h.CountEvents("Refused"), c.feedback.empty() ? 0 : 1);
        if (!c.feedback.empty()) {
            EXPECT_EQ(h.CountEvents(c.feedback), 1);
        }
        EXPECT_EQ(h.BrokenInvariant(), "");
        h.Release();
    }
}

TEST_F(PathEngineTest, DiagonalPassesWhenThePathDoesNotRunAlongTheOtherDiagonal) {
    h.Load({"2 2 A", "2 2 .", "A . ."});
    // (1,0) and (0,1) are both on the path but not next to each other in it.
    h.DrawPath({{2, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 1}});
    EXPECT_EQ(h.Path(CT::TYPE1), (Cells{{2, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}, {1, 1}}));
    // The node is visited third and last, which uses both of its visits.
    EXPECT_EQ(h.Count({1, 1}), 2);
}

TEST_F(PathEngineTest, StepBackUndoesTheLastCellEvenOfAJoinedPath) {
    h.Load({"A a a A"});
    h.Press({0, 0});
    h.Drag({{1, 0}, {2, 0}, {3, 0}});
    h.ClearEvents();
    // From the joined end at (3,0), moving to the cell before the last removes the last one. Two
    // such steps leave two cells and give back the visits of (2,0) and (3,0).
    h.Drag({{2, 0}, {1, 0}});
    EXPECT_EQ(h.Path(CT::TYPE1), (Cells{{0, 0}, {1, 0}}));
    EXPECT_EQ(h.Count({2, 0}), 0);
    EXPECT_EQ(h.Count({3, 0}), 0);
    // A step back raises the same three events as a step forward, so listeners can't tell them
    // apart by event alone.
    EXPECT_EQ(h.Events(), (Strings{"TargetTouched 2,0", "GridUpdated", "CellTouched", "TargetTouched 1,0",
                                   "GridUpdated", "CellTouched"}));
    EXPECT_FALSE(h.Engine().IsAllPathsComplete());
    h.DragTo({2, 0});
    EXPECT_EQ(h.Path(CT::TYPE1), (Cells{{0, 0}, {1, 0}, {2, 0}})) << "the same segment drawn again";
}

TEST_F(PathEngineTest, TouchDownRestartsCutsOrOnlyChangesTheActiveKind) {
    h.Load({"A a a A", "B b . B"});
    h.DrawPath({{0, 0}, {1, 0}, {2, 0}, {3, 0}});

    // Cutting mid-way keeps the cells up to the touched one and goes on drawing from it.
    h.ClearEvents();
    // The cut happens on the press itself, before the finger moves, and the press still counts as
    // the start of a drag.
    h.Press({1, 0});
    EXPECT_EQ(h.Events(), (Strings{"TargetTouched 1,0", "TargetStarted", "GridUpdated", "CellTouched"}));
    EXPECT_EQ(h.Path(CT::TYPE1), (Cells{{0, 0}, {1, 0}}));
    EXPECT_EQ(h.Count({2, 0}), 0);
    EXPECT_EQ(h.Count({3, 0}), 0);
    h.Drag({{2, 0}, {3, 0}});
    h.Release();
    EXPECT_EQ(h.Path(CT::TYPE1), (Cells{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));

    // Either ending of a joined path erases it and starts again there.
    h.Press({3, 0});
    EXPECT_EQ(h.Path(CT::TYPE1), (Cells{{3, 0}}));
    EXPECT_EQ(h.Count({0, 0}), 0);
    EXPECT_EQ(h.Count({3, 0}), 1);
    // This leaves the path open with (3,0) as its start, so the next press tests the start ending
    // of an unjoined path.
    h.Drag({{2, 0}, {1, 0}});
    h.Release();
    h.Press({3, 0});
    EXPECT_EQ(h.Path(CT::TYPE1), (Cells{{3, 0}})) << "the start ending restarts too";
    h.Release();

    // A shape cell off its path only makes its kind the active one.
    h.ClearEvents();
    h.Press({1, 1});
    EXPECT_EQ(h.Engine().GetActive(), CT::TYPE2);
    EXPECT_EQ(h.Engine().GetTavoPriority(), (std::vector<CT>{CT::TYPE2, CT::TYPE1}));
    EXPECT_FALSE(h.Engine().IsDragging());
    // No drag was started by the press, so moving onto the ending next to it must draw nothing.
    h.DragTo({0, 1});
    h.Release();
    EXPECT_TRUE(h.Events().empty());
    EXPECT_TRUE(h.Path(CT::TYPE2).empty());

    // An empty cell makes no kind active; the next ending still starts its path.
    h.Press({2, 1});
    EXPECT_EQ(h.Engine().GetActive(), CT::Null);
    h.Release();
    h.Press({0, 1});
    EXPECT_EQ(h.Path(CT::TYPE2), (Cells{{0, 1}}));
    // Drawing TYPE2 leaves the single cell of TYPE1 as it was.
    EXPECT_EQ(h.Path(CT::TYPE1), (Cells{{3, 0}}));
    EXPECT_EQ(h.BrokenInvariant(), "");
}

// Both kinds pass the node at (1,1), so a press there has to choose between them. The test first
// sets recency against openness, then joins both paths so that recency alone decides.
TEST_F(PathEngineTest, TouchDownOnANodePrefersAnOpenPathThenTheMostRecentKind) {
    // (1,0) makes TYPE1 the most recent kind without touching its path.
    h.Load({"A a B", ". 2 .", "A . B"});
    EXPECT_EQ(h.Engine().GetTavoPriority(), (std::vector<CT>{CT::TYPE1, CT::TYPE2}));
    h.DrawPath({{0, 0}, {1, 1}, {0, 2}});
    h.DrawPath({{2, 0}, {1, 1}});
    h.Press({1, 0});
    h.Release();
    // This has to hold before the press: if TYPE2 were already first, choosing it would not show
    // that an open path beats a more recent kind.
    ASSERT_EQ(h.Engine().GetTavoPriority(), (std::vector<CT>{CT::TYPE1, CT::TYPE2}));

    h.Press({1, 1});
    EXPECT_EQ(h.Engine().GetActive(), CT::TYPE2) << "TYPE1 is joined, TYPE2 is open";
    EXPECT_EQ(h.Engine().GetTavoPriority(), (std::vector<CT>{CT::TYPE2, CT::TYPE1}));
    h.DragTo({2, 2});
    h.Release();
    EXPECT_EQ(h.Path(CT::TYPE2), (Cells{{2, 0}, {1, 1}, {2, 2}}));

    // The last press put TYPE2 first, so TYPE1 is made the most recent again by touching its shape
    // cell, which lies on no path.
    h.Press({1, 0});
    h.Release();
    h.Press({1, 1});
    EXPECT_EQ(h.Engine().GetActive(), CT::TYPE1) << "both joined: the most recent kind";
    EXPECT_EQ(h.Path(CT::TYPE1), (Cells{{0, 0}, {1, 1}})) << "resumed at the node";
    // Resuming at the node cuts the joined path there, so the far ending gives its visit back.
    EXPECT_EQ(h.Count({0, 2}), 0);
    h.Release();

    h.Load({"A 2 A"});
    h.Press({1, 0});
    EXPECT_EQ(h.Engine().GetActive(), CT::TYPE1) << "a node on no path keeps the active kind";
    EXPECT_FALSE(h.Engine().IsDragging());
}

// The path joins both endings but visits the node once out of three times, so all paths are
// complete and the level is still unsolved. Three seconds are 180 frames here, and the checks
// stand about ten frames to either side of that.
TEST_F(PathEngineTest, JoinedPathsWithANodeShortRepeatTheGridUpdateEveryThreeSeconds) {
    h.Load({"A 3 A"});
    h.DrawPath({{0, 0}, {1, 0}, {2, 0}});
    ASSERT_TRUE(h.Engine().IsAllPathsComplete());
    EXPECT_FALSE(h.Solved());
    h.ClearEvents();
    h.Frames(170);
    EXPECT_EQ(h.CountEvents("GridUpdated"), 0);
    h.Frames(20);
    EXPECT_EQ(h.CountEvents("GridUpdated"), 1);
    // That makes 370 frames since the join, past the repeats due at 180 and 360 and short of the
    // one at 540.
    h.Frames(180);
    EXPECT_EQ(h.CountEvents("GridUpdated"), 2);
    EXPECT_EQ(h.Events().size(), 2u) << "nothing else is raised";
    EXPECT_FALSE(h.Solved());

    // Opening a path stops the repeats; joining it again counts three seconds from the new join.
    h.Frames(140);
    h.Press({1, 0});
    EXPECT_FALSE(h.Engine().IsAllPathsComplete());
    h.ClearEvents();
    h.Frames(400);
    EXPECT_EQ(h.CountEvents("GridUpdated"), 0);
    h.DragTo({2, 0});
    h.Release();
    h.ClearEvents();
    h.Frames(170);
    EXPECT_EQ(h.CountEvents("GridUpdated"), 0);
    h.Frames(20);
    EXPECT_EQ(h.CountEvents("GridUpdated"), 1);
}

// TYPE3 has no cells on this board, so it is not complete, yet it must not hold back the answer
// for the level.
TEST_F(PathEngineTest, AllPathsCompleteCountsOnlyTheKindsOfTheLevel) {
    h.Load({"A 2 A", "B . B"});
    EXPECT_EQ(h.Engine().GetTavoPriority(), (std::vector<CT>{CT::TYPE1, CT::TYPE2}));
    h.DrawPath({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_FALSE(h.Engine().IsAllPathsComplete());
    // Each path visits the node once, which adds up to the two visits it needs and solves the
    // level.
    h.DrawPath({{0, 1}, {1, 0}, {2, 1}});
    EXPECT_TRUE(h.Engine().IsAllPathsComplete());
    EXPECT_TRUE(h.Solved());
    EXPECT_TRUE(h.Engine().IsPathComplete(CT::TYPE2));
    EXPECT_FALSE(h.Engine().IsPathComplete(CT::TYPE3));
    EXPECT_FALSE(h.Engine().IsPathComplete(CT::MULTI));
}

TEST_F(PathEngineTest, PlayStageExitAndFocusControlTheTouchTargets) {
    h.Load({"A a A"});
    h.Press({0, 0});
    h.DragTo({1, 0});
    h.ClearEvents();
    // Leaving the play stage ends the drag itself, and the later release must find none to end.
    h.Exit();
    EXPECT_EQ(h.Events(), Strings{"TargetEnded"}) << "once, though a drag was active";
    EXPECT_FALSE(h.manager->IsTouchLive());
    h.DragTo({2, 0});
    h.Release();
    EXPECT_EQ(h.Path(CT::TYPE1), (Cells{{0, 0}, {1, 0}})) << "no play stage, no touches";

    // A level adds nothing to the scene: the cells are found by the hit-test, not by objects.
    size_t objects = h.scene.ObjectCount();
    // The count was taken with a level already loaded, so loading another must leave it unchanged.
    h.Load({"A a A"});
    EXPECT_EQ(h.scene.ObjectCount(), objects);
    EXPECT_TRUE(h.Path(CT::TYPE1).empty());

    h.manager->DisableTouch();
    h.Press({0, 0});
    h.Release();
    EXPECT_TRUE(h.Path(CT::TYPE1).empty()) << "the pause screen is over the board";
    h.manager->EnableTouch();
    h.DrawPath({{0, 0}, {1, 0}});
    EXPECT_EQ(h.Path(CT::TYPE1), (Cells{{0, 0}, {1, 0}}));

    // Every cell of the new board has its circle at its own centre, 0.4 world units wide.
    h.Load({"A a", "a A", ". ."});
    const Vector3 centre = h.manager->CellToWorld({1, 1});
    EXPECT_EQ(centre, Vector3(0.5f, 0, 0));
    // The pair 0.41 and 0.39 brackets the 0.4 radius from both sides, once along x and once along
    // y, on a board of a different size from the one before.
    h.PressAt(h.WorldToScreen(centre + Vector3(0.41f, 0, 0)));
    h.Release();
    EXPECT_TRUE(h.Path(CT::TYPE1).empty()) << "outside the circle";
    h.PressAt(h.WorldToScreen(centre + Vector3(0, -0.39f, 0)));
    h.Release();
    EXPECT_EQ(h.Path(CT::TYPE1), (Cells{{1, 1}}));
}

struct SegmentCase {
    const char* name;
    Cells stroke;         // pressed at the first cell, dragged over the rest
    Vector3 fingerOffset; // from the stroke's last cell, world units
    Vector3 expected;     // the last segment
    std::string negative; // the flash asked for, "" for none
};

// The finger's pull is turned to the nearest grid direction with its length kept, then shortened
// by what lies that way. For example (0.55, 0.1) has length sqrt(0.3125) = 0.559 and becomes
// (0.559, 0) toward a free cell, while a pull of 0.3 toward an empty cell or off the grid shows
// just 0.05.
TEST_F(PathEngineTest, LastSegmentSnapsToAGridDirectionAndIsLimitedByTheMoveAhead) {
    // Row 0 "b . a", row 1 "B A a", row 2 ". b .": the TYPE1 ending at (1,1) has a neighbour of each sort.
    const SegmentCase open[] = {
        {"toward a free cell of its kind", {{1, 1}}, {0.55f, 0.1f, 0}, {0.5590f, 0, 0}, ""},
        {"toward an empty cell", {{1, 1}}, {0, 0.3f, 0}, {0, 0.05f, 0}, ""},
        {"straight toward another kind (TYPE1)", {{1, 1}}, {-0.55f, 0, 0}, {-0.5f, 0, 0}, ""},
        {"diagonal toward another kind", {{1, 1}}, {-0.45f, 0.45f, 0}, {-0.45f, 0.45f, 0}, ""},
        {"diagonal toward a free cell", {{1, 1}}, {0.3f, 0.3f, 0}, {0.3f, 0.3f, 0}, ""},
        {"off the grid", {{0, 1}}, {-0.3f, 0, 0}, {-0.05f, 0, 0}, ""},
        {"straight toward another kind (TYPE2)", {{0, 1}}, {0.7f, 0, 0}, {0.65f, 0, 0}, ""},
        {"back along its own last segment", {{1, 1}, {2, 1}}, {-0.55f, 0, 0}, {-0.5f, 0, 0}, ""},
    };
    for (const SegmentCase& c : open) {
        SCOPED_TRACE(c.name);
        h.Load({"b . a", "B A a", ". b ."});
        h.Press(c.stroke[0]);
        h.Drag(Cells(c.stroke.begin() + 1, c.stroke.end()));
        h.ClearEvents();
        Vector3 from = h.manager->CellToWorld(c.stroke.back());
        // A pull of 0.55 stops 0.45 units from the neighbour's centre, outside its 0.4 circle, so
        // no step is taken and the selected cell stays. The 0.7 pull does enter a circle, but that
        // cell is of another kind and refuses the step.
        h.MoveTo(h.WorldToScreen(from + c.fingerOffset));
        Vector3 seg = h.manager->GetLastSegment();
        EXPECT_NEAR(seg.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(seg.y, c.expected.y, 1e-3f);
        EXPECT_EQ(h.manager->GetSelectedPos(), from);
        EXPECT_EQ(h.CountEvents("Negative"), 0);
        h.Release();
        EXPECT_EQ(h.manager->GetLastSegment(), Vector3::Zero()) << "no segment once the finger is up";
    }

    // The long pull has length 0.707 and is held at 0.6, which is 0.4243 on each axis. The short
    // one has length 0.424, below that limit, so it is shown in full and asks for no flash. The
    // flash names the drawn segment that is in the way, not the attempted one.
    const SegmentCase blocked[] = {
        {"diagonal block, short pull", {{1, 0}}, {-0.3f, -0.3f, 0}, {-0.3f, -0.3f, 0}, ""},
        {"diagonal block, long pull",
         {{1, 0}},
         {-0.5f, -0.5f, 0},
         {-0.4243f, -0.4243f, 0},
         "Negative 1,1-0,0"},
    };
    for (const SegmentCase& c : blocked) {
        SCOPED_TRACE(c.name);
        h.Load({"A B", "B A"});
        h.DrawPath({{0, 0}, {1, 1}});
        h.Press(c.stroke[0]);
        h.ClearEvents();
        h.MoveTo(h.WorldToScreen(h.manager->CellToWorld(c.stroke[0]) + c.fingerOffset));
        Vector3 seg = h.manager->GetLastSegment();
        EXPECT_NEAR(seg.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(seg.y, c.expected.y, 1e-3f);
        EXPECT_EQ(h.CountEvents("Negative"), c.negative.empty() ? 0 : 1);
        if (!c.negative.empty()) {
            EXPECT_EQ(h.CountEvents(c.negative), 1);
        }
        h.Release();
    }

    // A re-used straight segment flashes from a shorter pull.
    h.Load({"A 2 2 A", "B . . B"});
    h.DrawPath({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    h.Press({0, 1});
    // TYPE2 now stands on the node at (1,0), and the way right to (2,0) is a segment TYPE1 has
    // already used.
    h.DragTo({1, 0});
    h.ClearEvents();
    Vector3 from = h.manager->CellToWorld({1, 0});
    h.MoveTo(h.WorldToScreen(from + Vector3(0.3f, 0, 0)));
    EXPECT_EQ(h.CountEvents("Negative"), 0);
    h.MoveTo(h.WorldToScreen(from + Vector3(0.5f, 0, 0)));
    EXPECT_EQ(h.Events(), Strings{"Negative 1,0-2,0"});
    h.Frames(2);
    // The move asked once and each of the two frames asks once more, which makes three though the
    // finger stands still.
    EXPECT_EQ(h.CountEvents("Negative"), 3) << "asked again every frame the finger keeps pulling";
    EXPECT_NEAR(h.manager->GetLastSegment().x, 0.5f, 1e-3f);
}

TEST_F(PathEngineTest, ASelectedCellOfAJoinedPathHasNoSegment) {
    h.Load({"A A a"});
    h.Press({0, 0});
    h.DragTo({1, 0});
    // The pull points at a free cell of the same kind, which would give a segment if the path were
    // open. The drag itself stays active.
    h.MoveTo(h.WorldToScreen(h.manager->CellToWorld({1, 0}) + Vector3(0.3f, 0, 0)));
    EXPECT_EQ(h.manager->GetLastSegment(), Vector3::Zero());
    EXPECT_TRUE(h.Engine().IsDragging());
}

TEST_F(PathEngineTest, SelectedColourComesFromThePaletteHookWhileACellIsSelected) {
    h.Load({"A B", "A B"});
    // The two kinds get different colours, so a green result shows that the hook was asked with
    // the kind of the selected cell.
    h.manager->viewHooks.cellAltColour = [](CT t) {
        return t == CT::TYPE2 ? Color(0, 1, 0) : Color(1, 0, 0);
    };
    EXPECT_EQ(h.manager->GetSelectedColor(), Color(1, 1, 1, 0));
    h.Press({1, 0});
    EXPECT_EQ(h.manager->GetSelectedColor(), Color(0, 1, 0));
    h.Release();
    // With no cell selected the colour is white with zero alpha, not the hook's last answer.
    EXPECT_EQ(h.manager->GetSelectedColor(), Color(1, 1, 1, 0));
}
} // namespace
