// The chevron's two strokes.
#include "ui/TavoUIMeshNavi.h"

#include "render/ShapeCatalogue.h"

// Makes a chevron from two thick strokes that share the point v0. SetChevron places the points and
// marks the graphic dirty; the rebuild then collects both strokes in _verts and _tris and copies
// them to the mesh.
void TavoUIMeshNavi::SetChevron(float size) {
    v0 = {-size / 2, 0};
    v1 = {size / 2, size};
    v2 = {size / 2, -size};
    SetAllDirty();
}

void TavoUIMeshNavi::AddStroke(Vector2 a, Vector2 b, float w) {
    const Vector2 d = (b - a).normalized();
    const Vector2 p{d.y, -d.x};
    // For a = (0, 0), b = (10, 0) and w = 2 the ends move to x = -1 and x = 11, and the corners
    // lie at y = 1 and y = -1.
    const Vector2 a1 = a - d * (w / 2), b1 = b + d * (w / 2);
    const int n = _verts.size;
    for (Vector2 v : {b1 - p * (w / 2), b1 + p * (w / 2), a1 + p * (w / 2), a1 - p * (w / 2)})
        _verts.Add(Vector3(v.x, v.y, 0));
    for (int t : {0, 1, 2, 0, 2, 3}) _tris.Add(n + t);
}

void TavoUIMeshNavi::OnPopulateMesh(UIVertexHelper& vh) {
    // The lists are members that keep their contents between rebuilds, so without clearing, old
    // strokes would be drawn again.
    _verts.Clear();
    _tris.Clear();
    const float w = width * ShapeCatalogue::HalfCellHeight();
    AddStroke(offset + v0, offset + v1, w);
    AddStroke(offset + v0, offset + v2, w);
    for (int i = 0; i < _verts.size; ++i) vh.AddVert(_verts.buffer[i], Color::white());
    for (int i = 0; i + 2 < _tris.size; i += 3)
        vh.AddTriangle(_tris.buffer[i], _tris.buffer[i + 1], _tris.buffer[i + 2]);
    const float fringe = FringeWidth();
    // Each stroke added exactly four corners in outline order, so every group of four is one rim.
    for (int s = 0; s < _verts.size / 4; ++s) {
        std::vector<Vector2> quad;
        for (int k = 0; k < 4; ++k) quad.push_back({_verts.buffer[4 * s + k].x, _verts.buffer[4 * s + k].y});
        vh.AddFringe(quad, fringe, Color::white());
    }
}
