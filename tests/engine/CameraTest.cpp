// Orthographic conversions between world, viewport and screen points.
#include "engine/Camera.h"
#include "engine/Display.h"

#include <gtest/gtest.h>

// Checks the camera's conversions on a 540 x 960 target with the camera off the origin, so that a
// forgotten camera offset shows, and then which camera counts as the main one. Screen points start
// at the bottom left with y upwards, and their z carries the depth that the way back needs.
TEST(Camera, WorldAndScreenPointsRoundTripAroundTheScreenCentre) {
    Scene scene;
    Camera* cam = scene.CreateObject("cam")->AddComponent<Camera>();
    cam->SetPixelSize(540, 960);
    cam->orthographicSize = 5;
    cam->GetTransform().localPosition = {1, -2, -10};
    EXPECT_FLOAT_EQ(cam->Aspect(), 540.0f / 960.0f);

    Vector3 centre = cam->WorldToScreenPoint({1, -2, 0});
    EXPECT_FLOAT_EQ(centre.x, 270);
    EXPECT_FLOAT_EQ(centre.y, 480);
    EXPECT_FLOAT_EQ(centre.z, 10); // distance in front of the camera

    // Half the visible height is 5 units, so the top edge is 5 units above the camera.
    Vector3 top = cam->WorldToScreenPoint({1, 3, 0});
    EXPECT_NEAR(top.y, 960, 1e-3);
    // The half width is 5 * 540 / 960 = 2.8125 units, so this point lies on the right edge.
    Vector3 right = cam->WorldToScreenPoint({1 + 5 * 540.0f / 960.0f, -2, 0});
    EXPECT_NEAR(right.x, 540, 1e-3);

    for (Vector3 w : {Vector3(0, 0, 0), Vector3(2.5f, -4, 0), Vector3(-1.25f, 1.5f, 0)}) {
        Vector3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(w));
        EXPECT_NEAR(back.x, w.x, 1e-4);
        EXPECT_NEAR(back.y, w.y, 1e-4);
        EXPECT_NEAR(back.z, w.z, 1e-4);
    }
    // 135 / 540 is 0.25 and 720 / 960 is 0.75.
    Vector3 vp = cam->ScreenToViewportPoint({135, 720, 0});
    EXPECT_FLOAT_EQ(vp.x, 0.25f);
    EXPECT_FLOAT_EQ(vp.y, 0.75f);
}

TEST(Camera, MainIsTheFirstLiveCameraAndSizeFollowsTheDisplay) {
    Scene scene;
    Camera* a = scene.CreateObject("a")->AddComponent<Camera>();
    Camera* b = scene.CreateObject("b")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), a);
    scene.Destroy(a->GetGameObject());
    scene.FlushDestroyed();
    EXPECT_EQ(Camera::Main(), b);
    // No pixel size was set on this camera, so it reports the display's.
    EXPECT_EQ(b->PixelWidth(), Display::Width());
    EXPECT_EQ(b->PixelHeight(), Display::Height());
}
