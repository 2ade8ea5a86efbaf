// The three boxes of the about icon.
#include "ui/TavoUIMeshAbout.h"

#include "render/ShapeCatalogue.h"

// Draws three equal boxes in one column, each as two triangles with a soft rim around its own
// outline.
void TavoUIMeshAbout::OnPopulateMesh(UIVertexHelper& vh) {
    const float hch = ShapeCatalogue::HalfCellHeight();
    const float bw = box_width * hch, bh = box_height * hch;
    const float fringe = FringeWidth();
    // With bh = 10 and a spacing of 1 the centres are 0, 10 and -10, so the middle box ends at 5
    // where the upper one begins.
    for (float cy : {0.0f, bh * box_spacing, -bh * box_spacing}) {
        const int n = vh.currentVertCount();
        const std::vector<Vector2> box = {
            {-bw / 2, cy + bh / 2}, {bw / 2, cy + bh / 2}, {bw / 2, cy - bh / 2}, {-bw / 2, cy - bh / 2}};
        for (const Vector2& v : box) vh.AddVert(v, Color::white());
        vh.AddTriangle(n, n + 1, n + 2);
        vh.AddTriangle(n + 2, n + 3, n);
        vh.AddFringe(box, fringe, Color::white());
    }
}
