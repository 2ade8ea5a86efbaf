// The store-review step.
#include "ui/RewardReview.h"

#include "core/GSM.h"
#include "engine/Display.h"
#include "engine/Prefs.h"
#include "progress/PlayerPrefsManager.h"

#include <algorithm>

// Decides from the device, the stored preference and the kind of game whether the step is due,
// then completes through a one-wait routine.
bool RewardReview::ShouldPlay() {
    if (!Display::Get().isIPhone() || Prefs::GetInt(key_review_popup, 0) != 0) return false;
    const GSM::Hooks& hooks = GSM::Instance()->hooks;
    // With no hook installed, the game counts as a campaign set.
    switch (hooks.gameType ? hooks.gameType() : GameType::Stage) {
    case GameType::Daily:
        return true;
    case GameType::Stage: {
        if (!PlayerPrefsManager::Exists()) return false;
        int complete = 0;
        const int sets = std::min(PlayerPrefsManager::DEFAULT_STAGE_COUNT, PlayerPrefsManager::StageCount());
        // Counting stops at four, which is already enough for the test below.
        for (int s = 0; s < sets && complete < 4; ++s)
            if (PlayerPrefsManager::Instance()->IsStageComplete(s)) ++complete;
        return complete >= 3;
    }
    case GameType::Generate:
        return false;
    }
    return false;
}

void RewardReview::Play() {
    _is_complete = false;
    StartRoutine(Finish());
}

Routine RewardReview::Finish() {
    // Completion is set at the end of a frame, not during the Play call.
    co_await Wait::EndOfFrame();
    _is_complete = true;
}
