// Orthographic projection and point conversions.
#include "engine/Camera.h"

#include "engine/Display.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cams;
    return cams;
}
} // namespace

void Camera::Awake() {
    // Cameras are kept in the order they awoke, and Main takes the first.
    Cameras().push_back(this);
}
void Camera::OnDestroy() {
    auto& c = Cameras();
    // Removal keeps the order of the rest, so when the main camera goes the next oldest takes
    // over.
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}
Camera* Camera::Main() {
    return Cameras().empty() ? nullptr : Cameras().front();
}

int Camera::PixelWidth() const {
    return pixelW_ > 0 ? pixelW_ : Display::Width();
}
int Camera::PixelHeight() const {
    return pixelH_ > 0 ? pixelH_ : Display::Height();
}

Vector3 Camera::WorldToViewportPoint(Vector3 w, float aspect) const {
    Vector3 c = GetTransform().Position();
    // orthographicSize is half the view's height. With size 5 and aspect 2 the view is 10 high and
    // 20 wide, so a point 5 to the right of the camera lands at x 0.75. The z returned is the
    // plain offset from the camera.
    float h = 2 * orthographicSize, wdt = h * aspect;
    return {(w.x - c.x) / wdt + 0.5f, (w.y - c.y) / h + 0.5f, w.z - c.z};
}
Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    return WorldToViewportPoint(w, Aspect());
}
Vector3 Camera::WorldToScreenPoint(Vector3 w, int width, int height) const {
    // The aspect comes from the given size, not from the camera's own pixels.
    Vector3 v = WorldToViewportPoint(w, AspectOf(width, height));
    return {v.x * float(width), v.y * float(height), v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    Vector3 c = GetTransform().Position();
    // The exact inverse of WorldToViewportPoint: in a view 20 wide, x 0.75 leads back to 5 right
    // of the camera.
    float h = 2 * orthographicSize, wdt = h * Aspect();
    return {c.x + (v.x - 0.5f) * wdt, c.y + (v.y - 0.5f) * h, c.z + v.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    return {v.x * float(PixelWidth()), v.y * float(PixelHeight()), v.z};
}
Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    // A size of zero gives 0 instead of a division by zero.
    return {PixelWidth() > 0 ? s.x / float(PixelWidth()) : 0,
            PixelHeight() > 0 ? s.y / float(PixelHeight()) : 0, s.z};
}
Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
    return ViewportToScreenPoint(WorldToViewportPoint(w));
}
Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}
