// The pause corner button.
#include "flow/PauseViewNEW.h"

#include "core/GSM.h"
#include "flow/ScreenLayout.h"
#include "flow/StateGame.h"
#include "flow/StatePause.h"
#include "ui/TextButton.h"

void PauseViewNEW::Init() {
    btn_pause_corner = ScreenLayout::MakeButton(gameObject(), "Pause Corner", StatePause::SORTING_ORDER - 1);
    btn_pause_corner->SetText("II");
    btn_pause_corner->EventClick.Add(this, &PauseViewNEW::OnPressed);
    btn_pause_corner->gameObject()->SetActive(false);

    EventState& game = GSM::Instance()->GetState(GSM::GameState::Game);
    game.SubscribeEnter(this, &PauseViewNEW::Show);
    game.SubscribeGainedFocus(this, &PauseViewNEW::OnGameFocus);
    game.SubscribeExit(this, &PauseViewNEW::Hide);
    game.SubscribeLostFocus(this, &PauseViewNEW::Hide);
    StateGame::Instance()->EventHidePauseView.Add(this, &PauseViewNEW::Hide);
}

void PauseViewNEW::OnDestroy() {
    if (GSM::Exists()) {
        EventState& game = GSM::Instance()->GetState(GSM::GameState::Game);
        game.UnsubscribeEnter(this, &PauseViewNEW::Show);
        game.UnsubscribeGainedFocus(this, &PauseViewNEW::OnGameFocus);
        game.UnsubscribeExit(this, &PauseViewNEW::Hide);
        game.UnsubscribeLostFocus(this, &PauseViewNEW::Hide);
    }
    if (StateGame::Exists()) StateGame::Instance()->EventHidePauseView.Remove(this, &PauseViewNEW::Hide);
    MonoSingleton<PauseViewNEW>::OnDestroy();
}

void PauseViewNEW::OnGameFocus() {
    if (!StateGame::Instance()->InReward()) Show();
}

void PauseViewNEW::OnPressed() {
    StateGame::Instance()->SetPause();
}

void PauseViewNEW::Show() {
    _shown = true;
    // A small square in the top right corner, outside the board's fitted area.
    ScreenLayout::Place(*btn_pause_corner, {0.955f, 0.97f}, {0.08f, 0.05f}, 0.03f);
    btn_pause_corner->gameObject()->SetActive(true);
    btn_pause_corner->interactable = true;
    Fade(1);
}

void PauseViewNEW::Hide() {
    _shown = false;
    btn_pause_corner->interactable = false;
    Fade(0);
}

void PauseViewNEW::Fade(float to) {
    _tweener.Kill();
    _tweener = Tweens::To([this] { return _alpha; },
                          [this](float a) {
                              _alpha = a;
                              btn_pause_corner->SetAlpha(a);
                          },
                          to, FADE_TIME)
                   .SetRealTime(true)
                   .SetLink(this)
                   .OnComplete([this] {
                       if (!_shown) btn_pause_corner->gameObject()->SetActive(false);
                   });
}
