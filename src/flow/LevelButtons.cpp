// The level buttons.
#include "flow/LevelButtons.h"

#include "board/BoardData.h"
#include "core/ScreenStack.h"
#include "engine/Pool.h"
#include "flow/LevelButton.h"
#include "flow/LevelSelectLayout.h"
#include "flow/MenuScreen.h"
#include "flow/StateGame.h"
#include "ui/UIText.h"

#include <algorithm>

// Takes the level buttons from a pool, places and numbers them, and passes their presses on as a
// single event. OnLevelSelectEnter creates them if there are none yet, then shows as many as the
// selected set has levels and has each of those read its state again.
void LevelButtons::CreateButtons() {
    if (!pool) return;
    // Unsubscribing comes before the return to the pool, so a button taken again does not still
    // carry the old subscription.
    for (LevelButton* b : buttons_) b->eventButtonPressed.Remove(this, &LevelButtons::OnLevelButtonPressed);
    pool->ReturnAll();
    buttons_.clear();
    for (int i = 0; i < kMaxButtons; ++i) {
        GameObject* go = pool->Take(&GetTransform());
        LevelButton* b = go ? go->GetComponent<LevelButton>() : nullptr;
        if (!b) continue;
        go->name = "level_" + std::to_string(i);
        go->transform.localScale = Vector3::One();
        MenuScreen::Pin(go, LevelSelectLayout::LevelPosition(i));
        b->levelID = i;
        // Labels count from 1 and have two digits: index 8 gives "09", index 9 gives "10".
        if (b->label) b->label->SetText((i < 9 ? "0" : "") + std::to_string(i + 1));
        b->eventButtonPressed.Add(this, &LevelButtons::OnLevelButtonPressed);
        buttons_.push_back(b);
    }
    shown_ = int(buttons_.size());
}

void LevelButtons::OnDestroy() {
    for (LevelButton* b : buttons_) b->eventButtonPressed.Remove(this, &LevelButtons::OnLevelButtonPressed);
}

void LevelButtons::OnLevelSelectEnter() {
    if (buttons_.empty()) CreateButtons();
    const StateGame* game = StateGame::Instance();
    // A generated game has no set to read, so the buttons and shown_ stay as they were.
    if (game->gameType == GameType::Generate) return;
    const GameProgression* progression = StateGame::Instance()->Progression();
    const Stage* set = progression ? progression->Item(game->GetCurrentStage()) : nullptr;
    // A set of 10 levels shows indices 0 to 9 and hides the others; a missing set shows none.
    shown_ = std::min(set ? set->LevelCount() : 0, int(buttons_.size()));
    for (int i = 0; i < int(buttons_.size()); ++i) {
        LevelButton* b = buttons_[size_t(i)];
        b->GetGameObject()->SetActive(i < shown_);
        if (i < shown_) b->Init();
    }
}

void LevelButtons::OnLevelButtonPressed(int levelID) {
    eventLevelButtonPressed.Invoke(levelID);
}
