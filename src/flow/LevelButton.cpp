// A level's button.
#include "flow/LevelButton.h"

#include "flow/StateGame.h"
#include "progress/SaveData.h"
#include "render/InterfaceColour.h"
#include "ui/UIButton.h"

// Colours a level's button from its completion and its press state. Init reads the completion for
// the current game type and clears the click highlight, and Show paints the result. Entering or
// leaving the down state repaints too, with the down look always the inverse of the resting one.
void LevelButton::Init() {
    highlight_ = false;
    const StateGame* game = StateGame::Instance();
    const SaveData* prefs = SaveData::Exists() ? SaveData::Instance() : nullptr;
    const int stage = game->GetCurrentStage();
    switch (game->gameType) {
    case GameType::Daily:
        levelComplete_ = prefs && prefs->IsDailyLevelComplete(stage, levelID);
        break;
    case GameType::Stage:
        levelComplete_ = prefs && prefs->IsLevelComplete(stage, levelID);
        break;
    case GameType::Generate:
        levelComplete_ = false;
        break;
    }
    UpdateColours();
}

void LevelButton::Show(bool complete) {
    using C = InterfaceColour::ColId;
    // Label and face swap the same two colours, so the number stays readable either way.
    if (labelCol) labelCol->SetColID(int(complete ? C::BACKGROUND : C::POSITIVE));
    if (fgCol) fgCol->SetColID(int(complete ? C::POSITIVE : C::BACKGROUND));
}

void LevelButton::UpdateColours() {
    // A button that is down goes back through EnterDownState, so a refresh does not replace its
    // inverted look with the resting one.
    if (IsDown())
        EnterDownState();
    else
        Show(ShowsComplete());
}

void LevelButton::EnterDownState() {
    HexButton::EnterDownState();
    Show(!ShowsComplete());
}

void LevelButton::ExitDownState() {
    HexButton::ExitDownState();
    Show(ShowsComplete());
}

void LevelButton::OnEnable() {
    HexButton::OnEnable();
    // The flag keeps a repeated enable from subscribing twice.
    if (listening_ || !button) return;
    button->eventClick.Add(this, &LevelButton::OnButtonClick);
    listening_ = true;
}

void LevelButton::OnDisable() {
    HexButton::OnDisable();
    if (!listening_ || !button) return;
    button->eventClick.Remove(this, &LevelButton::OnButtonClick);
    listening_ = false;
}

void LevelButton::OnButtonClick() {
    // Listeners run before the highlight is set, so during the event ShowsComplete still gives the
    // old state.
    eventButtonPressed.Invoke(levelID);
    highlight_ = true;
    UpdateColours();
}

void LevelButton::ButtonPressed() {
    eventButtonPressed.Invoke(levelID);
}
