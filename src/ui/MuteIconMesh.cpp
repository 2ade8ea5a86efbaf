// The speaker: box, then the top-right and bottom-right flares.
#include "ui/MuteIconMesh.h"

#include "render/ShapeCatalogue.h"

// Draws a speaker centred on the origin from a two-triangle box and two mirrored flares, then adds
// a fringe round each outline. All sizes scale with the half cell height.
void MuteIconMesh::OnPopulateMesh(UIVertexHelper& vh) {
    const float hch = ShapeCatalogue::HalfCellHeight();
    const float a = boxWidth * hch, b = boxHeight * hch, c = speakerSize * hch;
    const float fringe = FringeWidth();
    const Color white = Color::White();
    int n = vh.CurrentVertCount();
    const std::vector<Vector2> box = {{-a / 2, b / 2}, {a / 2, b / 2}, {a / 2, -b / 2}, {-a / 2, -b / 2}};
    for (const Vector2& v : box) vh.AddVert(v, white);
    vh.AddTriangle(n, n + 1, n + 2);
    vh.AddTriangle(n + 2, n + 3, n);
    // With a = b = c = 2 the corners are (0, 1), (1, 2) and (1, 1): the flare stands on the box's
    // top edge, flush with its right side.
    const std::vector<Vector2> top = {{a / 2 - c / 2, b / 2}, {a / 2, b / 2 + c / 2}, {a / 2, b / 2}};
    const std::vector<Vector2> bottom = {{a / 2 - c / 2, -b / 2}, {a / 2, -b / 2 - c / 2}, {a / 2, -b / 2}};
    for (const auto* tri : {&top, &bottom}) {
        // Indices count from the vertices already in the helper, so the base is taken again for
        // each flare.
        n = vh.CurrentVertCount();
        for (const Vector2& v : *tri) vh.AddVert(v, white);
        vh.AddTriangle(n, n + 1, n + 2);
    }
    vh.AddFringe(box, fringe, white);
    vh.AddFringe(top, fringe, white);
    vh.AddFringe(bottom, fringe, white);
}
