// The set's title on level selection.
#include "flow/StageTitle.h"

#include "board/BoardData.h"
#include "core/GSM.h"
#include "flow/StateGame.h"
#include "ui/TavoUICellMeshNEW.h"
#include "ui/UIText.h"

// Shows the bar and writes the current set's id over it. A random run or a null progression writes
// an empty title instead, so the id of an earlier set does not linger.
void StageTitle::OnLevelSelectEnter() {
    if (background) background->gameObject()->SetActive(true);
    if (!label) return;
    const StateGame* game = StateGame::Instance();
    const GameProgression* progression = GSM::Instance()->progression();
    const Stage* set = game->gameType == GameType::Generate || !progression
                           ? nullptr
                           : progression->Item(game->GetCurrentStage());
    label->SetText(set ? set->stage_id : "");
}
