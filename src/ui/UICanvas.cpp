// Canvas placement and size from the game camera.
#include "ui/UICanvas.h"

#include "engine/Camera.h"
#include "ui/ScreenSpace.h"
#include "ui/UIRect.h"

// Fits the canvas to the game camera, first in Awake and then in every late update, so it follows
// camera moves and size changes.
void UICanvas::Awake() {
    _rect = gameObject()->GetComponent<UIRect>();
    if (!_rect) _rect = gameObject()->AddComponent<UIRect>();
    Refresh();
}

float UICanvas::unitsPerWorld() const {
    Camera* cam = ScreenSpace::GameCamera();
    // The size test also keeps the division below, and the reciprocal taken in Refresh, finite.
    if (mode == Mode::World || !cam || cam->orthographicSize <= 0) return 1;
    return REFERENCE_HEIGHT / (2 * cam->orthographicSize);
}

void UICanvas::Refresh() {
    Camera* cam = ScreenSpace::GameCamera();
    const float aspect = cam ? cam->aspect() : 9.0f / 16.0f;
    const float ortho = cam ? cam->orthographicSize : 5.0f;
    Transform& t = transform();
    if (mode == Mode::World) {
        t.localScale = Vector3::one();
        _rect->sizeDelta = {2 * ortho * aspect, 2 * ortho};
        return;
    }
    const Vector3 c = cam ? cam->transform().position() : Vector3::zero();
    t.localPosition = {c.x, c.y, t.localPosition->z};
    // With an orthographic size of 5, 720 / 10 gives 72 units per world unit, so a scale of 1/72
    // makes 720 units span the view's 10.
    const float s = 1.0f / unitsPerWorld();
    t.localScale = {s, s, 1};
    _rect->sizeDelta = {REFERENCE_HEIGHT * aspect, REFERENCE_HEIGHT};
}
