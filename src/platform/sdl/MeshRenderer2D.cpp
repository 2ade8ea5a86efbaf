// Batched mesh drawing through the orthographic camera.
#include "platform/sdl/MeshRenderer2D.h"

#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/Log.h"
#include "engine/Mesh.h"
#include "engine/Scene.h"

#include <algorithm>
#include <cmath>

namespace {
uint8_t Channel(float v) {
    return uint8_t(std::lround(Mathf::Clamp01(v) * 255.0f));
}

// The camera's own conversion, sampled at three points: an orthographic projection is affine.
ScreenMapping MappingOf(Camera& cam, int width, int height) {
    int oldW = cam.pixelWidth(), oldH = cam.pixelHeight();
    bool followedDisplay = oldW == Display::width() && oldH == Display::height();
    cam.SetPixelSize(width, height);
    Vector3 o = cam.WorldToScreenPoint({0, 0, 0});
    Vector3 x = cam.WorldToScreenPoint({1, 0, 0});
    Vector3 y = cam.WorldToScreenPoint({0, 1, 0});
    if (followedDisplay)
        cam.SetPixelSize(0, 0);
    else
        cam.SetPixelSize(oldW, oldH);
    ScreenMapping m;
    m.origin = {o.x, float(height) - o.y};
    m.perX = {x.x - o.x, -(x.y - o.y)};
    m.perY = {y.x - o.x, -(y.y - o.y)};
    m.height = height;
    return m;
}
} // namespace

void MeshRenderer2D::Draw(Scene& scene, int width, int height) {
    Camera* cam = Camera::main();
    Color bg = cam ? cam->backgroundColor : Color::black();
    SDL_SetRenderDrawBlendMode(_Renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_Renderer, Channel(bg.r), Channel(bg.g), Channel(bg.b), 255);
    SDL_RenderClear(_Renderer);
    _Batches = 0;
    if (!cam) {
        _Text.Draw(scene, nullptr, width, height);
        return;
    }
    ScreenMapping map = MappingOf(*cam, width, height);

    _Items.clear();
    const auto& all = MeshRenderer::All();
    for (size_t i = 0; i < all.size(); ++i) {
        MeshRenderer* r = all[i];
        if (r->visible && r->mesh && !r->mesh->triangles.empty() && r->isActiveAndEnabled() &&
            &r->scene() == &scene)
            _Items.push_back({r, r->transform().position().z, i});
    }
    std::sort(_Items.begin(), _Items.end(), [](const Item& a, const Item& b) {
        if (a.renderer->sortingOrder != b.renderer->sortingOrder)
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        if (a.z != b.z) return a.z > b.z;
        return a.order < b.order;
    });

    for (size_t i = 0; i < _Items.size(); ++i) {
        const MeshRenderer& r = *_Items[i].renderer;
        AppendMesh(r, map);
        bool last = i + 1 == _Items.size() || _Items[i + 1].renderer->material != r.material;
        if (last) Flush(r.material == Material::AlphaBlended);
    }
    _Text.Draw(scene, &map, width, height);
}

void MeshRenderer2D::AppendMesh(const MeshRenderer& r, const ScreenMapping& map) {
    const Mesh& mesh = *r.mesh;
    size_t n = mesh.vertices.size();
    if (mesh.triangles.size() % 3 != 0 || std::any_of(mesh.triangles.begin(), mesh.triangles.end(),
                                                      [&](int t) { return t < 0 || size_t(t) >= n; })) {
        if (!_WarnedBadMesh)
            Log::Warning("Skipped a mesh of \"" + r.gameObject()->name +
                         "\" with triangle indices out of range");
        _WarnedBadMesh = true;
        return;
    }
    bool opaque = r.material == Material::Plain;
    Matrix4x4 m = r.transform().localToWorldMatrix();
    int base = int(_Vertices.size());
    for (size_t i = 0; i < n; ++i) {
        Vector2 p = map(m.MultiplyPoint3x4(mesh.vertices[i]));
        Color c = (i < mesh.colors.size() ? mesh.colors[i] : Color::white()) * r.tint;
        SDL_Vertex v;
        v.position = {p.x, p.y};
        v.color = {Channel(c.r), Channel(c.g), Channel(c.b), opaque ? uint8_t(255) : Channel(c.a)};
        v.tex_coord = {0, 0};
        _Vertices.push_back(v);
    }
    for (int t : mesh.triangles) _Indices.push_back(base + t);
}

void MeshRenderer2D::Flush(bool blended) {
    if (!_Indices.empty()) {
        SDL_SetRenderDrawBlendMode(_Renderer, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(_Renderer, nullptr, _Vertices.data(), int(_Vertices.size()), _Indices.data(),
                           int(_Indices.size()));
        ++_Batches;
    }
    _Vertices.clear();
    _Indices.clear();
}
