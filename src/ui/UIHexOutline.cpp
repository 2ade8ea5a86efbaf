// The hexagon ring.
#include "ui/UIHexOutline.h"

#include "render/ShapeCatalogue.h"

#include <algorithm>
#include <cmath>

void UIHexOutline::OnPopulateMesh(UIVertexHelper& vh) {
    const float w = width, h = height * ShapeCatalogue::HalfCellHeight();
    // Growing a 45-degree point by t moves its tip out by t * sqrt 2 and its flat edges by t.
    const auto grown = [w, h](float t) {
        const float tip = t * std::sqrt(2.0f), flat = t * (std::sqrt(2.0f) - 1);
        return std::vector<Vector2>{{-w / 2 - h / 2 - tip, 0},  {-w / 2 - flat, h / 2 + t},
                                    {w / 2 + flat, h / 2 + t},  {w / 2 + h / 2 + tip, 0},
                                    {w / 2 + flat, -h / 2 - t}, {-w / 2 - flat, -h / 2 - t}};
    };
    const std::vector<Vector2> inner = grown(gap), outer = grown(gap + thickness);
    const int base = vh.CurrentVertCount();
    for (size_t i = 0; i < 6; ++i) {
        vh.AddVert(inner[i], Color::White());
        vh.AddVert(outer[i], Color::White());
    }
    for (int i = 0; i < 6; ++i) {
        const int a = base + 2 * i, b = base + 2 * ((i + 1) % 6);
        vh.AddTriangle(a, a + 1, b + 1);
        vh.AddTriangle(a, b + 1, b);
    }
    vh.AddFringe(outer, FringeWidth(), Color::White());
    // Standing clear of the hexagon, the inner edge borders the background too: soften it inwards.
    const float fringe = std::min(FringeWidth(), gap);
    if (fringe <= 0) return;
    const std::vector<Vector2> rim = grown(gap - fringe);
    const int start = vh.CurrentVertCount();
    for (size_t i = 0; i < 6; ++i) {
        vh.AddVert(inner[i], Color::White());
        vh.AddVert(rim[i], Color(1, 1, 1, 0));
    }
    for (int i = 0; i < 6; ++i) {
        const int a = start + 2 * i, b = start + 2 * ((i + 1) % 6);
        vh.AddTriangle(a, a + 1, b + 1);
        vh.AddTriangle(a, b + 1, b);
    }
}
