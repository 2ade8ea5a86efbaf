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
// Registers graphics for raycasts and keeps their meshes up to date. Awake sets up the rectangle
// and renderer; LateUpdate compares the present group alpha, pixel size and rectangle size with
// the values stored at the last build, and calls Rebuild when one differs or the graphic is dirty.
// Rebuild stores those values anew, has the subclass fill the vertex helper, and copies the result
// to the renderer's mesh.
std::vector<UIGraphic*>& Registry() {
    static std::vector<UIGraphic*> all;
    return all;
}
} // namespace

const std::vector<UIGraphic*>& UIGraphic::All() {
    return Registry();
}

void UIGraphic::Awake() {
    Registry().push_back(this);
    _rect = gameObject()->GetComponent<UIRect>();
    if (!_rect) _rect = gameObject()->AddComponent<UIRect>();
    _renderer = gameObject()->AddComponent<MeshRenderer>();
    _renderer->material = Material::AlphaBlended;
    _renderer->sortingOrder = 100;
    if (CameraChangedHelper::Exists()) CameraChangedHelper::Instance()->AddUpdateListener(this);
}

void UIGraphic::OnDestroy() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    if (CameraChangedHelper::Exists()) CameraChangedHelper::Instance()->RemoveUpdateListener(this);
}

Color UIGraphic::color() const {
    return _renderer ? _renderer->tint.get() : Color::white();
}

void UIGraphic::SetColor(Color c) {
    if (_renderer) _renderer->tint = c;
}

void UIGraphic::SetAlpha(float a) {
    if (_renderer) _renderer->tint.Change([a](Color& c) { c.a = a; });
}

int UIGraphic::sortingOrder() const {
    return _renderer ? _renderer->sortingOrder.get() : 0;
}

void UIGraphic::SetSortingOrder(int order) {
    if (_renderer) _renderer->sortingOrder = order;
}

float UIGraphic::LocalPixelSize() const {
    Camera* cam = ScreenSpace::GameCamera();
    if (!cam || cam->pixelHeight() <= 0) return 0;
    // With an orthographic size of 5 and 1000 pixels of height, a pixel is 0.01 world units; at a
    // scale of 0.5 that is 0.02 local units.
    const float world = 2.0f * cam->orthographicSize / float(cam->pixelHeight());
    const float scale = std::fabs(transform().lossyScale().y);
    return scale > 1e-6f ? world / scale : 0.0f;
}

void UIGraphic::LateUpdate() {
    const float alpha = UIGroupAlpha::EffectiveAlpha(gameObject());
    const float pixel = LocalPixelSize();
    const Vector2 size = _rect ? _rect->size() : Vector2::zero();
    // Changes within 1% are ignored, so tiny camera changes do not rebuild the mesh. A stored size
    // of 0 or less allows no relative test, so any positive size counts as a change.
    const bool pixelChanged =
        _builtPixel <= 0 ? pixel > 0 : std::fabs(pixel - _builtPixel) > 0.01f * _builtPixel;
    if (_dirty || alpha != _builtAlpha || pixelChanged || !(size == _builtSize)) Rebuild();
}

void UIGraphic::Rebuild() {
    // Cleared before the mesh is filled, so a SetAllDirty call made during the fill still leads to
    // another rebuild.
    _dirty = false;
    _builtAlpha = UIGroupAlpha::EffectiveAlpha(gameObject());
    _builtPixel = LocalPixelSize();
    _builtSize = _rect ? _rect->size() : Vector2::zero();
    _vh.Clear();
    OnPopulateMesh(_vh);
    if (!_renderer) return;
    _vh.FillMesh(_renderer->EditMesh());
    // Group alpha goes into the vertex colours, leaving the tint's own alpha as SetAlpha left it.
    if (_builtAlpha != 1)
        for (Color& c : _renderer->EditMesh().colors) c.a *= _builtAlpha;
    _renderer->visible = _builtAlpha > 0;
}
