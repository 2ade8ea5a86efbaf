// A palette's button on the palette screen.
#include "flow/PaletteButtonNEW.h"

#include "progress/TryteManager.h"
#include "render/GameView.h"
#include "ui/TavoButtonNEW2.h"
#include "ui/UIButton.h"
#include "ui/UIText.h"

#include <cstdio>

// Shows one palette as a preview, or as a count while it is locked, and applies it on a click.
// Whether it is unlocked is worked out on each request from the view's palette list and the
// current tryte count, so no stored flag can go stale. OnPaletteEnter refreshes the whole look,
// while a palette swap only hides the marker, which the clicked button then shows again.
int PaletteButtonNEW::Threshold() const {
    if (!GameView::Exists()) return -1;
    const auto& list = GameView::Instance()->avaliablePalettes;
    if (palette_id < 0 || palette_id >= int(list.size())) return -1;
    return list[size_t(palette_id)]._to_unlock;
}

bool PaletteButtonNEW::IsUnlocked() const {
    const int threshold = Threshold();
    // A threshold of -1 means there is no such palette; without this test a count of 0 would
    // already pass it.
    if (threshold < 0) return false;
    const int trytes = TryteManager::Exists() ? TryteManager::Instance()->GetTryteCount() : 0;
    return trytes >= threshold;
}

std::string PaletteButtonNEW::UnlockString(int threshold) {
    char buffer[16];
    // The buffer holds the longest int with its terminator, and a negative threshold prints as
    // "000".
    std::snprintf(buffer, sizeof buffer, "%03d", threshold < 0 ? 0 : threshold);
    return buffer;
}

std::string PaletteButtonNEW::BuildUnlockString() const {
    return UnlockString(Threshold());
}

void PaletteButtonNEW::Start() {
    if (_swap_subscribed || !GameView::Exists()) return;
    GameView::Instance()->EventPaletteSwapped.Add(this, &PaletteButtonNEW::OnPaletteSwapped);
    _swap_subscribed = true;
    OnPaletteEnter();
}

void PaletteButtonNEW::OnEnable() {
    if (_listening || !_btn) return;
    _btn->EventClick.Add(this, &PaletteButtonNEW::OnClick);
    _listening = true;
}

void PaletteButtonNEW::OnDisable() {
    if (!_listening || !_btn) return;
    _btn->EventClick.Remove(this, &PaletteButtonNEW::OnClick);
    _listening = false;
}

void PaletteButtonNEW::OnDestroy() {
    // Drops the click as well; if the button was already disabled, _listening is false and this
    // does nothing.
    OnDisable();
    if (_swap_subscribed && GameView::Exists())
        GameView::Instance()->EventPaletteSwapped.Remove(this, &PaletteButtonNEW::OnPaletteSwapped);
    _swap_subscribed = false;
}

void PaletteButtonNEW::OnPaletteEnter() {
    if (selected_id)
        selected_id->SetActive(GameView::Exists() && GameView::Instance()->selected_palette_id == palette_id);
    const bool open = IsUnlocked();
    if (_btn_tavo) {
        // A locked palette keeps its look when pressed: no inverted colours, no note.
        if (!open) _btn_tavo->ExitDownState();
        _btn_tavo->SetEnabled(open);
    }
    if (fg) fg->SetActive(open);
    if (text) {
        text->gameObject()->SetActive(!open);
        text->SetText(open ? "" : BuildUnlockString());
    }
}

void PaletteButtonNEW::OnPaletteSwapped() {
    if (selected_id) selected_id->SetActive(false);
}

void PaletteButtonNEW::OnClick() {
    // Tested here too, so a direct call to OnClick cannot apply a locked palette.
    if (!IsUnlocked()) return;
    GameView::Instance()->SetColourPalette(palette_id);
    // Must follow SetColourPalette: a swap event raised there hides this button's marker too, and
    // this line brings it back.
    if (selected_id) selected_id->SetActive(true);
}
