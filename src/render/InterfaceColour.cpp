// Palette colours for interface elements and cameras.
#include "render/InterfaceColour.h"

#include "render/CameraBorderColour.h"
#include "render/CameraColour.h"
#include "render/GameView.h"

void InterfaceColour::Awake() {
    text_ = GetGameObject()->GetComponent<TextLabel>();
    graphic_ = GetGameObject()->GetComponent<MeshRenderer>();
    GameView::Instance()->eventPaletteSwapped.Add(this, &InterfaceColour::Recolour);
}

void InterfaceColour::OnDestroy() {
    if (GameView::Exists())
        GameView::Instance()->eventPaletteSwapped.Remove(this, &InterfaceColour::Recolour);
}

void InterfaceColour::SetColID(int id) {
    colId = id == int(ColId::BACKGROUND) ? ColId::BACKGROUND : ColId::POSITIVE;
    Recolour();
}

void InterfaceColour::Recolour() {
    const Palette& pal = GameView::Instance()->currentPalette;
    const Color c = colId == ColId::BACKGROUND ? pal.GetBackgroundColour() : pal.GetPositiveColour();
    if (text_) text_->color = {c.r, c.g, c.b, text_->color->a};
    if (graphic_) graphic_->tint = {c.r, c.g, c.b, graphic_->tint->a};
}

void CameraColour::Start() {
    if (cam_ && GameView::Exists())
        cam_->backgroundColor = GameView::Instance()->currentPalette.GetBackgroundColour();
}

void CameraBorderColour::Start() {
    if (cam_ && GameView::Exists())
        cam_->backgroundColor = GameView::Instance()->currentPalette.GetPositiveColour();
}
