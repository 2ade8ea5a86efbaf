// The die face.
#include "ui/UIDieIcon.h"

#include <algorithm>

std::vector<Vector2> UIDieIcon::PipPlaces(int pips) {
    switch (std::clamp(pips, 1, 6)) {
    case 1:
        return {{0, 0}};
    case 2:
        return {{1, 1}, {-1, -1}};
    case 3:
        return {{1, 1}, {0, 0}, {-1, -1}};
    case 4:
        return {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    case 5:
        return {{-1, 1}, {1, 1}, {0, 0}, {-1, -1}, {1, -1}};
    default:
        return {{-1, 1}, {1, 1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}};
    }
}

void UIDieIcon::OnPopulateMesh(UIVertexHelper& vh) {
    const float fringe = FringeWidth();
    const float o = size / 2, i = o - stroke;
    auto box = [&](float x0, float y0, float x1, float y1) {
        vh.AddPolygon({{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}}, fringe, Color::White());
    };
    // The outline as four bars: top and bottom across the whole side, the sides between them.
    box(-o, i, o, o);
    box(-o, -o, o, -i);
    box(-o, -i, -i, i);
    box(i, -i, o, i);
    // Pips a sixth of the side, a quarter of the side apart.
    const float pip = size / 6, step = size * 0.25f;
    for (Vector2 p : PipPlaces(pips)) {
        const float cx = p.x * step, cy = p.y * step;
        box(cx - pip / 2, cy - pip / 2, cx + pip / 2, cy + pip / 2);
    }
}
