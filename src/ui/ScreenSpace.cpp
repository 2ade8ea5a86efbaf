// Conversions between the screen, the view and the board's plane.
#include "ui/ScreenSpace.h"

#include "core/ScreenStack.h"
#include "engine/Camera.h"
#include "engine/Display.h"

#include <algorithm>

namespace ScreenSpace {
// Maps pixels and view points onto the board's plane through one camera, which GameCamera picks
// afresh on each call. Both mappings return zero when there is no camera, while ScreenSize falls
// back to the display.
Camera* GameCamera() {
    return ScreenStack::Exists() && ScreenStack::Instance()->camGame ? ScreenStack::Instance()->camGame
                                                                     : Camera::Main();
}

Vector2 ScreenSize() {
    if (Camera* cam = GameCamera()) return {float(cam->PixelWidth()), float(cam->PixelHeight())};
    return {float(Display::Width()), float(Display::Height())};
}

float TextHeight(float fraction) {
    const Vector2 s = ScreenSize();
    // On a 1080 x 2400 screen the height counts as 1920, so a fraction of 0.05 gives 96 pixels; on
    // 1920 x 1080 it gives 54.
    return std::min(s.y, s.x * kMaxTextAspect) * fraction;
}

Vector3 ScreenToWorld(Vector2 screen) {
    Camera* cam = GameCamera();
    if (!cam) return Vector3::Zero();
    // The depth is the camera's distance to z = 0: a camera at z = -10 passes 10.
    Vector3 p = cam->ScreenToWorldPoint({screen.x, screen.y, -cam->GetTransform().Position().z});
    p.z = 0;
    return p;
}

Vector3 ViewportToWorld(Vector2 viewport) {
    Camera* cam = GameCamera();
    if (!cam) return Vector3::Zero();
    Vector3 p = cam->ViewportToWorldPoint({viewport.x, viewport.y, -cam->GetTransform().Position().z});
    p.z = 0;
    return p;
}
} // namespace ScreenSpace
