// The pause screen's logic.
#include "flow/StatePause.h"

#include "core/GSM.h"
#include "engine/Input.h"
#include "flow/PauseLayout.h"
#include "flow/PauseViewNEW.h"
#include "flow/StateGame.h"
#include "progress/PlayerPrefsManager.h"
#include "ui/UIGraphic.h"
#include "ui/UIText.h"

void StatePause::Init() {
    EventState* pause = &GSM::Instance()->GetState(GSM::GameState::Pause);
    _binding.BindScreen(
        pause, [this] { OnPauseEnter(); }, [this] { OnPauseUpdate(); }, [this] { OnPauseExit(); });
    _keys.rows = [this](KeyFocus::Rows& rows) {
        if (pause_view)
            for (TavoButtonNEW2* b : pause_view->pause_menu_buttons) rows.push_back({b});
    };
}

void StatePause::OnDestroy() {
    if (GSM::Exists()) _binding.Unbind();
    MonoSingleton<StatePause>::OnDestroy();
}

void StatePause::OnPauseEnter() {
    _in_state = true;
    UpdateMuteMesh();
    _keys.Enter();
}

void StatePause::OnPauseUpdate() {
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Menu)) {
        Resume();
        return;
    }
    if (_in_state) _keys.Update();
}

void StatePause::OnPauseExit() {
    _in_state = false;
    _keys.Leave();
}

void StatePause::Resume() {
    GSM* gsm = GSM::Instance();
    if (gsm->IsPaused()) gsm->PopState();
}

void StatePause::ReturnToMenu() {
    if (!_in_state || !GSM::Instance()->IsPaused()) return;
    _in_state = false;
    // The pause closes at once; the slide then holds the stack until the level is left.
    GSM::Instance()->PopState();
    StateGame::Instance()->LeaveLevel([this] { EnterMenu(); });
}

void StatePause::EnterMenu() {
    // The level and anything left above it; a random level has no level list of its own, so it goes
    // back to the set list.
    GSM* gsm = GSM::Instance();
    const bool random = StateGame::Instance()->gameType == StateGame::GameType::Generate;
    gsm->PopState(gsm->StatesAbove(GSM::GameState::Game) + (random ? 2 : 1));
}

void StatePause::OnMutePressed() {
    PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
    prefs->SetMuted(!prefs->IsMuted());
    UpdateMuteMesh();
}

UIGraphic* StatePause::MuteMesh() const {
    return pause_view ? pause_view->mute_mesh() : nullptr;
}

void StatePause::UpdateMuteMesh() {
    const bool muted = PlayerPrefsManager::Instance()->IsMuted();
    if (UIGraphic* mesh = MuteMesh()) mesh->SetAlpha(muted ? MUTED_ALPHA : 1.0f);
    if (pause_view && pause_view->sound_label())
        pause_view->sound_label()->SetTerm(muted ? PauseLayout::SOUND_OFF_TERM : PauseLayout::SOUND.term);
}
