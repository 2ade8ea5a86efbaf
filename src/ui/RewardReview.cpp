// The store-review step.
#include "ui/RewardReview.h"

#include "engine/Display.h"
#include "engine/Prefs.h"
#include "progress/SaveData.h"

#include <algorithm>

// Decides from the device, a stored preference and the kind of game whether the review step is
// due. Playing it only starts a routine that completes at the frame's end.
bool RewardReview::ShouldPlay() {
    if (!Display::Get().IsIPhone() || Prefs::GetInt(kKeyReviewPopup, 0) != 0) return false;
    // With no gameType installed the run is treated as a campaign set.
    switch (gameType ? gameType() : GameType::Stage) {
    case GameType::Daily:
        return true;
    case GameType::Stage: {
        if (!SaveData::Exists()) return false;
        int complete = 0;
        const int sets = std::min(SaveData::kDefaultStageCount, SaveData::StageCount());
        // Counting stops at four, since three complete sets already settle the answer.
        for (int s = 0; s < sets && complete < 4; ++s)
            if (SaveData::Instance()->IsStageComplete(s)) ++complete;
        return complete >= 3;
    }
    case GameType::Generate:
        return false;
    }
    return false;
}

void RewardReview::Play() {
    isComplete_ = false;
    StartRoutine(Finish());
}

Routine RewardReview::Finish() {
    co_await Wait::EndOfFrame();
    isComplete_ = true;
}
