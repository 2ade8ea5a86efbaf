// Conversions between the screen, the view and the board's plane.
#include "ui/ScreenSpace.h"

#include "core/GSM.h"
#include "engine/Camera.h"
#include "engine/Display.h"

#include <algorithm>

namespace ScreenSpace {
// Each function asks GameCamera() again on every call, so a change of camera takes effect at once
// and no camera pointer is kept. Without a camera, sizes come from the display and positions
// become the origin, so callers need no null check of their own.
Camera* GameCamera() {
    return GSM::Exists() && GSM::Instance()->cam_game ? GSM::Instance()->cam_game : Camera::main();
}

Vector2 ScreenSize() {
    if (Camera* cam = GameCamera()) return {float(cam->pixelWidth()), float(cam->pixelHeight())};
    return {float(Display::width()), float(Display::height())};
}

float TextHeight(float fraction) {
    const Vector2 s = ScreenSize();
    // On a 1080 x 2400 screen the usable height is 1080 * 16 / 9 = 1920, so a fraction of 0.05
    // gives 96 pixels instead of 120.
    return std::min(s.y, s.x * MAX_TEXT_ASPECT) * fraction;
}

Vector3 ScreenToWorld(Vector2 screen) {
    Camera* cam = GameCamera();
    if (!cam) return Vector3::zero();
    // The depth passed in is the camera's distance to the plane z = 0: for a camera at z = -10 it
    // is 10.
    Vector3 p = cam->ScreenToWorldPoint({screen.x, screen.y, -cam->transform().position().z});
    p.z = 0;
    return p;
}

Vector3 ViewportToWorld(Vector2 viewport) {
    Camera* cam = GameCamera();
    if (!cam) return Vector3::zero();
    Vector3 p = cam->ViewportToWorldPoint({viewport.x, viewport.y, -cam->transform().position().z});
    p.z = 0;
    return p;
}
} // namespace ScreenSpace
