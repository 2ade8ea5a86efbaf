// The undo sign's arc strip, arrowhead and soft outline.
#include "ui/UndoIconMesh.h"

#include "engine/Maths.h"
#include "ui/UIVertexHelper.h"

#include <cmath>
#include <vector>

namespace {
// Builds the sign from a strip of quads along a 230-degree arc, one triangle across its end as the
// head, and a faded rim around both. The strip and the rim share the same sampled edge points, so
// they meet exactly.
constexpr float kFrom = -70.0f, kTo = 160.0f;
constexpr int kSteps = 18;
} // namespace

void UndoIconMesh::OnPopulateMesh(UIVertexHelper& vh) {
    const Color solid = Color::White();
    const float flip = mirrored ? -1.0f : 1.0f;
    auto at = [&](float degrees, float r) {
        const float a = degrees * Mathf::kDeg2Rad;
        return Vector2(flip * std::cos(a) * r, std::sin(a) * r);
    };
    std::vector<Vector2> outer, inner;
    // One more point than quads: 19 points bound 18 quads, and i = 9 falls on 45 degrees.
    for (int i = 0; i <= kSteps; ++i) {
        const float a = kFrom + (kTo - kFrom) * float(i) / kSteps;
        outer.push_back(at(a, radius + thickness / 2));
        inner.push_back(at(a, radius - thickness / 2));
    }
    for (int i = 0; i < kSteps; ++i) {
        const int n = vh.CurrentVertCount();
        vh.AddVert(inner[size_t(i)], solid);
        vh.AddVert(outer[size_t(i)], solid);
        vh.AddVert(outer[size_t(i) + 1], solid);
        vh.AddVert(inner[size_t(i) + 1], solid);
        vh.AddTriangle(n, n + 1, n + 2);
        vh.AddTriangle(n, n + 2, n + 3);
    }
    // The head sits across the arc's end and points along it.
    const float end = kTo * Mathf::kDeg2Rad;
    const Vector2 mid = at(kTo, radius);
    const Vector2 across(flip * std::cos(end), std::sin(end));
    // The arc's tangent towards growing angles, flipped in x like the points themselves.
    const Vector2 along(flip * -std::sin(end), std::cos(end));
    const Vector2 head[3] = {mid + across * headHalfWidth, mid + along * headLength,
                             mid - across * headHalfWidth};
    const int n = vh.CurrentVertCount();
    for (const Vector2& p : head) vh.AddVert(p, solid);
    vh.AddTriangle(n, n + 1, n + 2);

    // Out along the outer edge, around the head, back along the inner edge: one closed loop.
    // Mirroring reverses its winding, which AddFringe() reads from the signed area.
    std::vector<Vector2> outline = outer;
    outline.insert(outline.end(), std::begin(head), std::end(head));
    outline.insert(outline.end(), inner.rbegin(), inner.rend());
    vh.AddFringe(outline, FringeWidth(), solid);
}
