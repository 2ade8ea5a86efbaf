// Vertex building for interface graphics, with faded polygon rims.
#include "ui/UIVertexHelper.h"

#include <cmath>

void UIVertexHelper::Clear() {
    verts_.clear();
    colours_.clear();
    tris_.clear();
}

void UIVertexHelper::AddVert(Vector3 position, Color colour) {
    verts_.push_back(position);
    colours_.push_back(colour);
}

void UIVertexHelper::AddTriangle(int a, int b, int c) {
    // A triangle with two corners in one place covers nothing, and SDL's software renderer may take it
    // and its neighbour for a rectangle and draw neither (a diamond's ring lost its tips that way).
    auto at = [this](int i) { return Vector2(verts_[size_t(i)].x, verts_[size_t(i)].y); };
    if (at(a) == at(b) || at(b) == at(c) || at(c) == at(a)) return;
    tris_.insert(tris_.end(), {a, b, c});
}

void UIVertexHelper::AddFringe(const std::vector<Vector2>& polygon, float width, Color colour) {
    if (width <= 0) return;
    std::vector<Vector2> p;
    for (const Vector2& v : polygon)
        if (p.empty() || Vector2::Distance(p.back(), v) > 1e-6f) p.push_back(v);
    while (p.size() > 1 && Vector2::Distance(p.front(), p.back()) <= 1e-6f) p.pop_back();
    const size_t n = p.size();
    if (n < 3) return;
    float area = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    // Outward normal of edge a->b: right of the edge for a counter-clockwise polygon, left otherwise.
    const float side = area > 0 ? 1.0f : -1.0f;
    auto normal = [&](Vector2 a, Vector2 b) {
        Vector2 d = (b - a).Normalized();
        return Vector2(d.y * side, -d.x * side);
    };
    const int base = CurrentVertCount();
    Color outer = colour;
    outer.a = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 prev = p[(i + n - 1) % n], cur = p[i], next = p[(i + 1) % n];
        const Vector2 n0 = normal(prev, cur), n1 = normal(cur, next);
        Vector2 m = (n0 + n1).Normalized();
        // Keep the rim's width along both edges; sharp corners are capped at twice the width.
        const float cosHalf = std::max(Vector2::Dot(m, n1), 0.5f);
        AddVert(cur, colour);
        AddVert(cur + m * (width / cosHalf), outer);
    }
    for (size_t i = 0; i < n; ++i) {
        const int a = base + int(2 * i), b = base + int(2 * ((i + 1) % n));
        AddTriangle(a, a + 1, b + 1);
        AddTriangle(a, b + 1, b);
    }
}

void UIVertexHelper::AddPolygon(const std::vector<Vector2>& polygon, float fringe, Color colour) {
    if (polygon.size() < 3) return;
    const int base = CurrentVertCount();
    for (const Vector2& v : polygon) AddVert(v, colour);
    for (int i = 1; i + 1 < int(polygon.size()); ++i) AddTriangle(base, base + i, base + i + 1);
    AddFringe(polygon, fringe, colour);
}

void UIVertexHelper::FillMesh(Mesh& mesh) const {
    mesh.vertices = verts_;
    mesh.colors = colours_;
    mesh.triangles = tris_;
}
