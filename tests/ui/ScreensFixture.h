// The whole game built headless, opened on one of the interface screens, pressed through real taps.
#pragma once
#include "flow/GameFixture.h"
#include "flow/Screens.h"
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
    bool AtMenu() const { return Top() == Screen::kMenu && Settled() && Stack() == "Menu->"; }
    bool BackAtTheMenu(int frames = 2000) {
        return RunUntil([&] { return AtMenu(); }, frames);
    }
    std::string_view Top() const {
        const EventState* top = gsm->CurrentState();
        for (std::string_view name : Screen::kAll)
            if (top == gsm->Find(name)) return name;
        return "none";
    }
    // The board view is home and not moving.
    bool Settled() const {
        return GameView::Instance()->IsLevelEndingAnimationFinished() &&
               GameView::Instance()->GetTransform().localPosition->Magnitude() < 1e-4f;
    }
    bool OpenOnTop(std::string_view state) {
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
