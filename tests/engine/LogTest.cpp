// Log captures: what tests rely on to assert log lines.
#include "engine/Log.h"

#include <gtest/gtest.h>

TEST(Log, CapturesCountByTextAndLevelAndNest) {
    Log::Capture outer;
    Log::Info("Tried to push/pop multiple states in one frame.");
    {
        Log::Capture inner;
        Log::Warning("No instance of X, a temporary one is created.");
        Log::Error("Problem during the creation of X");
        EXPECT_EQ(inner.Entries().size(), 2u);
        EXPECT_EQ(inner.Count("X"), 2);
        EXPECT_EQ(inner.Count(LogLevel::Error, "X"), 1);
        EXPECT_EQ(inner.Count(LogLevel::Info, "X"), 0);
    }
    Log::Write(LogLevel::Info, "after");
    EXPECT_EQ(outer.Entries().size(), 4u);
    EXPECT_EQ(outer.Count(LogLevel::Info, "multiple states"), 1);
    EXPECT_EQ(outer.Entries()[1].level, LogLevel::Warning);
    EXPECT_EQ(outer.Entries()[3].message, "after");
    EXPECT_TRUE(outer.Contains("temporary"));
    EXPECT_FALSE(outer.Contains("absent"));
    outer.Clear();
    EXPECT_EQ(outer.Count(""), 0);
}
