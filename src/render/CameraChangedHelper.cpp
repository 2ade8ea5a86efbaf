// Camera change detection for interface graphics, and child cameras that copy their parent.
#include "render/CameraChangedHelper.h"

#include "engine/Log.h"
#include "render/CopyCameraParent.h"
#include "render/GridLayout.h"

#include <cmath>

void CameraChangedHelper::LateUpdate() {
    // The game camera is laid out by the grid; without it there is nothing to follow.
    if (!grid_) return;
    Camera* cam = grid_->GetCamera();
    if (!cam) return;
    const IntVector2 size{cam->PixelWidth(), cam->PixelHeight()};
    if (size == cachedScreenSize_ && std::fabs(cachedOrthSize_ - cam->orthographicSize) <= 0.01f) return;
    cachedScreenSize_ = size;
    cachedOrthSize_ = cam->orthographicSize;
    for (CameraChangedListener* g : listenerGraphics_)
        if (g) g->SetAllDirty();
}

void CopyCameraParent::Awake() {
    camera_ = GetGameObject()->GetComponent<Camera>();
    Transform* parent = GetTransform().Parent();
    parentCamera_ = parent ? parent->GetGameObject()->GetComponent<Camera>() : nullptr;
    if (!parentCamera_) {
        Log::Warning("No parent camera found");
        return;
    }
    GetTransform().localPosition = Vector3::Zero();
    GetTransform().localRotation = Quaternion::Identity();
    GetTransform().localScale = Vector3::One();
}

void CopyCameraParent::LateUpdate() {
    if (parentCamera_ && camera_) camera_->orthographicSize = parentCamera_->orthographicSize;
}
