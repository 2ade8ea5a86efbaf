// Interface graphics: mesh rebuilds, colour, group alpha and the registry the event system searches.
#include "ui/UIGraphic.h"

#include "engine/Camera.h"
#include "engine/Mesh.h"
#include "ui/ScreenSpace.h"
#include "ui/UIGroupAlpha.h"
#include "ui/UIRect.h"

#include <algorithm>
#include <cmath>

namespace {
std::vector<UIGraphic*>& Registry() {
    static std::vector<UIGraphic*> all;
    return all;
}
} // namespace

const std::vector<UIGraphic*>& UIGraphic::All() {
    return Registry();
}

// Reuses the object's rectangle if there is one, but adds a renderer of its own. Until this has
// run, the colour and order getters return white and 0, and the setters do nothing.
void UIGraphic::Awake() {
    Registry().push_back(this);
    rect_ = GetGameObject()->GetComponent<UIRect>();
    if (!rect_) rect_ = GetGameObject()->AddComponent<UIRect>();
    renderer_ = GetGameObject()->AddComponent<MeshRenderer>();
    renderer_->material = Material::AlphaBlended;
    renderer_->sortingOrder = 100;
    if (CameraChangedHelper::Exists()) CameraChangedHelper::Instance()->AddUpdateListener(this);
}

// Undoes both registrations of Awake, so neither the raycast nor the camera helper reaches a
// destroyed graphic.
void UIGraphic::OnDestroy() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    if (CameraChangedHelper::Exists()) CameraChangedHelper::Instance()->RemoveUpdateListener(this);
}

Color UIGraphic::GetColor() const {
    return renderer_ ? renderer_->tint.Get() : Color::White();
}

void UIGraphic::SetColor(Color c) {
    if (renderer_) renderer_->tint = c;
}

// Edits the tint in place, so red, green and blue stay as they are.
void UIGraphic::SetAlpha(float a) {
    if (renderer_) renderer_->tint.Change([a](Color& c) { c.a = a; });
}

int UIGraphic::SortingOrder() const {
    return renderer_ ? renderer_->sortingOrder.Get() : 0;
}

void UIGraphic::SetSortingOrder(int order) {
    if (renderer_) renderer_->sortingOrder = order;
}

// With an orthographic size of 5 and 1000 pixels of height, a pixel is 10 / 1000 = 0.01 world
// units; under a scale of 0.5 that is 0.02 local units. A scale near zero gives 0 instead of a
// huge number.
float UIGraphic::LocalPixelSize() const {
    Camera* cam = ScreenSpace::GameCamera();
    if (!cam || cam->PixelHeight() <= 0) return 0;
    const float world = 2.0f * cam->orthographicSize / float(cam->PixelHeight());
    const float scale = std::fabs(GetTransform().LossyScale().y);
    return scale > 1e-6f ? world / scale : 0.0f;
}

void UIGraphic::LateUpdate() {
    const float alpha = UIGroupAlpha::EffectiveAlpha(GetGameObject());
    const float pixel = LocalPixelSize();
    const Vector2 size = rect_ ? rect_->size() : Vector2::Zero();
    // A change in pixel size of up to 1% is ignored, so tiny zoom steps don't rebuild the mesh. If
    // the last build had no pixel size, the first valid one triggers a rebuild.
    const bool pixelChanged =
        builtPixel_ <= 0 ? pixel > 0 : std::fabs(pixel - builtPixel_) > 0.01f * builtPixel_;
    if (dirty_ || alpha != builtAlpha_ || pixelChanged || !(size == builtSize_)) Rebuild();
}

// The flag is cleared first, so a SetAllDirty() raised while the mesh is being filled still leads
// to another rebuild. The values stored here are the ones LateUpdate compares with.
void UIGraphic::Rebuild() {
    dirty_ = false;
    builtAlpha_ = UIGroupAlpha::EffectiveAlpha(GetGameObject());
    builtPixel_ = LocalPixelSize();
    builtSize_ = rect_ ? rect_->size() : Vector2::Zero();
    vh_.Clear();
    OnPopulateMesh(vh_);
    if (!renderer_) return;
    vh_.FillMesh(renderer_->EditMesh());
    // The fade is applied to the renderer's mesh only; vh_ keeps the shape's own alpha.
    if (builtAlpha_ != 1)
        for (Color& c : renderer_->EditMesh().colors) c.a *= builtAlpha_;
    // A fully faded graphic is hidden, which also takes it out of the raycast.
    renderer_->visible = builtAlpha_ > 0;
}
