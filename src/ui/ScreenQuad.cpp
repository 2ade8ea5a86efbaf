// The full-view overlay quad.
#include "ui/ScreenQuad.h"

#include "engine/Mesh.h"
#include "ui/ScreenSpace.h"

void ScreenQuad::Awake() {
    _Renderer = gameObject()->AddComponent<MeshRenderer>();
    _Renderer->material = Material::AlphaBlended;
    Rebuild();
}

void ScreenQuad::SetSortingOrder(int order) {
    if (_Renderer) _Renderer->sortingOrder = order;
}

void ScreenQuad::LateUpdate() {
    Rebuild();
}

void ScreenQuad::Rebuild() {
    if (!_Renderer) return;
    Mesh& mesh = *_Renderer->mesh;
    mesh.Clear();
    if (!ScreenSpace::GameCamera()) return;
    // A margin past the edges keeps the view covered while the camera eases to a new size.
    const Vector2 corners[4] = {{-0.1f, -0.1f}, {-0.1f, 1.1f}, {1.1f, 1.1f}, {1.1f, -0.1f}};
    for (const Vector2& v : corners) {
        mesh.vertices.push_back(transform().InverseTransformPoint(ScreenSpace::ViewportToWorld(v)));
        mesh.colors.push_back(colour);
    }
    mesh.triangles = {0, 1, 2, 0, 2, 3};
}
