// The full-view overlay quad.
#include "ui/ScreenQuad.h"

#include "engine/Camera.h"
#include "engine/Mesh.h"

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
    Camera* cam = Camera::main();
    if (!cam) return;
    const float depth = -cam->transform().position().z;
    // A margin past the edges keeps the view covered while the camera eases to a new size.
    const Vector2 corners[4] = {{-0.1f, -0.1f}, {-0.1f, 1.1f}, {1.1f, 1.1f}, {1.1f, -0.1f}};
    for (const Vector2& v : corners) {
        Vector3 world = cam->ViewportToWorldPoint({v.x, v.y, depth});
        world.z = 0;
        mesh.vertices.push_back(transform().InverseTransformPoint(world));
        mesh.colors.push_back(colour);
    }
    mesh.triangles = {0, 1, 2, 0, 2, 3};
}
