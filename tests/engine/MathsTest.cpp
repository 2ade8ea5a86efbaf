// Transforms with their inverse, rotations about the view axis, rounding and damped smoothing.
#include "engine/Maths.h"

#include <gtest/gtest.h>

namespace {
// Checks engine maths against values worked out by hand, by plain trigonometry or by running an
// operation and its inverse. Vector results go through one helper that compares each axis within a
// tolerance, so a failure names the axis that is off. Values that must be exact, such as rounding
// results and a smoothing step of zero time, use plain equality instead.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
} // namespace

TEST(Maths, TrsAndItsInverseRoundTrip) {
    const Matrix4x4 m = Matrix4x4::TRS({3, -2, 5}, Quaternion::Euler(10, 20, 30), {2, 0.5f, 3});
    const Matrix4x4 inv = m.Inverse();
    for (Vector3 p : {Vector3(0, 0, 0), Vector3(1, 2, 3), Vector3(-4, 0.25f, 9)})
        ExpectNear(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
    // The product is held to 1e-5, tighter than the points above, and covers the bottom row too,
    // which point transforms may not show.
    const Matrix4x4 id = m * inv;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(id.At(r, c), r == c ? 1.0f : 0.0f, 1e-5f);
    // Scale first, then rotation, then translation.
    ExpectNear(Matrix4x4::TRS({1, 0, 0}, Quaternion::AngleAxis(90, Vector3::Forward()), {2, 2, 2})
                   .MultiplyPoint3x4({1, 0, 0}),
               {1, 2, 0});
    Matrix4x4 singular;
    singular.At(1, 1) = 0;
    // A matrix with a zero scale on y has no inverse, yet the call must still return something
    // usable: entry (1, 1) comes back as 1, not as infinity or NaN.
    const Matrix4x4 fallback = singular.Inverse();
    EXPECT_EQ(fallback.At(1, 1), 1.0f);
}

TEST(Maths, PositiveAnglesAboutTheViewAxisTurnCounterClockwise) {
    for (float deg : {30.0f, 90.0f, 135.0f, -60.0f}) {
        SCOPED_TRACE(deg);
        const float th = deg * Mathf::kDeg2Rad;
        // At 90 degrees the up vector must land on (-1, 0, 0), that is on the left.
        ExpectNear(Quaternion::AngleAxis(deg, Vector3::Forward()) * Vector3(0, 1, 0),
                   {-std::sin(th), std::cos(th), 0});
        ExpectNear(Quaternion::Euler(0, 0, deg) * Vector3(1, 0, 0), {std::cos(th), std::sin(th), 0});
    }
    // Angles read back are not negative here: -90 returns as -90 + 360 = 270.
    EXPECT_NEAR(Quaternion::Euler(0, 0, -90).EulerAngles().z, 270.0f, 1e-3f);
}

TEST(Maths, RoundToIntSendsHalvesToTheEvenNeighbour) {
    const std::pair<float, int> cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2},  {3.5f, 4},  {-0.5f, 0},
                                           {-1.5f, -2}, {-2.5f, -2}, {2.49f, 2}, {2.51f, 3}, {-2.51f, -3}};
    for (auto [v, expected] : cases) EXPECT_EQ(Mathf::RoundToInt(v), expected) << v;
    EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
}

TEST(Maths, SmoothDampConvergesWithoutOvershoot) {
    for (float target : {10.0f, -3.0f}) {
        float x = 0, velocity = 0;
        for (int i = 0; i < 600; ++i) {
            x = Mathf::SmoothDamp(x, target, velocity, 0.3f, 1.0f / 60.0f);
            // Overshoot means passing the target from the starting side, so the direction of the
            // check depends on the target's sign.
            if (target > 0)
                EXPECT_LE(x, target);
            else
                EXPECT_GE(x, target);
        }
        EXPECT_NEAR(x, target, 1e-3f);
    }
    float v = 0;
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, v, 0.3f, 0.0f), 1.0f); // no time, no move
    Vector3 vel;
    Vector3 p = Mathf::SmoothDamp(Vector3(0, 0, 0), Vector3(1, -1, 2), vel, 0.1f, 1.0f / 60.0f);
    EXPECT_GT(p.x, 0.0f);
    EXPECT_LT(p.y, 0.0f);
}
