// The whole game built headless, opened on one of the interface screens, pressed through real taps.
#pragma once
#include "flow/GameFixture.h"
#include "render/GameView.h"
#include "ui/TavoButtonNEW2.h"
#include "ui/UIRect.h"

struct ScreensFixture : GameFixture {
    // Builds the game with a small campaign and one level done, so the start opens the set chooser, and
    // waits until it has settled there.
    void Start(const std::function<void()>& before = {}) {
        GameOptions options;
        options.campaignFile = WriteCampaign(SmallCampaignText(2));
        Build(options, [&] {
            prefs()->SetLevelComplete(1, 0);
            if (before) before();
        });
        ASSERT_TRUE(RunUntil([&] { return Top() == GSM::GameState::StageSelect && Settled(); }));
    }
    GSM::GameState Top() const {
        for (int i = 0; i < GSM::STATE_COUNT; ++i)
            if (gsm->CurrentState() == &gsm->GetState(GSM::GameState(i))) return GSM::GameState(i);
        return GSM::GameState::GameStateCount;
    }
    // The board view is home and not moving.
    bool Settled() const {
        return GameView::Instance()->IsLevelEndingAnimationFinished() &&
               GameView::Instance()->transform().localPosition.magnitude() < 1e-4f;
    }
    bool OpenOnTop(GSM::GameState state) {
        gsm->PushState(state);
        return RunUntil([&] { return Top() == state && Settled(); });
    }
    Vector2 ScreenOf(const TavoButtonNEW2* b) const {
        const Vector3 s =
            gsm->cam_game->WorldToScreenPoint(b->gameObject()->GetComponent<UIRect>()->WorldCentre());
        return {s.x, s.y};
    }
    void Tap(const TavoButtonNEW2* b) {
        h->PressAt(ScreenOf(b));
        h->Release();
        h->Frames(1);
    }
};
