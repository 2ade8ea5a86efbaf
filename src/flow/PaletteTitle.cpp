// The palette screen's title.
#include "flow/PaletteTitle.h"

#include "render/GameView.h"
#include "ui/UIText.h"

void PaletteTitle::Awake() {
    _loc = gameObject()->GetComponent<UIText>();
}

void PaletteTitle::Start() {
    if (!_subscribed && GameView::Exists()) {
        GameView::Instance()->EventPaletteSwapped.Add(this, &PaletteTitle::OnPaletteSwapped);
        _subscribed = true;
    }
    OnPaletteSwapped();
}

void PaletteTitle::OnDestroy() {
    if (_subscribed && GameView::Exists())
        GameView::Instance()->EventPaletteSwapped.Remove(this, &PaletteTitle::OnPaletteSwapped);
    _subscribed = false;
}

void PaletteTitle::OnPaletteSwapped() {
    if (!_loc || !GameView::Exists()) return;
    const std::string& name = GameView::Instance()->currentPalette._name;
    // A palette without a name term (the built-in one) shows the fallback's name.
    _loc->SetTerm(name.empty() ? "palette_name_fallback" : name);
}
