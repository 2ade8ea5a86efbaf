// Camera change detection for interface graphics, and child cameras that copy their parent.
#include "render/CameraChangedHelper.h"

#include "engine/Log.h"
#include "render/CopyCameraParent.h"
#include "render/TavoGrid.h"

#include <cmath>

void CameraChangedHelper::LateUpdate() {
    // The game camera is laid out by the grid; without it there is nothing to follow.
    if (!TavoGrid::Exists()) return;
    Camera* cam = TavoGrid::Instance()->GetCamera();
    if (!cam) return;
    const IntVector2 size{cam->pixelWidth(), cam->pixelHeight()};
    if (size == _cached_screen_size && std::fabs(_cached_orth_size - cam->orthographicSize) <= 0.01f) return;
    _cached_screen_size = size;
    _cached_orth_size = cam->orthographicSize;
    for (CameraChangedListener* g : _listener_graphics)
        if (g) g->SetAllDirty();
}

void CopyCameraParent::Awake() {
    _Camera = gameObject()->GetComponent<Camera>();
    Transform* parent = transform().parent();
    _ParentCamera = parent ? parent->gameObject()->GetComponent<Camera>() : nullptr;
    if (!_ParentCamera) {
        Log::Warning("No parent camera found");
        return;
    }
    transform().localPosition = Vector3::zero();
    transform().localRotation = Quaternion::identity();
    transform().localScale = Vector3::one();
}

void CopyCameraParent::LateUpdate() {
    if (_ParentCamera && _Camera) _Camera->orthographicSize = _ParentCamera->orthographicSize;
}
