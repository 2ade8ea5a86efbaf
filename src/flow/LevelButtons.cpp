// The level buttons.
#include "flow/LevelButtons.h"

#include "board/BoardData.h"
#include "core/GSM.h"
#include "engine/Pool.h"
#include "flow/LevelButton.h"
#include "flow/LevelSelectLayout.h"
#include "flow/MenuScreen.h"
#include "flow/StateGame.h"
#include "ui/UIText.h"

#include <algorithm>

// Fills a list of level buttons from the pool and passes their clicks on as one event carrying the
// level's id. An entry that finds the list empty creates the buttons; later entries reuse them,
// switch on as many as the selected set has levels and let those read their completion again.
// CreateButtons can run again, as it drops its subscriptions before the buttons go back to the
// pool.
void LevelButtons::CreateButtons() {
    if (!_Pool) return;
    for (LevelButton* b : _Buttons) b->EventButtonPressed.Remove(this, &LevelButtons::OnLevelButtonPressed);
    _Pool->ReturnAll();
    _Buttons.clear();
    for (int i = 0; i < MAX_BUTTONS; ++i) {
        GameObject* go = _Pool->Take(&transform());
        LevelButton* b = go ? go->GetComponent<LevelButton>() : nullptr;
        if (!b) continue;
        go->name = "level_" + std::to_string(i);
        go->transform.localScale = Vector3::one();
        MenuScreen::Pin(go, LevelSelectLayout::LevelPosition(i));
        b->levelID = i;
        // Ids count from 0 and labels from 1: i = 8 gives "09", i = 9 gives "10".
        if (b->label) b->label->SetText((i < 9 ? "0" : "") + std::to_string(i + 1));
        b->EventButtonPressed.Add(this, &LevelButtons::OnLevelButtonPressed);
        _Buttons.push_back(b);
    }
    _shown = int(_Buttons.size());
}

void LevelButtons::OnDestroy() {
    for (LevelButton* b : _Buttons) b->EventButtonPressed.Remove(this, &LevelButtons::OnLevelButtonPressed);
}

void LevelButtons::OnLevelSelectEnter() {
    if (_Buttons.empty()) CreateButtons();
    const StateGame* game = StateGame::Instance();
    if (game->gameType == GameType::Generate) return;
    const GameProgression* progression = GSM::Instance()->progression();
    const Stage* set = progression ? progression->Item(game->GetCurrentStage()) : nullptr;
    // A set of 12 levels shows buttons 0 to 11 and hides the rest; without a set all are hidden.
    _shown = std::min(set ? set->LevelCount() : 0, int(_Buttons.size()));
    for (int i = 0; i < int(_Buttons.size()); ++i) {
        LevelButton* b = _Buttons[size_t(i)];
        b->gameObject()->SetActive(i < _shown);
        if (i < _shown) b->Init();
    }
}

void LevelButtons::OnLevelButtonPressed(int levelID) {
    EventLevelButtonPressed.Invoke(levelID);
}
