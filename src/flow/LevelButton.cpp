// A level's button.
#include "flow/LevelButton.h"

#include "flow/StateGame.h"
#include "progress/PlayerPrefsManager.h"
#include "render/UIColourNEW.h"
#include "ui/UIButton.h"

// Gives a level's button its two colours from two flags: the saved completion and the highlight
// that a click leaves. Init reads the completion from the preferences, clears the highlight and
// refreshes the colours. Entering the down state shows the opposite of the resting look and
// leaving it restores that look, so a press changes neither flag until the click arrives.
void LevelButton::Init() {
    _highlight = false;
    const StateGame* game = StateGame::Instance();
    const PlayerPrefsManager* prefs = PlayerPrefsManager::Exists() ? PlayerPrefsManager::Instance() : nullptr;
    const int stage = game->GetCurrentStage();
    switch (game->gameType) {
    case GameType::Daily:
        _level_complete = prefs && prefs->IsDailyLevelComplete(stage, levelID);
        break;
    case GameType::Stage:
        _level_complete = prefs && prefs->IsLevelComplete(stage, levelID);
        break;
    case GameType::Generate:
        _level_complete = false;
        break;
    }
    UpdateColours();
}

void LevelButton::Show(bool complete) {
    using C = UIColourNEW::COL_ID;
    if (label_col) label_col->SetColID(int(complete ? C::BACKGROUND : C::POSITIVE));
    if (fg_col) fg_col->SetColID(int(complete ? C::POSITIVE : C::BACKGROUND));
}

void LevelButton::UpdateColours() {
    // A button that is down goes through EnterDownState again, so its inverted look follows the
    // new flags.
    if (IsDown())
        EnterDownState();
    else
        Show(ShowsComplete());
}

void LevelButton::EnterDownState() {
    TavoButtonNEW2::EnterDownState();
    Show(!ShowsComplete());
}

void LevelButton::ExitDownState() {
    TavoButtonNEW2::ExitDownState();
    Show(ShowsComplete());
}

void LevelButton::OnEnable() {
    TavoButtonNEW2::OnEnable();
    if (_listening || !button) return;
    button->EventClick.Add(this, &LevelButton::OnButtonClick);
    _listening = true;
}

void LevelButton::OnDisable() {
    TavoButtonNEW2::OnDisable();
    if (!_listening || !button) return;
    button->EventClick.Remove(this, &LevelButton::OnButtonClick);
    _listening = false;
}

void LevelButton::OnButtonClick() {
    // The event goes out first, so a listener that runs Init cannot clear the highlight set after
    // it.
    EventButtonPressed.Invoke(levelID);
    _highlight = true;
    UpdateColours();
}

void LevelButton::ButtonPressed() {
    EventButtonPressed.Invoke(levelID);
}
