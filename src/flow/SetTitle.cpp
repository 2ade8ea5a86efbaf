// The set's title on level selection.
#include "flow/SetTitle.h"

#include "board/BoardData.h"
#include "core/ScreenStack.h"
#include "flow/StateGame.h"
#include "ui/CellButtonMesh.h"
#include "ui/UIText.h"

// Writes the current set's id into the title each time level selection is entered, clearing it
// when the run is generated or there is no progression to look the set up in.
void SetTitle::OnLevelSelectEnter() {
    if (background) background->GetGameObject()->SetActive(true);
    if (!label) return;
    const StateGame* game = StateGame::Instance();
    const GameProgression* progression = StateGame::Instance()->Progression();
    const Stage* set = game->gameType == GameType::Generate || !progression
                           ? nullptr
                           : progression->Item(game->GetCurrentStage());
    label->SetText(set ? set->stageId : "");
}
