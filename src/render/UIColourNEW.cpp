// Palette colours for interface elements and cameras.
#include "render/UIColourNEW.h"

#include "render/CameraBorderColour.h"
#include "render/CameraColour.h"
#include "render/GameView.h"

// Colours come from the game view's current palette. Interface elements look up their label and
// mesh once, then read the palette again on each swap event, while the two cameras read it once,
// in Start.
void UIColourNEW::Awake() {
    _text = gameObject()->GetComponent<TextLabel>();
    _graphic = gameObject()->GetComponent<MeshRenderer>();
    GameView::Instance()->EventPaletteSwapped.Add(this, &UIColourNEW::Recolour);
}

void UIColourNEW::OnDestroy() {
    // The view may already be gone at teardown, and then there is no event to leave.
    if (GameView::Exists()) GameView::Instance()->EventPaletteSwapped.Remove(this, &UIColourNEW::Recolour);
}

// Any id other than BACKGROUND becomes POSITIVE, so 7 gives the positive colour.
void UIColourNEW::SetColID(int id) {
    col_id = id == int(COL_ID::BACKGROUND) ? COL_ID::BACKGROUND : COL_ID::POSITIVE;
    Recolour();
}

void UIColourNEW::Recolour() {
    const TavoPalette& pal = GameView::Instance()->currentPalette;
    const Color c = col_id == COL_ID::BACKGROUND ? pal.GetBackgroundColour() : pal.GetPositiveColour();
    if (_text) _text->color = {c.r, c.g, c.b, _text->color->a};
    if (_graphic) _graphic->tint = {c.r, c.g, c.b, _graphic->tint->a};
}

void CameraColour::Start() {
    if (_Cam && GameView::Exists())
        _Cam->backgroundColor = GameView::Instance()->currentPalette.GetBackgroundColour();
}

void CameraBorderColour::Start() {
    if (_Cam && GameView::Exists())
        _Cam->backgroundColor = GameView::Instance()->currentPalette.GetPositiveColour();
}
