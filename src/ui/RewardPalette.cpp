// The palette announcement of the end-of-set reward.
#include "ui/RewardPalette.h"

#include "render/GameView.h"

// Deciding also stores the palette's translated name in _params, so ShouldPlay has to run before
// Message can fill in the line.
bool RewardPalette::ShouldPlay() {
    if (!GameView::Exists()) return false;
    for (const TavoPalette& palette : GameView::Instance()->avaliablePalettes)
        if (Crosses(palette._to_unlock)) {
            _params["PALETTE_NAME"] = Localization::GetTranslation(palette._name);
            return true;
        }
    return false;
}
