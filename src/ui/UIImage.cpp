// The filled rectangle of an interface image.
#include "ui/UIImage.h"

#include "ui/UIRect.h"

void UIImage::OnPopulateMesh(UIVertexHelper& vh) {
    const Rect r = RectTransform()->GetRect();
    vh.AddPolygon({{r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}, {r.x, r.y}},
                  FringeWidth(), Color::White());
}
