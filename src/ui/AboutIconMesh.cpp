// The three boxes of the about icon.
#include "ui/AboutIconMesh.h"

#include "render/ShapeCatalogue.h"

// Draws three white boxes one above the other, each as two triangles with a feathered fringe
// around its outline.
void AboutIconMesh::OnPopulateMesh(UIVertexHelper& vh) {
    const float hch = ShapeCatalogue::HalfCellHeight();
    const float bw = boxWidth * hch, bh = boxHeight * hch;
    const float fringe = FringeWidth();
    for (float cy : {0.0f, bh * boxSpacing, -bh * boxSpacing}) {
        // Read again for each box, because the previous box and its fringe have already added
        // vertices.
        const int n = vh.CurrentVertCount();
        const std::vector<Vector2> box = {
            {-bw / 2, cy + bh / 2}, {bw / 2, cy + bh / 2}, {bw / 2, cy - bh / 2}, {-bw / 2, cy - bh / 2}};
        for (const Vector2& v : box) vh.AddVert(v, Color::White());
        vh.AddTriangle(n, n + 1, n + 2);
        vh.AddTriangle(n + 2, n + 3, n);
        vh.AddFringe(box, fringe, Color::White());
    }
}
