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
    Prepare(scene, width, height);
    Submit(scene, width, height);
}

void MeshRenderer2D::Prepare(Scene& scene, int width, int height) {
    _Items.clear();
    _World.clear();
    _Vertices.clear();
    _Indices.clear();
    _BatchList.clear();
    Camera* cam = Camera::main();
    _HasCamera = cam != nullptr;
    if (!cam) return;
    _Map = MappingOf(*cam, width, height);
    const auto& all = MeshRenderer::All();
    for (size_t i = 0; i < all.size(); ++i) {
        MeshRenderer* r = all[i];
        if (r->visible && r->mesh && !r->mesh->triangles.empty() && r->isActiveAndEnabled() &&
            &r->scene() == &scene) {
            // One walk up the parent chain per renderer: the depth is the world matrix's translation.
            _World.push_back(r->transform().localToWorldMatrix());
            _Items.push_back({r, _World.back().At(2, 3), _World.size() - 1, i});
        }
    }
    std::sort(_Items.begin(), _Items.end(), [](const Item& a, const Item& b) {
        if (a.renderer->sortingOrder != b.renderer->sortingOrder)
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        if (a.z != b.z) return a.z > b.z;
        return a.order < b.order;
    });
    _TextOrders = TextRenderer2D::LabelOrders(scene, true);
    // Text of order o draws over the meshes of orders up to o and under the later ones.
    auto textBetween = [this](int from, int to) {
        auto it = std::lower_bound(_TextOrders.begin(), _TextOrders.end(), from);
        return it != _TextOrders.end() && *it < to;
    };
    int batchOrder = _Items.empty() ? 0 : _Items[0].renderer->sortingOrder;
    for (size_t i = 0; i < _Items.size(); ++i) {
        const MeshRenderer& r = *_Items[i].renderer;
        AppendMesh(r, _Map, _World[_Items[i].world]);
        bool last = i + 1 == _Items.size() || _Items[i + 1].renderer->material != r.material ||
                    textBetween(r.sortingOrder, _Items[i + 1].renderer->sortingOrder);
        if (last) {
            CloseBatch(r.material == Material::AlphaBlended, batchOrder);
            if (i + 1 < _Items.size()) batchOrder = _Items[i + 1].renderer->sortingOrder;
        }
    }
}

void MeshRenderer2D::Submit(Scene& scene, int width, int height) {
    Camera* cam = Camera::main();
    Color bg = cam ? cam->backgroundColor : Color::black();
    SDL_SetRenderDrawBlendMode(_Renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_Renderer, Channel(bg.r), Channel(bg.g), Channel(bg.b), 255);
    SDL_RenderClear(_Renderer);
    _Batches = 0;
    _Text.Begin(scene, _HasCamera ? &_Map : nullptr, width, height);
    for (const Batch& b : _BatchList) {
        _Text.DrawBelow(b.order);
        SDL_SetRenderDrawBlendMode(_Renderer, b.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(_Renderer, nullptr, _Vertices.data() + b.firstVertex, b.vertexCount,
                           _Indices.data() + b.firstIndex, b.indexCount);
        ++_Batches;
    }
    _Text.End();
}

void MeshRenderer2D::AppendMesh(const MeshRenderer& r, const ScreenMapping& map, const Matrix4x4& m) {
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
    // Indices count from the start of the open batch, which SDL receives as its own array.
    const int batchStart =
        _BatchList.empty() ? 0 : _BatchList.back().firstVertex + _BatchList.back().vertexCount;
    int base = int(_Vertices.size()) - batchStart;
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

void MeshRenderer2D::CloseBatch(bool blended, int order) {
    const int firstVertex =
        _BatchList.empty() ? 0 : _BatchList.back().firstVertex + _BatchList.back().vertexCount;
    const int firstIndex =
        _BatchList.empty() ? 0 : _BatchList.back().firstIndex + _BatchList.back().indexCount;
    const int vertexCount = int(_Vertices.size()) - firstVertex,
              indexCount = int(_Indices.size()) - firstIndex;
    if (indexCount > 0)
        _BatchList.push_back({blended, order, firstVertex, vertexCount, firstIndex, indexCount});
}
