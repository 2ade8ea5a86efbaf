// Interface object builders.
#include "ui/UIBuild.h"

#include "render/ShapeCatalogue.h"
#include "ui/ArrowIconMesh.h"
#include "ui/CellButtonMesh.h"
#include "ui/HexButton.h"
#include "ui/UIButton.h"
#include "ui/UIHexOutline.h"
#include "ui/UIImage.h"
#include "ui/UIText.h"

#include <algorithm>
#include <cmath>

namespace UIBuild {
// Assembles interface objects from components and sets their sizes, colours and sorting orders.
// Buttons go through Hexagon, which makes the fill, behaviour, outline and focus ring; Button and
// IconButton then put a label or icon on top and register it for the colour swap. Panels have no
// behaviour and get their sizes from FitPanel. Orders are stacked from the one passed in: the
// outline lowest, the fill above it, and a button's label or icon at two above the base.
UICanvas* Canvas(Scene& scene, const std::string& name, UICanvas::Mode mode) {
    GameObject* go = scene.CreateObject(name);
    go->AddComponent<UIRect>();
    UICanvas* canvas = go->AddComponent<UICanvas>();
    canvas->mode = mode;
    canvas->Refresh();
    return canvas;
}

UIRect* Node(GameObject* parent, const std::string& name, Vector2 size) {
    GameObject* go = parent->GetScene().CreateObject(name, parent);
    UIRect* r = go->AddComponent<UIRect>();
    r->sizeDelta = size;
    return r;
}

UIImage* Image(GameObject* parent, const std::string& name, Vector2 size, COL colour, int order) {
    UIImage* img = Graphic<UIImage>(parent, name, colour, order);
    img->RectTransform()->sizeDelta = size;
    return img;
}

UIText* Text(GameObject* parent, const std::string& name, const std::string& term, float fontSize, COL colour,
             int order) {
    GameObject* go = parent->GetScene().CreateObject(name, parent);
    go->AddComponent<UIRect>();
    UIText* t = go->AddComponent<UIText>();
    t->fontSize = fontSize;
    t->SetSortingOrder(order);
    // SetTerm is skipped for an empty term, so a caller can write the text itself later.
    if (!term.empty()) t->SetTerm(term);
    go->AddComponent<InterfaceColour>()->SetColID(int(colour));
    return t;
}

// The hexagon's sides slope at 45 degrees, so moving them out by the thickness moves each point
// out by √2 times as much. A 3 x 1 hexagon with thickness 0.05 needs about 3.14 x 1.1.
Vector2 OutlineExtent(Vector2 hexagon, float thickness) {
    return hexagon + Vector2(2 * thickness * std::sqrt(2.0f), 2 * thickness);
}

namespace {
// The ring `thickness` wide around a hexagon of width x height, below the fill's order.
UIHexOutline* Outline(GameObject* parent, float width, float height, float thickness, Vector2 extent,
                      int order) {
    // The extent only sizes the rectangle; the ring's shape comes from width, height and
    // thickness. Panel can therefore pass a zero extent and let FitPanel set the rectangle
    // afterwards.
    UIHexOutline* o = Graphic<UIHexOutline>(parent, "Outline", COL::POSITIVE, order);
    o->raycastTarget = false;
    o->width = width;
    o->height = height;
    o->thickness = thickness;
    o->RectTransform()->SetSize(OutlineExtent(extent, thickness));
    return o;
}

// The ring beside the outline's order, hidden.
UIHexOutline* FocusRing(const BuiltButton& button) {
    // Reads the button's fill and outline, so both must be set before this is called.
    UIHexOutline* ring =
        Graphic<UIHexOutline>(button.object, "Focus", COL::POSITIVE, button.outline->SortingOrder());
    ring->raycastTarget = false;
    ring->gap = kFocusGap;
    ring->thickness = kFocusThickness;
    FitFocusRing(ring, button.fill);
    ring->GetGameObject()->SetActive(false);
    return ring;
}

BuiltButton Hexagon(GameObject* parent, const std::string& name, float width, float height, int order,
                    const ButtonBehaviour& behaviour = {}) {
    BuiltButton b;
    GameObject* go = parent->GetScene().CreateObject(name, parent);
    b.object = go;
    go->AddComponent<UIRect>();
    b.fill = go->AddComponent<CellButtonMesh>();
    b.fill->width = width;
    b.fill->height = height;
    b.fill->SetSortingOrder(order + 1);
    InterfaceColour* fg = go->AddComponent<InterfaceColour>();
    b.button = go->AddComponent<UIButton>();
    // A custom behaviour must return the component it added, since the result is used straight
    // away; an empty one gives a plain HexButton.
    b.tavo = behaviour ? behaviour(go) : go->AddComponent<HexButton>();
    b.tavo->fg = fg;

    b.tavo->UpdateSize();
    b.outline = Outline(go, width, height, kOutline, b.fill->Extent(), order);
    b.focus = FocusRing(b);
    b.tavo->focusRing = b.focus;
    return b;
}
} // namespace

HexPanel Panel(GameObject* parent, const std::string& name, float width, float height, float outline,
               int order) {
    HexPanel p;
    p.fill = Graphic<CellButtonMesh>(parent, name, COL::BACKGROUND, order + 2);
    p.object = p.fill->GetGameObject();
    p.fill->raycastTarget = false;
    p.seams = Image(p.object, "Seams", {0, 0}, COL::BACKGROUND, order + 1);
    p.seams->raycastTarget = false;
    p.outline = Outline(p.object, width, height, outline, {0, 0}, order);
    FitPanel(p, width, height);
    return p;
}

// Serves both the first layout and later resizes. Width and height are written first because
// Extent is computed from them, and the outline keeps the thickness it was made with.
void FitPanel(const HexPanel& p, float width, float height) {
    p.fill->width = p.outline->width = width;
    p.fill->height = p.outline->height = height;
    const Vector2 extent = p.fill->Extent();
    p.fill->RectTransform()->SetSize(extent);
    const float t = p.outline->thickness;
    p.outline->RectTransform()->SetSize(extent + Vector2(2 * t * std::sqrt(2.0f), 2 * t));
    // Past each seam by a quarter of the height, and as much lower, so it stays inside the points.
    const float h = extent.y, inset = h / 4;
    // For width 2 and height 1 the inset is 0.25 and the rectangle 2.5 x 0.5. Its corners at
    // (1.25, 0.25) then lie exactly on the sloping sides, so a smaller inset from the top would
    // let them stick out.
    p.seams->RectTransform()->SetSize({width + 2 * inset, h - 2 * inset});
    p.fill->SetAllDirty();
    p.outline->SetAllDirty();
    p.seams->SetAllDirty();
}

// Does nothing for a null object or one without an InterfaceColour. The entry is added before
// ExitDownState so that the call runs with it in the list. Adding the same object twice lists it
// twice.
void AddSwap(const BuiltButton& button, GameObject* coloured) {
    if (InterfaceColour* c = coloured ? coloured->GetComponent<InterfaceColour>() : nullptr) {
        button.tavo->colourSwap.push_back(c);
        button.tavo->ExitDownState();
    }
}

void AddFillLike(const BuiltButton& button, GameObject* coloured) {
    if (InterfaceColour* c = coloured ? coloured->GetComponent<InterfaceColour>() : nullptr) {
        button.tavo->fgLike.push_back(c);
        button.tavo->ExitDownState();
    }
}

BuiltButton Button(GameObject* parent, const std::string& name, const std::string& term, float width,
                   float height, float fontSize, int order, const ButtonBehaviour& behaviour) {
    BuiltButton b = Hexagon(parent, name, width, height, order, behaviour);
    b.label = Text(b.object, "Label", term, fontSize, COL::POSITIVE, order + 2);
    // As wide as the hexagon is at the top and bottom of a line of text (its points slope in by half the
    // text's height on each side), so a text fitted to the box (TextFitter) stays clear of the points.
    const Vector2 extent = b.fill->Extent();
    // A 3 x 1 hexagon with font size 0.3 gets a box 2.7 wide; the clamp keeps the width from going
    // negative when the font is larger than the button is wide.
    b.label->RectTransform()->SetSize({std::max(0.0f, extent.x - fontSize), extent.y});
    AddSwap(b, b.label->GetGameObject());
    return b;
}

BuiltButton IconButton(GameObject* parent, const std::string& name,
                       const std::function<UIGraphic*(GameObject*)>& makeIcon, float width, float height,
                       int order) {
    BuiltButton b = Hexagon(parent, name, width, height, order);
    // With no maker, or one that returns null, the result is a bare hexagon button.
    if (makeIcon)
        if (UIGraphic* icon = makeIcon(b.object)) {
            icon->SetSortingOrder(order + 2);
            icon->raycastTarget = false;
            // AddSwap ignores objects without an InterfaceColour, so one is added if the maker
            // left it out.
            if (!icon->GetGameObject()->GetComponent<InterfaceColour>())
                icon->GetGameObject()->AddComponent<InterfaceColour>();
            AddSwap(b, icon->GetGameObject());
        }
    return b;
}
void FitFocusRing(UIHexOutline* ring, const CellButtonMesh* fill) {
    if (!ring || !fill) return;
    const Vector2 size = OutlineExtent(fill->Extent(), kFocusGap + kFocusThickness);
    // Both the shape and the rectangle are compared, so an unchanged button does not mark the ring
    // dirty. The rectangle allows for gap and thickness together, 0.085 on each side: a 3 x 1 fill
    // gives about 3.24 x 1.17.
    if (ring->width == fill->width && ring->height == fill->height && ring->RectTransform()->size() == size)
        return;
    ring->width = fill->width;
    ring->height = fill->height;
    ring->RectTransform()->SetSize(size);
    ring->SetAllDirty();
}

UIGraphic* Chevron(GameObject* parent, float size, float angleDeg) {
    ArrowIconMesh* navi = Graphic<ArrowIconMesh>(parent, "Chevron", COL::POSITIVE);
    navi->width = size * 0.6f;
    navi->SetChevron(size);
    // The rectangle is square, so quarter turns leave its bounds as they are; size 0.5 gives 1 x
    // 1.
    navi->RectTransform()->sizeDelta = {size * 2, size * 2};
    navi->GetTransform().localRotation = Quaternion::Euler(0, 0, angleDeg);
    return navi;
}
} // namespace UIBuild
