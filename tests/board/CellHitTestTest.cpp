// The grid hit-test: a point strictly inside a cell's circle as the camera projects it, nothing between.
#include "board/CellHitTest.h"
#include "engine/Camera.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <optional>

namespace {
struct CellHitTestTest : ::testing::Test {
    Scene scene;
    Camera* camera = nullptr;
    CellHitTest hits;
    CellHitTestTest() {
        camera = scene.CreateObject("Main Camera")->AddComponent<Camera>();
        camera->GetTransform().localPosition = {0, 0, -10};
        camera->SetPixelSize(500, 1000);
        camera->orthographicSize = 5; // 100 pixels per world unit, origin at (250, 500)
        // Two columns, two rows, one world unit apart, cell (0, 0) at the origin and rows going down.
        hits.Place(
            {2, 2}, [](IntVector2 c) { return Vector3(float(c.x), -float(c.y), 0); }, 0.4f);
        hits.Project(*camera);
    }
};

TEST_F(CellHitTestTest, APointHitsTheCellWhoseCircleHoldsItStrictly) {
    struct Case {
        Vector2 at;
        std::optional<IntVector2> cell;
    } cases[] = {
        {{250, 500}, IntVector2(0, 0)},
        {{289, 500}, IntVector2(0, 0)},
        {{290, 500}, std::nullopt},
        {{300, 500}, std::nullopt},
        {{350, 400}, IntVector2(1, 1)},
        {{250, 430}, IntVector2(0, 1)},
        {{250 + 28, 500 + 28}, IntVector2(0, 0)},
        {{250 + 29, 500 + 29}, std::nullopt},
        {{-100, -100}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hits.CellAt(c.at), c.cell) << c.at.x << "," << c.at.y;
    }
    int order = -1;
    ASSERT_TRUE(hits.CellAt({350, 500}, &order));
    EXPECT_EQ(order, 2) << "cells are counted columns first";
}

TEST_F(CellHitTestTest, TheCirclesFollowTheCameraAndGoWithClear) {
    camera->orthographicSize = 10; // 50 pixels per unit: the circle is 20 pixels now
    EXPECT_EQ(hits.CellAt({250 + 21, 500}), IntVector2(0, 0)) << "until projected again";
    hits.Project(*camera);
    EXPECT_EQ(hits.CellAt({250 + 19, 500}), IntVector2(0, 0));
    EXPECT_EQ(hits.CellAt({250 + 21, 500}), std::nullopt);
    camera->GetTransform().localPosition = {1, 0, -10};
    hits.Project(*camera);
    EXPECT_EQ(hits.CellAt({250, 500}), IntVector2(1, 0));

    hits.Clear();
    hits.Project(*camera);
    EXPECT_TRUE(hits.Empty());
    EXPECT_EQ(hits.CellAt({250, 500}), std::nullopt);
}
} // namespace
