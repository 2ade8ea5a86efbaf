// When a board counts as solved: every cell visited enough, and every kind with its two endings.
#include "support/TouchHarness.h"

#include <gtest/gtest.h>

namespace {
TEST(Solved, ABoardWithALoneEndingIsNeverSolved) {
    TouchHarness h;
    // The kind C has one ending: no path of it can ever be joined.
    h.Load({"C . .", ". A .", "A . .", ". B B"});
    EXPECT_FALSE(h.Solved());
    h.DrawPath({{1, 1}, {0, 2}});
    h.DrawPath({{1, 3}, {2, 3}});
    // Pressing the lone ending visits it, so every cell has its visit.
    h.Press({0, 0});
    h.Frames(2);
    EXPECT_EQ(h.Count({0, 0}), 1);
    EXPECT_FALSE(h.Engine().IsAllPathsComplete());
    EXPECT_FALSE(h.Solved());
    EXPECT_EQ(h.BrokenInvariant(), "");

    // The same paths on a board whose kinds are all paired do solve it.
    h.Release();
    h.Load({"C c C", ". A .", "A . .", ". B B"});
    h.DrawPath({{1, 1}, {0, 2}});
    h.DrawPath({{1, 3}, {2, 3}});
    EXPECT_FALSE(h.Solved());
    h.DrawPath({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_TRUE(h.Solved());
}
} // namespace
