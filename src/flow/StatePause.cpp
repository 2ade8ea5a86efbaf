// The pause screen's logic.
#include "flow/StatePause.h"

#include "core/ScreenStack.h"
#include "engine/Input.h"
#include "flow/PauseLayout.h"
#include "flow/PausePanel.h"
#include "flow/PlayerTools.h"
#include "flow/Screens.h"
#include "flow/StateGame.h"
#include "progress/SaveData.h"
#include "ui/UIGraphic.h"
#include "ui/UIText.h"

void StatePause::Init() {
    BindScreen(
        Screen::kPause, [this] { OnPauseEnter(); }, [this] { OnPauseUpdate(); }, [this] { OnPauseExit(); });
    // Each panel button forms its own row, so the focus moves through them one by one in panel
    // order. pauseView is read when the rows are asked for, not now, and without a view there are
    // no rows.
    keys_.rows = [this](KeyFocus::Rows& rows) {
        if (pauseView)
            for (HexButton* b : pauseView->pauseMenuButtons) rows.push_back({b});
    };
}

void StatePause::OnPauseEnter() {
    inState_ = true;
    // The mute setting can change outside this screen, so the icon and label are matched to it on
    // every entry.
    UpdateMuteMesh();
    keys_.Enter();
}

void StatePause::OnPauseUpdate() {
    // Resuming does not depend on inState_; Resume checks the stack instead. The early return
    // keeps the focus keys from acting in the frame that closes the pause.
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Menu)) {
        Resume();
        return;
    }
    if (inState_) keys_.Update();
}

void StatePause::OnPauseExit() {
    inState_ = false;
    keys_.Leave();
}

void StatePause::Resume() {
    ScreenStack* gsm = parts_.stack;
    // Keeps a call that comes when the pause is already off the stack from popping the screen
    // below it.
    if (gsm->Holds(Screen::kPause)) gsm->PopState();
}

void StatePause::Restart() {
    // Tested before Resume, since leaving the pause clears inState_. Without tools the pause still
    // closes and nothing else happens.
    if (!inState_) return;
    Resume();
    if (parts_.tools) parts_.tools->AfterResume(PlayerTools::Action::Restart);
}

void StatePause::Hint() {
    if (!inState_) return;
    Resume();
    if (parts_.tools) parts_.tools->AfterResume(PlayerTools::Action::Hint);
}

void StatePause::ReturnToMenu() {
    if (!inState_ || !parts_.stack->Holds(Screen::kPause)) return;
    // Cleared first, so a second press returns at the guard and LeaveLevel is not started twice.
    inState_ = false;
    // The pause closes at once; the slide then holds the stack until the level is left.
    parts_.stack->PopState();
    parts_.game->LeaveLevel([this] { EnterMenu(); });
}

void StatePause::EnterMenu() {
    // The level and anything left above it; a random level has no level list of its own, so it goes
    // back to the set list.
    ScreenStack* gsm = parts_.stack;
    const bool random = parts_.game->gameType == StateGame::GameType::Generate;
    // Pops what lies above the level plus the level itself, and for a random level one state more.
    // With one state above, a stage level pops 2 and a random one 3.
    gsm->PopState(gsm->StatesAbove(Screen::kGame) + (random ? 2 : 1));
}

void StatePause::OnMutePressed() {
    SaveData* prefs = parts_.save;
    prefs->SetMuted(!prefs->IsMuted());
    UpdateMuteMesh();
}

UIGraphic* StatePause::MuteMesh() const {
    // Null while no view is attached, which UpdateMuteMesh checks for.
    return pauseView ? pauseView->MuteMesh() : nullptr;
}

void StatePause::UpdateMuteMesh() {
    const bool muted = parts_.save->IsMuted();
    // The icon is dimmed to 0.3 when muted and set back to 1 otherwise. The icon and the label are
    // checked separately, so either may be absent.
    if (UIGraphic* mesh = MuteMesh()) mesh->SetAlpha(muted ? kMutedAlpha : 1.0f);
    if (pauseView && pauseView->SoundLabel())
        pauseView->SoundLabel()->SetTerm(muted ? PauseLayout::kSoundOffTerm : PauseLayout::kSound.term);
}
