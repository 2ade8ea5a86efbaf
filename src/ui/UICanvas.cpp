// Canvas placement and size from the game camera.
#include "ui/UICanvas.h"

#include "engine/Camera.h"
#include "ui/ScreenSpace.h"
#include "ui/UIRect.h"

void UICanvas::Awake() {
    rect_ = GetGameObject()->GetComponent<UIRect>();
    if (!rect_) rect_ = GetGameObject()->AddComponent<UIRect>();
    Refresh();
}

// With an orthographic size of 5 the view is 10 world units tall, so this gives 720 / 10 = 72. A
// missing camera or a size of zero or less gives 1, which also keeps Refresh from dividing by
// zero.
float UICanvas::UnitsPerWorld() const {
    Camera* cam = ScreenSpace::GameCamera();
    if (mode == Mode::World || !cam || cam->orthographicSize <= 0) return 1;
    return kReferenceHeight / (2 * cam->orthographicSize);
}

void UICanvas::Refresh() {
    Camera* cam = ScreenSpace::GameCamera();
    const float aspect = cam ? cam->Aspect() : 9.0f / 16.0f;
    const float ortho = cam ? cam->orthographicSize : 5.0f;
    Transform& t = GetTransform();
    if (mode == Mode::World) {
        t.localScale = Vector3::One();
        rect_->sizeDelta = {2 * ortho * aspect, 2 * ortho};
        return;
    }
    const Vector3 c = cam ? cam->GetTransform().Position() : Vector3::Zero();
    // Only x and y follow the camera; the canvas keeps its own z.
    t.localPosition = {c.x, c.y, t.localPosition->z};
    // At 72 units per world unit the scale is 1/72, so 720 units cover the 10 world units of the
    // view.
    const float s = 1.0f / UnitsPerWorld();
    t.localScale = {s, s, 1};
    rect_->sizeDelta = {kReferenceHeight * aspect, kReferenceHeight};
}
