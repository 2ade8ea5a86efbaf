// Palette colours for interface elements and cameras.
#include "render/InterfaceColour.h"

#include "render/CameraBorderColour.h"
#include "render/CameraColour.h"
#include "render/GameView.h"
#include "render/RenderHooks.h"

// Paints labels, meshes and camera backgrounds from the board view's current palette.
// InterfaceColour looks up its components and the view once, here, and then repaints through
// Recolour on start, on a palette swap and on a change of colour id. The two camera components
// copy their colour in Start, from whichever palette is current at that moment.
void InterfaceColour::Awake() {
    text_ = GetGameObject()->GetComponent<TextLabel>();
    graphic_ = GetGameObject()->GetComponent<MeshRenderer>();
    view_ = RenderHooks::Get().boardView;
    if (view_) view_->eventPaletteSwapped.Add(this, &InterfaceColour::Recolour);
}

void InterfaceColour::OnDestroy() {
    // Uses the pointer kept since Awake, so the view must still exist when this element is
    // destroyed.
    if (view_) view_->eventPaletteSwapped.Remove(this, &InterfaceColour::Recolour);
}

void InterfaceColour::SetColID(int id) {
    // Any id other than BACKGROUND falls back to POSITIVE, so 7 acts like 0.
    colId = id == int(ColId::BACKGROUND) ? ColId::BACKGROUND : ColId::POSITIVE;
    Recolour();
}

void InterfaceColour::Recolour() {
    if (!view_) return;
    const Palette& pal = view_->currentPalette;
    const Color c = colId == ColId::BACKGROUND ? pal.GetBackgroundColour() : pal.GetPositiveColour();
    // Only red, green and blue are replaced: a label faded to alpha 0.3 stays at 0.3.
    if (text_) text_->color = {c.r, c.g, c.b, text_->color->a};
    if (graphic_) graphic_->tint = {c.r, c.g, c.b, graphic_->tint->a};
}

void CameraColour::Start() {
    if (cam_ && RenderHooks::Get().boardView)
        cam_->backgroundColor = RenderHooks::Get().boardView->currentPalette.GetBackgroundColour();
}

void CameraBorderColour::Start() {
    if (cam_ && RenderHooks::Get().boardView)
        cam_->backgroundColor = RenderHooks::Get().boardView->currentPalette.GetPositiveColour();
}
