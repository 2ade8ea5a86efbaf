// A palette's button on the palette screen.
#include "flow/PaletteButton.h"

#include "progress/TryteManager.h"
#include "render/GameView.h"
#include "ui/HexButton.h"
#include "ui/UIButton.h"
#include "ui/UIText.h"

#include <cstdio>

// Shows a palette's button as open or locked and applies the palette on a click. Threshold looks
// the palette up in the view's list, and IsUnlocked compares it with the tryte count.
// OnPaletteEnter refreshes the marker, preview and count from that, while the swap event hides the
// marker whenever the palette changes.
int PaletteButton::Threshold() const {
    if (!GameView::Exists()) return -1;
    const auto& list = GameView::Instance()->avaliablePalettes;
    if (paletteId < 0 || paletteId >= int(list.size())) return -1;
    return list[size_t(paletteId)].toUnlock;
}

bool PaletteButton::IsUnlocked() const {
    const int threshold = Threshold();
    // -1 means no such palette. It has to be caught here, because even a count of 0 would pass the
    // comparison below.
    if (threshold < 0) return false;
    const int trytes = TryteManager::Exists() ? TryteManager::Instance()->GetTryteCount() : 0;
    return trytes >= threshold;
}

std::string PaletteButton::UnlockString(int threshold) {
    char buffer[16];
    // A negative threshold prints as "000", not with a minus sign.
    std::snprintf(buffer, sizeof buffer, "%03d", threshold < 0 ? 0 : threshold);
    return buffer;
}

std::string PaletteButton::BuildUnlockString() const {
    return UnlockString(Threshold());
}

void PaletteButton::Start() {
    // Without a view there is nothing to follow, and the first refresh is skipped too.
    if (swapSubscribed_ || !GameView::Exists()) return;
    GameView::Instance()->eventPaletteSwapped.Add(this, &PaletteButton::OnPaletteSwapped);
    swapSubscribed_ = true;
    OnPaletteEnter();
}

void PaletteButton::OnEnable() {
    if (listening_ || !btn) return;
    btn->eventClick.Add(this, &PaletteButton::OnClick);
    listening_ = true;
}

void PaletteButton::OnDisable() {
    if (!listening_ || !btn) return;
    btn->eventClick.Remove(this, &PaletteButton::OnClick);
    listening_ = false;
}

void PaletteButton::OnDestroy() {
    OnDisable();
    // The view may already be gone when the button is destroyed, so it is checked before
    // unsubscribing.
    if (swapSubscribed_ && GameView::Exists())
        GameView::Instance()->eventPaletteSwapped.Remove(this, &PaletteButton::OnPaletteSwapped);
    swapSubscribed_ = false;
}

void PaletteButton::OnPaletteEnter() {
    if (selectedId)
        selectedId->SetActive(GameView::Exists() && GameView::Instance()->selectedPaletteId == paletteId);
    const bool open = IsUnlocked();
    if (btnTavo) {
        // A locked palette keeps its look when pressed: no inverted colours, no note.
        if (!open) btnTavo->ExitDownState();
        // Disabled only after the down state has been left, so a palette found locked does not
        // stay inverted.
        btnTavo->SetEnabled(open);
    }
    if (fg) fg->SetActive(open);
    if (text) {
        text->GetGameObject()->SetActive(!open);
        text->SetText(open ? "" : BuildUnlockString());
    }
}

void PaletteButton::OnPaletteSwapped() {
    if (selectedId) selectedId->SetActive(false);
}

void PaletteButton::OnClick() {
    // Checked again on the click itself, so a locked palette is not applied even if a click gets
    // through.
    if (!IsUnlocked()) return;
    GameView::Instance()->SetColourPalette(paletteId);
    // Shown after the palette is set, so a swap event raised by that call cannot hide this marker
    // again.
    if (selectedId) selectedId->SetActive(true);
}
