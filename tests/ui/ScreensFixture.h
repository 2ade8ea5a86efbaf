// The whole game built headless, opened on one of the interface screens, pressed through real taps.
#pragma once
#include "flow/GameFixture.h"
#include "flow/StateMenu.h"
#include "render/GameView.h"
#include "ui/HexButton.h"
#include "ui/UIRect.h"

struct ScreensFixture : GameFixture {
    // Builds the game with a small campaign on a save whose language was chosen on an earlier start and
    // with one level done, so the start opens the menu, and waits until the menu has settled and takes
    // presses. `before` runs before the first frame.
    void Start(const std::function<void()>& before = {}, int sets = 2) {
        GameOptions options;
        options.campaignFile = WriteCampaign(SmallCampaignText(sets));
        Build(options, [&] {
            SaveData::SetHasChosenLanguage();
            GetPrefs()->SetLevelComplete(1, 0);
            if (before) before();
        });
        ASSERT_TRUE(RunUntil([&] { return AtMenu() && StateMenu::Instance()->MenuReady(); }));
    }
    // The menu is the only screen and the board view is home.
    bool AtMenu() const { return Top() == ScreenStack::GameState::Menu && Settled() && Stack() == "Menu->"; }
    bool BackAtTheMenu(int frames = 2000) {
        return RunUntil([&] { return AtMenu(); }, frames);
    }
    ScreenStack::GameState Top() const {
        for (int i = 0; i < ScreenStack::kStateCount; ++i)
            if (gsm->CurrentState() == &gsm->GetState(ScreenStack::GameState(i)))
                return ScreenStack::GameState(i);
        return ScreenStack::GameState::GameStateCount;
    }
    // The board view is home and not moving.
    bool Settled() const {
        return GameView::Instance()->IsLevelEndingAnimationFinished() &&
               GameView::Instance()->GetTransform().localPosition->Magnitude() < 1e-4f;
    }
    bool OpenOnTop(ScreenStack::GameState state) {
        gsm->PushState(state);
        return RunUntil([&] { return Top() == state && Settled(); });
    }
    Vector2 ScreenOf(const HexButton* b) const {
        const Vector3 s =
            gsm->camGame->WorldToScreenPoint(b->GetGameObject()->GetComponent<UIRect>()->WorldCentre());
        return {s.x, s.y};
    }
    void Tap(const HexButton* b) {
        h->PressAt(ScreenOf(b));
        h->Release();
        h->Frames(1);
    }
};
