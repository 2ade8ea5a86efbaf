// The hexagon mesh: one fan over the outline, then the smooth rim around it.
#include "ui/CellButtonMesh.h"

#include "render/ShapeCatalogue.h"

#include <vector>

Vector2 CellButtonMesh::Extent() const {
    const float h = height * ShapeCatalogue::HalfCellHeight();
    return {width + h, h};
}

void CellButtonMesh::OnPopulateMesh(UIVertexHelper& vh) {
    const float w = width, h = height * ShapeCatalogue::HalfCellHeight();
    const Color c = Color::White();
    const std::vector<Vector2> outline = {{-w / 2 - h / 2, 0}, {-w / 2, h / 2}, {w / 2, h / 2},
                                          {w / 2 + h / 2, 0},  {w / 2, -h / 2}, {-w / 2, -h / 2}};
    // One fan from the left point: no two triangles make an upright rectangle, which SDL's software
    // renderer would fill as one with whole-pixel edges and leave a hairline against the points.
    const int n = vh.CurrentVertCount();
    for (const Vector2& p : outline) vh.AddVert(p, c);
    for (int i = 1; i + 1 < int(outline.size()); ++i) vh.AddTriangle(n, n + i, n + i + 1);
    vh.AddFringe(outline, FringeWidth(), c);
}
