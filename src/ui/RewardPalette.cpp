// The palette announcement of the end-of-set reward.
#include "ui/RewardPalette.h"

#include "render/GameView.h"

// Finds the first palette whose threshold this set crosses and keeps its translated name for
// Message, so ShouldPlay must run before Play.
bool RewardPalette::ShouldPlay() {
    if (!GameView::Exists()) return false;
    for (const Palette& palette : GameView::Instance()->avaliablePalettes)
        if (Crosses(palette.toUnlock)) {
            params_["PALETTE_NAME"] = Localization::GetTranslation(palette.name);
            return true;
        }
    return false;
}
