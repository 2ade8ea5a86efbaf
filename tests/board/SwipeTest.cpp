// Swipes at any speed: the cells a finger crosses between two frames reach the path engine in order.
#include "platform/headless/HeadlessBackend.h"
#include "support/TouchHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
using CT = CellType;
using Cells = std::vector<IntVector2>;
using Strings = std::vector<std::string>;

// A finger resting on a refused cell flashes it every frame it is seen, so repeats depend on speed.
Strings WithoutRepeats(Strings events) {
    events.erase(std::unique(events.begin(), events.end()), events.end());
    return events;
}

struct Drawn {
    Cells type1, type2;
    Strings events;
};

// Presses on the first waypoint, slides to each further one in framesPerLeg frames, lifts.
Drawn Swipe(const std::vector<std::string>& rows, const Cells& waypoints, int framesPerLeg) {
    TouchHarness h;
    h.Load(rows);
    h.ClearEvents();
    h.Press(waypoints[0]);
    for (size_t i = 1; i < waypoints.size(); ++i) h.DragTo(waypoints[i], 0, framesPerLeg);
    h.Release();
    EXPECT_EQ(h.BrokenInvariant(), "");
    return {h.Path(CT::TYPE1), h.Path(CT::TYPE2), WithoutRepeats(h.Events())};
}

TEST(Swipe, AFastSwipeDrawsWhatASlowOneDraws) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        Cells waypoints;
        Cells slowType1; // what twelve frames a leg draw: the reference
    };
    const Case cases[] = {
        {"four cells in a row", {"A a a a A"}, {{0, 0}, {4, 0}}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        {"a diagonal",
         {"A . . .", ". a . .", ". . a .", ". . . A"},
         {{0, 0}, {3, 3}},
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"a bend",
         {"A a a", ". . a", ". . A"},
         {{0, 0}, {2, 0}, {2, 2}},
         {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}},
        {"a refused cell stops it", {"A a b a A", "B . . . B"}, {{0, 0}, {4, 0}}, {{0, 0}, {1, 0}}},
        {"through a node", {"A 2 a A"}, {{0, 0}, {3, 0}}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Drawn slow = Swipe(c.rows, c.waypoints, 12);
        EXPECT_EQ(slow.type1, c.slowType1);
        for (int frames : {1, 2}) {
            SCOPED_TRACE(std::to_string(frames) + " frames a leg");
            const Drawn fast = Swipe(c.rows, c.waypoints, frames);
            EXPECT_EQ(fast.type1, slow.type1);
            EXPECT_EQ(fast.type2, slow.type2);
            EXPECT_EQ(fast.events, slow.events);
        }
    }
}

TEST(Swipe, TwoFingersSwipingInOneFrameEachReportTheirOwnWay) {
    TouchHarness h;
    h.Load({"A a a A", ". . . .", "B b b B"});
    h.Press({0, 0}, 0);
    h.DragTo({3, 0}, 0, 1);
    EXPECT_EQ(h.Path(CT::TYPE1), (Cells{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    h.Release(0);
    h.Press({3, 2}, 1);
    h.DragTo({0, 2}, 1, 1);
    EXPECT_EQ(h.Path(CT::TYPE2), (Cells{{3, 2}, {2, 2}, {1, 2}, {0, 2}}));
    EXPECT_EQ(h.BrokenInvariant(), "");
}

// A finger lifted at one ending and a new finger pressed at the other in the very next frame (as a touch
// screen reports it, with the old finger's id reused): the new finger starts the path again from its end.
TEST(Swipe, ANewFingerInTheFrameAnotherEndsStartsItsOwnDrag) {
    TouchHarness h;
    h.Load({"A a a A"});
    h.Press({0, 0}, 0);
    h.DragTo({1, 0}, 0);
    InputFrame f;
    Touch t;
    t.fingerId = 1;
    t.position = h.ScreenPos({3, 0});
    t.phase = TouchPhase::Began;
    f.touches = {t};
    h.backend.QueueFrame(f);
    h.app.Step();
    EXPECT_EQ(h.Path(CT::TYPE1), (Cells{{3, 0}}));
    EXPECT_TRUE(h.Engine().IsDragging());
}
} // namespace
