// Grid coordinates: the signed Cantor pairing, text form and wrapping arithmetic.
#include "core/IntVector2.h"

#include <gtest/gtest.h>

#include <climits>
#include <unordered_set>

TEST(IntVector2, SignedCantorPairFoldsSignsThenPairs) {
    struct Case {
        int32_t x, y, expected;
    };
    const Case cases[] = {
        {0, 0, 0},
        {1, 0, 3},
        {0, 1, 5},
        {-1, 0, 1},
        {0, -1, 2},
        {-1, -1, 4},
        {2, 3, 61},
        // s(s + 1) leaves the signed range here: the product wraps negative and is halved as signed.
        {-23171, 0, -1073716337},
        {INT_MAX, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IntVector2::SignedCantorPair(c.x, c.y), c.expected) << c.x << "," << c.y;
        EXPECT_EQ(IntVector2(c.x, c.y).GetHashCode(), c.expected);
    }
}

TEST(IntVector2, TextEqualityAndWrappingArithmetic) {
    EXPECT_EQ(IntVector2(3, -1).ToString(), "x:3;y:-1");
    EXPECT_TRUE(IntVector2::Equals({2, 5}, IntVector2(2, 5)));
    EXPECT_FALSE(IntVector2::Equals({2, 5}, IntVector2(5, 2)));
    EXPECT_EQ(IntVector2(1, 2) + IntVector2(3, -4), IntVector2(4, -2));
    EXPECT_EQ(IntVector2(INT_MAX, INT_MIN) + IntVector2(1, 0), IntVector2(INT_MIN, INT_MIN));
    EXPECT_EQ(IntVector2(INT_MIN, 0) - IntVector2(1, 0), IntVector2(INT_MAX, 0));
    std::unordered_set<IntVector2> set{{1, 2}, {1, 2}, {2, 1}};
    EXPECT_EQ(set.size(), 2u);
}
