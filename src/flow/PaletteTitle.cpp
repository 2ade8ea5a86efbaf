// The palette screen's title.
#include "flow/PaletteTitle.h"

#include "render/GameView.h"
#include "ui/UIText.h"

void PaletteTitle::Awake() {
    loc_ = GetGameObject()->GetComponent<UIText>();
}

void PaletteTitle::Start() {
    if (!subscribed_ && GameView::Exists()) {
        GameView::Instance()->eventPaletteSwapped.Add(this, &PaletteTitle::OnPaletteSwapped);
        subscribed_ = true;
    }
    OnPaletteSwapped();
}

void PaletteTitle::OnDestroy() {
    if (subscribed_ && GameView::Exists())
        GameView::Instance()->eventPaletteSwapped.Remove(this, &PaletteTitle::OnPaletteSwapped);
    subscribed_ = false;
}

void PaletteTitle::OnPaletteSwapped() {
    if (!loc_ || !GameView::Exists()) return;
    const std::string& name = GameView::Instance()->currentPalette.name;
    // A palette without a name term (the built-in one) shows the fallback's name.
    loc_->SetTerm(name.empty() ? "palette_name_fallback" : name);
}
