// Orthographic projection and point conversions.
#include "engine/Camera.h"

#include "engine/Display.h"

#include <algorithm>
#include <vector>

namespace {
// A local static is built on first use, so the list exists whenever the first camera registers.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cams;
    return cams;
}
} // namespace

void Camera::Awake() {
    Cameras().push_back(this);
}
void Camera::OnDestroy() {
    auto& c = Cameras();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}
Camera* Camera::main() {
    // The earliest registered camera still alive is the main one; when it is destroyed, the next
    // in order takes over.
    return Cameras().empty() ? nullptr : Cameras().front();
}

int Camera::pixelWidth() const {
    // A positive size set on the camera wins over the display's.
    return _PixelW > 0 ? _PixelW : Display::width();
}
int Camera::pixelHeight() const {
    return _PixelH > 0 ? _PixelH : Display::height();
}

Vector3 Camera::WorldToViewportPoint(Vector3 w, float aspect) const {
    Vector3 c = transform().position();
    float h = 2 * orthographicSize, wdt = h * aspect;
    // With orthographicSize 5 and aspect 2 the view is 20 by 10 units, so a point 5 units right of
    // the camera gets x 0.75. The camera's own position maps to 0.5, 0.5.
    return {(w.x - c.x) / wdt + 0.5f, (w.y - c.y) / h + 0.5f, w.z - c.z};
}
Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    return WorldToViewportPoint(w, aspect());
}
Vector3 Camera::WorldToScreenPoint(Vector3 w, int width, int height) const {
    Vector3 v = WorldToViewportPoint(w, AspectOf(width, height));
    return {v.x * float(width), v.y * float(height), v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    Vector3 c = transform().position();
    float h = 2 * orthographicSize, wdt = h * aspect();
    // The exact reverse of WorldToViewportPoint; the two must change together, or converting there
    // and back drifts.
    return {c.x + (v.x - 0.5f) * wdt, c.y + (v.y - 0.5f) * h, c.z + v.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    return {v.x * float(pixelWidth()), v.y * float(pixelHeight()), v.z};
}
Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    // A size of 0 gives 0 instead of a division by zero.
    return {pixelWidth() > 0 ? s.x / float(pixelWidth()) : 0,
            pixelHeight() > 0 ? s.y / float(pixelHeight()) : 0, s.z};
}
Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
    return ViewportToScreenPoint(WorldToViewportPoint(w));
}
Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}
