// The speaker: box, then the top-right and bottom-right flares.
#include "ui/TavoUIMeshMute.h"

#include "render/ShapeCatalogue.h"

// Builds the speaker from a centred box and two triangles flush with its right side, one above and
// one below. The solid shapes are added first, then a soft rim for each outline.
void TavoUIMeshMute::OnPopulateMesh(UIVertexHelper& vh) {
    const float hch = ShapeCatalogue::HalfCellHeight();
    const float a = box_width * hch, b = box_height * hch, c = speaker_size * hch;
    const float fringe = FringeWidth();
    const Color white = Color::white();
    int n = vh.currentVertCount();
    const std::vector<Vector2> box = {{-a / 2, b / 2}, {a / 2, b / 2}, {a / 2, -b / 2}, {-a / 2, -b / 2}};
    for (const Vector2& v : box) vh.AddVert(v, white);
    vh.AddTriangle(n, n + 1, n + 2);
    vh.AddTriangle(n + 2, n + 3, n);
    // With a = b = c = 2 the upper flare has the corners (0, 1), (1, 2) and (1, 1); the lower one
    // mirrors it in y.
    const std::vector<Vector2> top = {{a / 2 - c / 2, b / 2}, {a / 2, b / 2 + c / 2}, {a / 2, b / 2}};
    const std::vector<Vector2> bottom = {{a / 2 - c / 2, -b / 2}, {a / 2, -b / 2 - c / 2}, {a / 2, -b / 2}};
    for (const auto* tri : {&top, &bottom}) {
        // Triangle indices count from the start of the whole mesh, so the base is read again
        // before each flare.
        n = vh.currentVertCount();
        for (const Vector2& v : *tri) vh.AddVert(v, white);
        vh.AddTriangle(n, n + 1, n + 2);
    }
    vh.AddFringe(box, fringe, white);
    vh.AddFringe(top, fringe, white);
    vh.AddFringe(bottom, fringe, white);
}
