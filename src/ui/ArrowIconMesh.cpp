// The chevron's two strokes.
#include "ui/ArrowIconMesh.h"

#include "render/ShapeCatalogue.h"

// Builds a chevron from two thick strokes that share the point v0. SetChevron places the points
// and marks the graphic dirty; OnPopulateMesh then collects both strokes in scratch lists, copies
// them out and adds the fringes. A size of 2 gives (-1, 0), (1, 2) and (1, -2).
void ArrowIconMesh::SetChevron(float size) {
    v0 = {-size / 2, 0};
    v1 = {size / 2, size};
    v2 = {size / 2, -size};
    SetAllDirty();
}

void ArrowIconMesh::AddStroke(Vector2 a, Vector2 b, float w) {
    const Vector2 d = (b - a).Normalized();
    const Vector2 p{d.y, -d.x};
    const Vector2 a1 = a - d * (w / 2), b1 = b + d * (w / 2);
    const int n = verts_.size;
    // The corners go round the stroke in order, which lets the fringe pass reuse each group of
    // four as an outline.
    for (Vector2 v : {b1 - p * (w / 2), b1 + p * (w / 2), a1 + p * (w / 2), a1 - p * (w / 2)})
        verts_.Add(Vector3(v.x, v.y, 0));
    for (int t : {0, 1, 2, 0, 2, 3}) tris_.Add(n + t);
}

void ArrowIconMesh::OnPopulateMesh(UIVertexHelper& vh) {
    verts_.Clear();
    tris_.Clear();
    const float w = width * ShapeCatalogue::HalfCellHeight();
    AddStroke(offset + v0, offset + v1, w);
    AddStroke(offset + v0, offset + v2, w);
    for (int i = 0; i < verts_.size; ++i) vh.AddVert(verts_.buffer[i], Color::White());
    for (int i = 0; i + 2 < tris_.size; i += 3)
        vh.AddTriangle(tris_.buffer[i], tris_.buffer[i + 1], tris_.buffer[i + 2]);
    const float fringe = FringeWidth();
    for (int s = 0; s < verts_.size / 4; ++s) {
        std::vector<Vector2> quad;
        for (int k = 0; k < 4; ++k) quad.push_back({verts_.buffer[4 * s + k].x, verts_.buffer[4 * s + k].y});
        vh.AddFringe(quad, fringe, Color::White());
    }
}
