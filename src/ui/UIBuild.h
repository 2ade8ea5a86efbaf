// Builders of interface objects: canvases, images, texts and the game's hexagon buttons, palette-coloured.
#pragma once
#include "render/InterfaceColour.h"
#include "ui/UICanvas.h"

#include <functional>
#include <string>

class GameObject;
class HexButton;
class CellButtonMesh;
class UIButton;
class UIHexOutline;
class UIGraphic;
class UIImage;
class UIRect;
class UIText;

// Every builder colours through InterfaceColour, so what it makes follows the palette. Sizes are in the
// parent canvas's units; sorting orders default to the interface's band (above the board).
namespace UIBuild {
constexpr int kOrder = 100;
// The outline around a hexagon button, in the parent's units.
constexpr float kOutline = 0.05f;
// The rectangle of an outline `thickness` wide around a hexagon of that extent (its points grow by √2
// times the thickness).
Vector2 OutlineExtent(Vector2 hexagon, float thickness = kOutline);

using COL = InterfaceColour::ColId;

UICanvas* Canvas(Scene& scene, const std::string& name, UICanvas::Mode mode);
// An empty rectangle under parent.
UIRect* Node(GameObject* parent, const std::string& name, Vector2 size = {1, 1});
UIImage* Image(GameObject* parent, const std::string& name, Vector2 size, COL colour, int order = kOrder);
// A text of a term; an empty term leaves it blank for SetText.
UIText* Text(GameObject* parent, const std::string& name, const std::string& term, float fontSize,
             COL colour = COL::POSITIVE, int order = kOrder + 2);
// Any graphic type, palette-coloured.
template <class G> G* Graphic(GameObject* parent, const std::string& name, COL colour, int order = kOrder);

struct BuiltButton {
    GameObject* object = nullptr;
    UIButton* button = nullptr;
    HexButton* tavo = nullptr;
    CellButtonMesh* fill = nullptr;
    UIHexOutline* outline = nullptr;
    UIText* label = nullptr;       // nullptr for icon buttons
    UIHexOutline* focus = nullptr; // the keyboard focus ring, hidden (also the tavo's focus_ring)
};
// Adds the button behaviour to a new button's object: a HexButton or a kind of it.
using ButtonBehaviour = std::function<HexButton*(GameObject*)>;
// A hexagon backing that takes no presses: the fill in the background colour inside an outline ring
// `outline` wide in the positive colour, like a button at rest. Under the fill a rectangle of the same
// colour spans the seams between the fill's triangles, so whatever lies below (background tiles) does
// not show through them; FitPanel sizes all three after a change of width or height.
struct HexPanel {
    GameObject* object = nullptr;
    CellButtonMesh* fill = nullptr;
    UIHexOutline* outline = nullptr;
    UIImage* seams = nullptr;
};
HexPanel Panel(GameObject* parent, const std::string& name, float width, float height, float outline,
               int order = kOrder);
void FitPanel(const HexPanel& panel, float width, float height);
// A hexagon button (CellButtonMesh width x height) with an outline in the positive colour and a
// label that swaps colours with the fill when pressed.
BuiltButton Button(GameObject* parent, const std::string& name, const std::string& term, float width,
                   float height = 1, float fontSize = 0.3f, int order = kOrder,
                   const ButtonBehaviour& behaviour = {});
// The same with an icon graphic instead of a label; the icon swaps colours like a label.
BuiltButton IconButton(GameObject* parent, const std::string& name,
                       const std::function<UIGraphic*(GameObject*)>& makeIcon, float width, float height = 1,
                       int order = kOrder);
// A chevron icon (ArrowIconMesh) of `size` pointing at angleDeg (0 left, 90 down, 180 right, 270 up).
UIGraphic* Chevron(GameObject* parent, float size, float angleDeg);
// Adds a graphic or text's InterfaceColour to the button's swap list (for extra icons or ticks).
void AddSwap(const BuiltButton& button, GameObject* coloured);
// Adds one to the list coloured like the fill (for cut-outs drawn over an icon).
void AddFillLike(const BuiltButton& button, GameObject* coloured);
// The keyboard focus ring every button gets: a thin ring FOCUS_GAP clear of its hexagon, hidden until the
// keys choose the button (KeyFocus). FitFocusRing follows a change of the button's size; it touches the
// ring only when the size differs, so it may be called every frame.
constexpr float kFocusGap = 0.06f;
constexpr float kFocusThickness = 0.025f;
void FitFocusRing(UIHexOutline* ring, const CellButtonMesh* fill);
} // namespace UIBuild

#include "ui/UIBuild.inl"
