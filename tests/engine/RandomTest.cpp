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

// A change detector: these numbers were taken once from the current algorithm. Daily sets and the
// campaign's generated levels depend on them, so a failure here means every player's levels change.
TEST(Random, FirstOutputsAreLocked) {
    struct Case {
        int32_t seed;
        uint32_t first[4];
        int32_t range100, rangeSigned;
        float value, rangeFloat;
    };
    const Case cases[] = {
        {0, {3809008728u, 1133695204u, 53579671u, 2891528803u}, 3, 1, 0.0244080462f, -0.260858238f},
        {1, {2442144158u, 3238099751u, 3819917871u, 2104621829u}, 47, 48, 0.352967709f, 0.0705029964f},
        {12345, {518667457u, 440444462u, 4232892992u, 3757857622u}, 91, -19, 0.883606076f, -0.0255395174f},
        {-7, {4105674630u, 1549025917u, 1462909597u, 1494321277u}, 96, 0, 0.7115556f, 0.324835658f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        RandomGenerator r(c.seed);
        for (uint32_t expected : c.first) EXPECT_EQ(r.NextUInt(), expected);
        EXPECT_EQ(r.Range(0, 100), c.range100);
        EXPECT_EQ(r.Range(-50, 50), c.rangeSigned);
        EXPECT_EQ(r.Value(), c.value);
        EXPECT_EQ(r.Range(-1.0f, 1.0f), c.rangeFloat);
    }
    // The shared generator is the same algorithm, reseeded through InitState.
    const RandomGenerator::State saved = Random::Shared().GetState();
    Random::InitState(12345);
    EXPECT_EQ(Random::Shared().NextUInt(), 518667457u);
    Random::Shared().SetState(saved);
}
