// Grid mapping and camera fitting: orthographic sizes, cell centres, animated layouts and re-layout.
#include "RenderFixture.h"

#include "engine/Log.h"

namespace {
struct FitCase {
    IntVector2 size;
    float aspect;
    bool wide;
    float expected;
};
} // namespace

TEST(TavoGridFit, OrthographicSizeFitsTheLimitingAxisWithMargin) {
    const FitCase cases[] = {
        {{3, 3}, 9.0f / 16.0f, false, 0.55f * 3 / 0.5625f}, // width limits: 2.9333
        {{4, 8}, 9.0f / 16.0f, false, 4.4f},                // height limits
        {{5, 5}, 16.0f / 9.0f, false, 2.75f},
        {{4, 8}, 9.0f / 16.0f, true, 5.9f}, // large full-screen display
    };
    for (const FitCase& c : cases)
        EXPECT_NEAR(GridLayout::FitOrthographicSize(c.size, c.aspect, c.wide), c.expected, 1e-4f)
            << c.size.x << "x" << c.size.y;
    // 3 x 3 on 9:16: exactly 3.3 world units across.
    EXPECT_NEAR(2 * GridLayout::FitOrthographicSize({3, 3}, 0.5625f, false) * 0.5625f, 3.3f, 1e-5f);
}

TEST_F(RenderFixture, WideMarginOnlyOnLargeFullScreenDesktops) {
    struct Case {
        int h;
        bool full, mobile, wide;
    } cases[] = {{1080, true, false, true},
                 {719, true, false, false},
                 {1080, false, false, false},
                 {1080, true, true, false}};
    for (const Case& c : cases) {
        Display::Headless().SetResolution(c.h * 16 / 9, c.h, c.full);
        Display::Headless().SetMobile(c.mobile);
        EXPECT_EQ(GridLayout::UseWideMargin(), c.wide) << c.h << " full " << c.full << " mobile " << c.mobile;
    }
}

TEST_F(RenderFixture, CellCentresAndInverseMappings) {
    GridLayout* grid = MakeGrid();
    SetGrid({5, 4});
    grid->SetSizes({5, 4}, false);
    ExpectNear(grid->GridToWorld(0, 0), {-2, 1.5f, 0});
    ExpectNear(grid->GridToWorld(IntVector2(4, 3)), {2, -1.5f, 0});
    ExpectNear(grid->GridToWorld(Vector2(2, 1.5f)), {0, 0, 0});
    Vector3 n = grid->WorldToGrid({2, -1.5f, 0});
    EXPECT_NEAR(n.x, 0.8f, 1e-6f);
    EXPECT_NEAR(n.y, -0.75f, 1e-6f);
    // Screen space: the right edge of the view at x = o * aspect.
    float o = cam->orthographicSize;
    EXPECT_NEAR(grid->ScreenToWorld({1, 0, 0}).x, o * cam->Aspect(), 1e-5f);
    EXPECT_NEAR(grid->WorldToScreen(grid->ScreenToWorld({0.3f, -0.7f, 0})).y, -0.7f, 1e-5f);
}

TEST_F(RenderFixture, CustomGridOfAnotherSizeWarnsButStillMaps) {
    GridLayout* grid = MakeGrid();
    Frames(3); // the reference grid is set up at the end of the second frame
    ASSERT_TRUE(grid->IsCustomGridSetup());
    Log::Capture cap;
    ExpectNear(grid->GridToWorld(Vector2(0, 0), IntVector2(4, 8)), {-1.5f, 3.5f, 0});
    EXPECT_EQ(cap.Count("Tried to get invalid custom grid."), 0);
    grid->GridToWorld(Vector2(0, 0), IntVector2(3, 3));
    EXPECT_EQ(cap.Count(LogLevel::Warning, "Tried to get invalid custom grid."), 1);
}

TEST_F(RenderFixture, ReferenceRoutineRecordsOffScreenPositionsAndRestoresTheSize) {
    GridLayout* grid = MakeGrid();
    SetGrid({3, 3});
    Frames(3);
    // One screen width either side for the 4 x 8 layout: o = 4.4, half-width 4.4 * 0.5625.
    EXPECT_NEAR(grid->LeftMostPosition().x, -2 * 4.4f * 0.5625f, 1e-5f);
    EXPECT_NEAR(grid->RightMostPosition().x, 2 * 4.4f * 0.5625f, 1e-5f);
    EXPECT_EQ(grid->GridSize(), IntVector2(3, 3));
    Frames(60);
    EXPECT_NEAR(cam->orthographicSize, 0.55f * 3 / 0.5625f, 1e-4f);
}

TEST_F(RenderFixture, AnimatedLayoutEasesAndANewLayoutCompletesTheRunningOne) {
    GridLayout* grid = MakeGrid();
    SetGrid({4, 8});
    Frames(4);
    ASSERT_NEAR(cam->orthographicSize, 4.4f, 1e-4f);
    // Until level play tells another, the camera animation takes 0.36 s.
    EXPECT_EQ(grid->SlideTime(), 0.36f);
    grid->SetSizes({3, 3}, true);
    EXPECT_TRUE(grid->IsAnimating());
    Frames(6);
    const float mid = cam->orthographicSize;
    EXPECT_LT(mid, 4.4f);
    EXPECT_GT(mid, 2.9334f);
    // A second request jumps the first to its end, then starts from there.
    grid->SetSizes({5, 5}, true);
    EXPECT_NEAR(cam->orthographicSize, 0.55f * 3 / 0.5625f, 1e-4f);
    Frames(30);
    EXPECT_FALSE(grid->IsAnimating());
    EXPECT_NEAR(cam->orthographicSize, 0.55f * 5 / 0.5625f, 1e-4f);
}

TEST_F(RenderFixture, LayoutAtTheCurrentSizeOrWithSwipeOffIsImmediate) {
    GridLayout* grid = MakeGrid();
    SetGrid({4, 8});
    Frames(4);
    grid->SetSizes({4, 8}, true);
    EXPECT_FALSE(grid->IsAnimating());
    grid->SetSlideTime(0); // the swipe animation is off
    grid->SetSizes({3, 3}, true);
    Frames(1);
    EXPECT_FALSE(grid->IsAnimating());
    EXPECT_NEAR(cam->orthographicSize, 0.55f * 3 / 0.5625f, 1e-4f);
}

TEST_F(RenderFixture, WindowResizeReLaysOutInTheSameFrame) {
    MakeGrid();
    SetGrid({5, 5});
    Frames(40); // past the reference-grid layout and its animation back to 5 x 5
    EXPECT_NEAR(cam->orthographicSize, 0.55f * 5 / 0.5625f, 1e-4f);
    Display::Headless().SetResolution(1600, 900, false);
    Frames(1);
    EXPECT_NEAR(cam->orthographicSize, 2.75f, 1e-4f);
}
