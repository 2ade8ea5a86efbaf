// Interface object builders.
#include "ui/UIBuild.h"

#include "render/ShapeCatalogue.h"
#include "ui/TavoButtonNEW2.h"
#include "ui/TavoUICellMeshNEW.h"
#include "ui/TavoUIMeshNavi.h"
#include "ui/UIButton.h"
#include "ui/UIHexOutline.h"
#include "ui/UIImage.h"
#include "ui/UIText.h"

#include <cmath>

namespace UIBuild {
UICanvas* Canvas(Scene& scene, const std::string& name, UICanvas::Mode mode) {
    GameObject* go = scene.CreateObject(name);
    go->AddComponent<UIRect>();
    UICanvas* canvas = go->AddComponent<UICanvas>();
    canvas->mode = mode;
    canvas->Refresh();
    return canvas;
}

UIRect* Node(GameObject* parent, const std::string& name, Vector2 size) {
    GameObject* go = parent->scene().CreateObject(name, parent);
    UIRect* r = go->AddComponent<UIRect>();
    r->sizeDelta = size;
    return r;
}

UIImage* Image(GameObject* parent, const std::string& name, Vector2 size, COL colour, int order) {
    UIImage* img = Graphic<UIImage>(parent, name, colour, order);
    img->rectTransform()->sizeDelta = size;
    return img;
}

UIText* Text(GameObject* parent, const std::string& name, const std::string& term, float fontSize, COL colour,
             int order) {
    GameObject* go = parent->scene().CreateObject(name, parent);
    go->AddComponent<UIRect>();
    UIText* t = go->AddComponent<UIText>();
    t->fontSize = fontSize;
    t->SetSortingOrder(order);
    if (!term.empty()) t->SetTerm(term);
    go->AddComponent<UIColourNEW>()->SetColID(int(colour));
    return t;
}

Vector2 OutlineExtent(Vector2 hexagon, float thickness) {
    return hexagon + Vector2(2 * thickness * std::sqrt(2.0f), 2 * thickness);
}

namespace {
// The ring `thickness` wide around a hexagon of width x height, below the fill's order.
UIHexOutline* Outline(GameObject* parent, float width, float height, float thickness, Vector2 extent,
                      int order) {
    UIHexOutline* o = Graphic<UIHexOutline>(parent, "Outline", COL::POSITIVE, order);
    o->raycastTarget = false;
    o->width = width;
    o->height = height;
    o->thickness = thickness;
    o->rectTransform()->SetSize(OutlineExtent(extent, thickness));
    return o;
}

// The ring beside the outline's order, hidden.
UIHexOutline* FocusRing(const HexButton& button) {
    UIHexOutline* ring =
        Graphic<UIHexOutline>(button.object, "Focus", COL::POSITIVE, button.outline->sortingOrder());
    ring->raycastTarget = false;
    ring->gap = FOCUS_GAP;
    ring->thickness = FOCUS_THICKNESS;
    FitFocusRing(ring, button.fill);
    ring->gameObject()->SetActive(false);
    return ring;
}

HexButton Hexagon(GameObject* parent, const std::string& name, float width, float height, int order,
                  const ButtonBehaviour& behaviour = {}) {
    HexButton b;
    GameObject* go = parent->scene().CreateObject(name, parent);
    b.object = go;
    go->AddComponent<UIRect>();
    b.fill = go->AddComponent<TavoUICellMeshNEW>();
    b.fill->width = width;
    b.fill->height = height;
    b.fill->SetSortingOrder(order + 1);
    UIColourNEW* fg = go->AddComponent<UIColourNEW>();
    b.button = go->AddComponent<UIButton>();
    b.tavo = behaviour ? behaviour(go) : go->AddComponent<TavoButtonNEW2>();
    b.tavo->fg = fg;

    b.tavo->UpdateSize();
    b.outline = Outline(go, width, height, OUTLINE, b.fill->Extent(), order);
    b.focus = FocusRing(b);
    b.tavo->focus_ring = b.focus;
    return b;
}
} // namespace

HexPanel Panel(GameObject* parent, const std::string& name, float width, float height, float outline,
               int order) {
    HexPanel p;
    p.fill = Graphic<TavoUICellMeshNEW>(parent, name, COL::BACKGROUND, order + 2);
    p.object = p.fill->gameObject();
    p.fill->raycastTarget = false;
    p.seams = Image(p.object, "Seams", {0, 0}, COL::BACKGROUND, order + 1);
    p.seams->raycastTarget = false;
    p.outline = Outline(p.object, width, height, outline, {0, 0}, order);
    FitPanel(p, width, height);
    return p;
}

void FitPanel(const HexPanel& p, float width, float height) {
    p.fill->width = p.outline->width = width;
    p.fill->height = p.outline->height = height;
    const Vector2 extent = p.fill->Extent();
    p.fill->rectTransform()->SetSize(extent);
    const float t = p.outline->thickness;
    p.outline->rectTransform()->SetSize(extent + Vector2(2 * t * std::sqrt(2.0f), 2 * t));
    // Past each seam by a quarter of the height, and as much lower, so it stays inside the points.
    const float h = extent.y, inset = h / 4;
    p.seams->rectTransform()->SetSize({width + 2 * inset, h - 2 * inset});
    p.fill->SetAllDirty();
    p.outline->SetAllDirty();
    p.seams->SetAllDirty();
}

void AddSwap(const HexButton& button, GameObject* coloured) {
    if (UIColourNEW* c = coloured ? coloured->GetComponent<UIColourNEW>() : nullptr) {
        button.tavo->colour_swap.push_back(c);
        button.tavo->ExitDownState();
    }
}

void AddFillLike(const HexButton& button, GameObject* coloured) {
    if (UIColourNEW* c = coloured ? coloured->GetComponent<UIColourNEW>() : nullptr) {
        button.tavo->fg_like.push_back(c);
        button.tavo->ExitDownState();
    }
}

HexButton Button(GameObject* parent, const std::string& name, const std::string& term, float width,
                 float height, float fontSize, int order, const ButtonBehaviour& behaviour) {
    HexButton b = Hexagon(parent, name, width, height, order, behaviour);
    b.label = Text(b.object, "Label", term, fontSize, COL::POSITIVE, order + 2);
    b.label->rectTransform()->SetSize(b.fill->Extent());
    AddSwap(b, b.label->gameObject());
    return b;
}

HexButton IconButton(GameObject* parent, const std::string& name,
                     const std::function<UIGraphic*(GameObject*)>& makeIcon, float width, float height,
                     int order) {
    HexButton b = Hexagon(parent, name, width, height, order);
    if (makeIcon)
        if (UIGraphic* icon = makeIcon(b.object)) {
            icon->SetSortingOrder(order + 2);
            icon->raycastTarget = false;
            if (!icon->gameObject()->GetComponent<UIColourNEW>())
                icon->gameObject()->AddComponent<UIColourNEW>();
            AddSwap(b, icon->gameObject());
        }
    return b;
}
void FitFocusRing(UIHexOutline* ring, const TavoUICellMeshNEW* fill) {
    if (!ring || !fill) return;
    const Vector2 size = OutlineExtent(fill->Extent(), FOCUS_GAP + FOCUS_THICKNESS);
    if (ring->width == fill->width && ring->height == fill->height && ring->rectTransform()->size() == size)
        return;
    ring->width = fill->width;
    ring->height = fill->height;
    ring->rectTransform()->SetSize(size);
    ring->SetAllDirty();
}

UIGraphic* Chevron(GameObject* parent, float size, float angleDeg) {
    TavoUIMeshNavi* navi = Graphic<TavoUIMeshNavi>(parent, "Chevron", COL::POSITIVE);
    navi->width = size * 0.6f;
    navi->SetChevron(size);
    navi->rectTransform()->sizeDelta = {size * 2, size * 2};
    navi->transform().localRotation = Quaternion::Euler(0, 0, angleDeg);
    return navi;
}
} // namespace UIBuild
