// An interface graphic: builds its own mesh in its rectangle, drawn by the board's mesh renderer.
#pragma once
#include "engine/Maths.h"
#include "engine/Scene.h"
#include "render/CameraChangedHelper.h"
#include "ui/UIVertexHelper.h"

#include <vector>

class MeshRenderer;
class UIRect;

// The graphic's colour is its renderer's tint (so InterfaceColour recolours it with the palette, keeping
// its alpha); vertex colours carry only the shape's own alpha, times the group alpha. A graphic
// rebuilds in its late update when marked dirty (SetAllDirty), when its size, group alpha or the
// camera's pixel size changed. Add it after a UIRect, and InterfaceColour after it.
class UIGraphic : public Behaviour, public CameraChangedListener {
public:
    // Presses land on the topmost raycast target under the pointer (see UIEventSystem).
    bool raycastTarget = true;
    // Smooth edges: a fading rim of about one screen pixel around each shape.
    bool antiAliased = true;

    Color GetColor() const;
    void SetColor(Color c);
    void SetAlpha(float a);
    int SortingOrder() const;
    void SetSortingOrder(int order);
    MeshRenderer* Renderer() const { return renderer_; }
    UIRect* RectTransform() const { return rect_; }
    const UIVertexHelper& VertexHelper() const { return vh_; }

    void SetAllDirty() override { dirty_ = true; }
    // Builds the mesh now.
    void Rebuild();
    // One screen pixel in local units (through the game camera); 0 without a camera.
    float LocalPixelSize() const;
    // The fringe width Rebuild hands to the shape builders: a pixel when antiAliased, else 0.
    float FringeWidth() const { return antiAliased ? LocalPixelSize() : 0.0f; }

    // Every live graphic, in creation order.
    static const std::vector<UIGraphic*>& All();

    void Awake() override;
    void OnEnable() override { dirty_ = true; }
    void LateUpdate() override;
    void OnDestroy() override;

protected:
    // Fills vh (cleared already) in local units; vertex colours are white with the shape's alpha.
    virtual void OnPopulateMesh(UIVertexHelper& vh) = 0;
    UIVertexHelper vh_;

private:
    MeshRenderer* renderer_ = nullptr;
    UIRect* rect_ = nullptr;
    bool dirty_ = true;
    float builtAlpha_ = -1, builtPixel_ = -1;
    Vector2 builtSize_{-1, -1};
};
