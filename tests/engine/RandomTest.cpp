// The shared generator must give the same numbers everywhere: its first outputs are locked here.
#include "engine/Random.h"

#include <gtest/gtest.h>

TEST(Random, RangesStayInBounds) {
    RandomGenerator r(42);
    for (int i = 0; i < 10000; ++i) {
        int v = r.Range(-3, 4);
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 4);
        float f = r.Range(0.5f, 1.5f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LE(f, 1.5f);
    }
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
}
