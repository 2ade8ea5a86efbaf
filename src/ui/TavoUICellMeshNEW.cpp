// The hexagon mesh: rectangle, left point, right point, then the smooth rim around the whole outline.
#include "ui/TavoUICellMeshNEW.h"

#include "render/ShapeCatalogue.h"

// Builds a flat hexagon centred on the origin from four triangles, then hands its outline to
// AddFringe. Extent gives the bounds of the solid shape, using the same scaled height h as the
// mesh, so the two must change together. With width 2 and h 1 the points lie at x = -1.5 and 1.5,
// and Extent returns 3 x 1.
Vector2 TavoUICellMeshNEW::Extent() const {
    const float h = height * ShapeCatalogue::HalfCellHeight();
    return {width + h, h};
}

void TavoUICellMeshNEW::OnPopulateMesh(UIVertexHelper& vh) {
    const float w = width, h = height * ShapeCatalogue::HalfCellHeight();
    const Color c = Color::white();
    int n = vh.currentVertCount();
    vh.AddVert(Vector2(-w / 2, h / 2), c);
    vh.AddVert(Vector2(w / 2, h / 2), c);
    vh.AddVert(Vector2(w / 2, -h / 2), c);
    vh.AddVert(Vector2(-w / 2, -h / 2), c);
    vh.AddTriangle(n, n + 1, n + 2);
    vh.AddTriangle(n + 2, n + 3, n);
    // Each piece adds its own vertices, so n is read again before its triangle's indices are
    // formed.
    n = vh.currentVertCount();
    vh.AddVert(Vector2(-w / 2 - h / 2, 0), c);
    vh.AddVert(Vector2(-w / 2, h / 2), c);
    vh.AddVert(Vector2(-w / 2, -h / 2), c);
    vh.AddTriangle(n, n + 1, n + 2);
    n = vh.currentVertCount();
    vh.AddVert(Vector2(w / 2 + h / 2, 0), c);
    vh.AddVert(Vector2(w / 2, -h / 2), c);
    vh.AddVert(Vector2(w / 2, h / 2), c);
    vh.AddTriangle(n, n + 1, n + 2);
    vh.AddFringe({{-w / 2 - h / 2, 0},
                  {-w / 2, h / 2},
                  {w / 2, h / 2},
                  {w / 2 + h / 2, 0},
                  {w / 2, -h / 2},
                  {-w / 2, -h / 2}},
                 FringeWidth(), c);
}
