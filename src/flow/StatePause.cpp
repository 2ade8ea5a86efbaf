// The pause screen's logic and overlay.
#include "flow/StatePause.h"

#include "core/GSM.h"
#include "engine/Input.h"
#include "engine/LocalizedText.h"
#include "engine/Text.h"
#include "flow/ScreenLayout.h"
#include "flow/StateGame.h"
#include "progress/PlayerPrefsManager.h"
#include "render/GameView.h"
#include "render/TavoGrid.h"
#include "ui/ScreenQuad.h"
#include "ui/TextButton.h"

void StatePause::Init() {
    EventState& pause = GSM::Instance()->GetState(GSM::GameState::Pause);
    pause.SubscribeEnter(this, &StatePause::OnPauseEnter);
    pause.SubscribeGainedFocus(this, &StatePause::OnPauseEnter);
    pause.SubscribeUpdate(this, &StatePause::OnPauseUpdate);
    pause.SubscribeExit(this, &StatePause::OnPauseExit);
    pause.SubscribeLostFocus(this, &StatePause::OnPauseExit);
    BuildOverlay();
}

void StatePause::OnDestroy() {
    if (GSM::Exists()) {
        EventState& pause = GSM::Instance()->GetState(GSM::GameState::Pause);
        pause.UnsubscribeEnter(this, &StatePause::OnPauseEnter);
        pause.UnsubscribeGainedFocus(this, &StatePause::OnPauseEnter);
        pause.UnsubscribeUpdate(this, &StatePause::OnPauseUpdate);
        pause.UnsubscribeExit(this, &StatePause::OnPauseExit);
        pause.UnsubscribeLostFocus(this, &StatePause::OnPauseExit);
    }
    MonoSingleton<StatePause>::OnDestroy();
}

void StatePause::BuildOverlay() {
    _overlay = scene().CreateObject("Pause Overlay", gameObject());
    _dim = scene().CreateObject("Pause Dim", _overlay)->AddComponent<ScreenQuad>();
    _dim->colour = {0, 0, 0, 0.72f};
    _dim->SetSortingOrder(SORTING_ORDER);
    _heading = ScreenLayout::MakeLabel(_overlay, "Pause Heading", 0.06f, SORTING_ORDER + 1);
    _heading->gameObject()->AddComponent<LocalizedText>()->SetTerm("_paused");
    _title = ScreenLayout::MakeLabel(_overlay, "Pause Title", 0.035f, SORTING_ORDER + 1);
    _btn_resume = ScreenLayout::MakeButton(_overlay, "Resume", SORTING_ORDER + 1);
    _btn_resume->gameObject()->AddComponent<LocalizedText>()->SetTerm("_resume");
    _btn_resume->EventClick.Add(this, &StatePause::Resume);
    _btn_levels = ScreenLayout::MakeButton(_overlay, "Levels", SORTING_ORDER + 1);
    _btn_levels->gameObject()->AddComponent<LocalizedText>()->SetTerm("_levels");
    _btn_levels->EventClick.Add(this, &StatePause::ReturnToMenu);
    _mute_mesh = ScreenLayout::MakeButton(_overlay, "Sound", SORTING_ORDER + 1);
    _mute_mesh->EventClick.Add(this, &StatePause::OnMutePressed);
    ShowOverlay(false);
}

void StatePause::ShowOverlay(bool shown) {
    if (!_overlay) return;
    if (shown) {
        // Laid out on each showing: the window may have changed size since.
        _heading->screenPosition = ScreenLayout::At(0.5f, 0.74f);
        _heading->height = ScreenLayout::TextHeight(0.06f);
        _title->screenPosition = ScreenLayout::At(0.5f, 0.66f);
        _title->height = ScreenLayout::TextHeight(0.035f);
        const Vector2 size{0.6f, 0.075f};
        ScreenLayout::Place(*_btn_resume, {0.5f, 0.52f}, size, 0.04f);
        ScreenLayout::Place(*_btn_levels, {0.5f, 0.42f}, size, 0.04f);
        ScreenLayout::Place(*_mute_mesh, {0.5f, 0.32f}, size, 0.04f);
    }
    _overlay->SetActive(shown);
}

void StatePause::OnPauseEnter() {
    _in_state = true;
    const std::string& name = StateGame::Instance()->GetLevelName();
    _title->text = name.empty() ? Localization::GetTranslation("_random_level") : name;
    ShowOverlay(true);
    UpdateMuteMesh();
}

void StatePause::OnPauseUpdate() {
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Menu)) Resume();
}

void StatePause::OnPauseExit() {
    _in_state = false;
    ShowOverlay(false);
}

void StatePause::Resume() {
    GSM* gsm = GSM::Instance();
    if (gsm->IsPaused()) gsm->PopState();
}

void StatePause::ReturnToMenu() {
    if (!_in_state || !GSM::Instance()->IsPaused()) return;
    _in_state = false;
    GameView::Instance()->Animate(TavoGrid::Instance()->RightMostPosition(), true, [this] { EnterMenu(); });
    GSM::Instance()->PopState();
}

void StatePause::EnterMenu() {
    GameView::Instance()->SetPosition(TavoGrid::Instance()->LeftMostPosition());
    // A random level has no level list of its own: it goes back to the set list.
    GSM::Instance()->PopState(StateGame::Instance()->gameType == StateGame::GameType::Generate ? 2 : 1);
}

void StatePause::OnMutePressed() {
    PlayerPrefsManager* prefs = PlayerPrefsManager::Instance();
    prefs->SetMuted(!prefs->IsMuted());
    UpdateMuteMesh();
}

void StatePause::UpdateMuteMesh() {
    if (!_mute_mesh) return;
    const bool muted = PlayerPrefsManager::Instance()->IsMuted();
    _mute_mesh->SetText(Localization::GetTranslation(muted ? "_sound_off" : "_sound_on"));
    _mute_mesh->SetAlpha(muted ? MUTED_ALPHA : 1.0f);
}
