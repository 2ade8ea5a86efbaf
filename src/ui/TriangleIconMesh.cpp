// The triangle icon: solid inner triangle and three fade quads.
#include "ui/TriangleIconMesh.h"

#include "render/GridReference.h"
#include "render/ShapeCatalogue.h"

// Draws a solid white triangle and three quads that fade to transparent along its edges. The inner
// scale s and the fade f are worked out first, kept for the accessors, and then applied to one set
// of unit corner directions.
void TriangleIconMesh::OnPopulateMesh(UIVertexHelper& vh) {
    const float hch = ShapeCatalogue::HalfCellHeight();
    float s = triScale, f;
    // Without a grid the screen-space flag has no effect and the pixel-based fade is used.
    if (screenspace && screenspaceGrid) {
        f = 4;
        s = s * screenspaceGrid->gridToScreenUnit * hch;
    } else {
        f = 4 * LocalPixelSize();
        s = s * hch;
    }
    f_ = f;
    s_ = s;
    const Vector2 u[3] = {{0, 0.5f}, {0.4330127f, -0.25f}, {-0.4330128f, -0.25f}};
    const Color solid = Color::White(), faded{1, 1, 1, 0};
    int n = vh.CurrentVertCount();
    for (const Vector2& d : u) vh.AddVert(d * s, solid);
    vh.AddTriangle(n, n + 1, n + 2);
    for (int e = 0; e < 3; ++e) {
        const Vector2 a = u[e], b = u[(e + 1) % 3];
        n = vh.CurrentVertCount();
        // The corner directions have length 0.5, so a fade of 4 puts the outer corners 2 further
        // out.
        vh.AddVert(a * (f + s), faded);
        vh.AddVert(b * (f + s), faded);
        vh.AddVert(b * s, solid);
        vh.AddVert(a * s, solid);
        vh.AddTriangle(n, n + 1, n + 2);
        vh.AddTriangle(n, n + 2, n + 3);
    }
}
