// The pause in the built game: the corner button only in a level, the panel's buttons and keys, where
// leaving a level from the pause lands, and muting, all pressed through real taps and keys.
#include "board/PathController.h"
#include "flow/PausePanel.h"
#include "flow/PauseTitle.h"
#include "flow/PlayerTools.h"
#include "flow/Screens.h"
#include "flow/StateLevelSelect.h"
#include "flow/StatePause.h"
#include "render/BoardMarksView.h"
#include "ui/PanelSlide.h"
#include "ui/ScreensFixture.h"
#include "ui/TavoBorder.h"
#include "ui/UIButton.h"
#include "ui/UIEventSystem.h"
#include "ui/UIGraphic.h"
#include "ui/UIGroupAlpha.h"
#include "ui/UIHexOutline.h"
#include "ui/UIText.h"

using PlayPhase = StateGame::PlayPhase;

struct PauseScreen : ScreensFixture {
    PausePanel* View() const { return PausePanel::Instance(); }
    StatePause* Pause() const { return StatePause::Instance(); }
    GameObject* Corner() const { return View()->btnPauseCorner->GetGameObject(); }
    // What a player sees of the corner button: drawn at all, and how strongly.
    float CornerAlpha() const {
        return Corner()->ActiveInHierarchy() ? UIGroupAlpha::EffectiveAlpha(Corner()) : 0.0f;
    }
    bool CornerUsable() const { return CornerAlpha() > 0.99f && View()->btnPauseCorner->IsInteractable(); }

    // Into a level from the command line's entry, waiting until the corner has faded in.
    void Play(GameOptions o) {
        o.campaignFile = WriteCampaign(SmallCampaignText(2));
        Build(o);
        ASSERT_TRUE(RunUntilPhase(PlayPhase::WithinLevel, 3000)) << Stack();
        ASSERT_TRUE(RunUntil([&] { return CornerUsable(); }, 120));
    }
    void PlayLevel(const std::string& level) {
        GameOptions o;
        o.level = level;
        Play(o);
    }
    // Paused and the panel slid home.
    void PauseWithEscape() {
        PressKey(KeyCode::Escape);
        h->Frames(1);
        ASSERT_TRUE(gsm->Holds(Screen::kPause)) << Stack();
        ASSERT_TRUE(RunUntil([&] { return !View()->GetSlide()->IsAnimating(); }, 60));
    }
    bool Playing() const { return InPhase(PlayPhase::WithinLevel) && !gsm->Holds(Screen::kPause); }
    std::string SoundLabel() const { return View()->SoundLabel()->Text(); }
};

TEST_F(PauseScreen, TheBackKeysTheResumeButtonAndThePressKeysResume) {
    PlayLevel("A:4");
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Escape", [&] { PressKey(KeyCode::Escape); }},
        {"the menu key", [&] { PressKey(KeyCode::Menu); }},
        {"the resume button", [&] { Tap(View()->ResumeButton()); }},
        // The keyboard's choice starts on resume.
        {"Return", [&] { PressKey(KeyCode::Return); }},
        {"the keypad's Enter", [&] { PressKey(KeyCode::KeypadEnter); }},
        {"Space", [&] { PressKey(KeyCode::Space); }},
    };
    for (const auto& [name, press] : ways) {
        SCOPED_TRACE(name);
        PauseWithEscape();
        EXPECT_EQ(Stack(), "Menu->StageSelect->LevelSelect->Game->Pause->");
        EXPECT_TRUE(Pause()->InState());
        EXPECT_TRUE(View()->PanelShown());
        press();
        h->Frames(1);
        EXPECT_EQ(Stack(), "Menu->StageSelect->LevelSelect->Game->");
        EXPECT_TRUE(Playing());
        EXPECT_FALSE(Pause()->InState());
        // The panel slides away and goes; the corner stays for the next pause.
        ASSERT_TRUE(RunUntil([&] { return !View()->PanelShown(); }, 60));
        EXPECT_TRUE(CornerUsable());
    }
}

TEST_F(PauseScreen, ResumingTwiceInOneFrameLeavesOnlyThePause) {
    PlayLevel("A:4");
    PauseWithEscape();
    Pause()->Resume();
    Pause()->Resume();
    h->Frames(2);
    EXPECT_EQ(Stack(), "Menu->StageSelect->LevelSelect->Game->");
    EXPECT_TRUE(log.Contains("Tried to push/pop multiple states in one frame."));
}

TEST_F(PauseScreen, LeavingFromThePauseLandsOnTheListTheLevelCameFrom) {
    struct Case {
        const char* name;
        std::function<void(GameOptions&)> entry;
        const char* title;  // the panel's title
        const char* button; // the return button's text
        const char* landing;
    };
    const Case cases[] = {
        {"campaign level", [](GameOptions& o) { o.level = "B:7"; }, "B 07", "Levels",
         "Menu->StageSelect->LevelSelect->"},
        {"daily level",
         [](GameOptions& o) {
             o.date = "2026-12-18"; // a Friday: one daily set
             o.daily = "DA:2";
         },
         "DA 02", "Levels", "Menu->DailySelect->LevelSelect->"},
        {"random level", [](GameOptions& o) { o.randomRun = 1; }, "Random level", "Sets",
         "Menu->StageSelect->"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameOptions o;
        c.entry(o);
        Play(o);
        PauseWithEscape();
        EXPECT_EQ(View()->Title()->Label()->Text(), c.title);
        EXPECT_EQ(View()->LevelsLabel()->Text(), c.button);
        Tap(View()->LevelsButton());
        // The pause closes at once while the board slides out; a second press changes nothing more.
        EXPECT_FALSE(gsm->Holds(Screen::kPause));
        Pause()->ReturnToMenu();
        ASSERT_TRUE(RunUntil([&] { return Stack() == c.landing; }, 120)) << Stack();
        h->Frames(30);
        EXPECT_EQ(Stack(), c.landing);
        ASSERT_TRUE(RunUntil([&] { return CornerAlpha() == 0; }, 120)) << "the corner stays after the level";
        h.reset();
    }
}

TEST_F(PauseScreen, TheArrowsChooseAmongTheButtonsAndReturnPressesTheChoice) {
    PlayLevel("A:4");
    PauseWithEscape();
    const auto& buttons = View()->pauseMenuButtons;
    const auto chosen = [&] {
        int ringed = -1;
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i]->focusRing->GetGameObject()->ActiveInHierarchy()) {
                EXPECT_EQ(ringed, -1) << "one ring at a time";
                ringed = int(i);
            }
        EXPECT_EQ(ringed < 0 ? nullptr : buttons[size_t(ringed)], Pause()->Keys().Focused());
        return ringed;
    };
    EXPECT_EQ(chosen(), 0) << "paused by a key, the ring stands on resume at once";
    // Down and right go on, up and left go back, both wrapping round the five buttons.
    const std::pair<KeyCode, int> moves[] = {
        {KeyCode::DownArrow, 1}, {KeyCode::DownArrow, 2}, {KeyCode::DownArrow, 3}, {KeyCode::DownArrow, 4},
        {KeyCode::DownArrow, 0}, {KeyCode::UpArrow, 4},   {KeyCode::LeftArrow, 3}, {KeyCode::RightArrow, 4}};
    for (const auto& [key, expected] : moves) {
        PressKey(key);
        EXPECT_EQ(chosen(), expected);
    }
    // Return on the sound button mutes and leaves the pause open.
    PressKey(KeyCode::Return);
    h->Frames(1);
    EXPECT_TRUE(GetPrefs()->IsMuted());
    EXPECT_TRUE(gsm->Holds(Screen::kPause));
    PressKey(KeyCode::Return);
    EXPECT_FALSE(GetPrefs()->IsMuted());
    // Return on the levels button leaves the level.
    PressKey(KeyCode::UpArrow);
    PressKey(KeyCode::Return);
    ASSERT_TRUE(RunUntil([&] { return Stack() == "Menu->StageSelect->LevelSelect->"; }, 120)) << Stack();
    // The next pause starts on resume again.
    gsm->PushState(Screen::kGame);
    ASSERT_TRUE(RunUntilPhase(PlayPhase::WithinLevel)) << Stack();
    PauseWithEscape();
    EXPECT_EQ(chosen(), 0);
}

TEST_F(PauseScreen, TheSoundButtonMutesDimsItsSpeakerAndIsSaved) {
    PlayLevel("A:4");
    PauseWithEscape();
    EXPECT_EQ(SoundLabel(), "Sound on");
    EXPECT_FLOAT_EQ(View()->MuteMesh()->GetColor().a, 1.0f);
    Tap(View()->SoundButton());
    EXPECT_TRUE(GetPrefs()->IsMuted());
    EXPECT_EQ(SoundLabel(), "Sound off");
    // At once, without a fade.
    EXPECT_FLOAT_EQ(View()->MuteMesh()->GetColor().a, StatePause::kMutedAlpha);
    ASSERT_TRUE(RunUntil([&] { return !GetPrefs()->IsDirty(); }, 120));
    EXPECT_TRUE(GetPrefs()->IsMuted());

    // The next pause shows the saved setting; pressing again turns the sound back on.
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 10));
    PauseWithEscape();
    EXPECT_EQ(SoundLabel(), "Sound off");
    EXPECT_FLOAT_EQ(View()->MuteMesh()->GetColor().a, StatePause::kMutedAlpha);
    Tap(View()->SoundButton());
    EXPECT_FALSE(GetPrefs()->IsMuted());
    EXPECT_FLOAT_EQ(View()->MuteMesh()->GetColor().a, 1.0f);
}

TEST_F(PauseScreen, TheCornerButtonShowsOnlyInALevel) {
    Start();
    // The set chooser, then the menu: no corner.
    EXPECT_EQ(CornerAlpha(), 0);
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(RunUntil([&] { return Top() == Screen::kMenu && Settled(); }, 300)) << Stack();
    h->Frames(60);
    EXPECT_EQ(CornerAlpha(), 0);

    // A level: it fades in, and a tap on it pauses.
    gsm->PushState(Screen::kSetSelect);
    ASSERT_TRUE(RunUntil([&] { return Top() == Screen::kSetSelect && Settled(); }, 300));
    EXPECT_EQ(CornerAlpha(), 0);
    gsm->PushState(Screen::kLevelSelect);
    ASSERT_TRUE(RunUntil([&] { return Top() == Screen::kLevelSelect && Settled(); }, 300));
    EXPECT_EQ(CornerAlpha(), 0);
    gsm->PushState(Screen::kGame);
    ASSERT_TRUE(RunUntilPhase(PlayPhase::WithinLevel)) << Stack();
    ASSERT_TRUE(RunUntil([&] { return CornerUsable(); }, 120));
    Tap(Corner()->GetComponent<HexButton>());
    h->Frames(1);
    EXPECT_TRUE(gsm->Holds(Screen::kPause)) << Stack();
    // Under the panel it takes no press: the panel's backdrop is on top.
    ASSERT_TRUE(RunUntil([&] { return !View()->GetSlide()->IsAnimating(); }, 60));
    const Vector2 at = ScreenOf(Corner()->GetComponent<HexButton>());
    EXPECT_NE(UIEventSystem::ButtonAt(at), View()->btnPauseCorner);
    const UIGraphic* top = UIEventSystem::RaycastGraphic(at);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetGameObject()->name, "Backdrop");

    // Leaving the level from the pause: gone again on the level list and the set chooser.
    Tap(View()->LevelsButton());
    ASSERT_TRUE(RunUntil([&] { return Top() == Screen::kLevelSelect && Settled(); }, 300)) << Stack();
    ASSERT_TRUE(RunUntil([&] { return CornerAlpha() == 0; }, 120));
    EXPECT_FALSE(View()->btnPauseCorner->IsInteractable());
    PressKey(KeyCode::Escape);
    ASSERT_TRUE(RunUntil([&] { return Top() == Screen::kSetSelect && Settled(); }, 300)) << Stack();
    h->Frames(60);
    EXPECT_EQ(CornerAlpha(), 0);
}

TEST_F(PauseScreen, PausingAgainWhileThePanelSlidesAwayBringsItBack) {
    PlayLevel("A:4");
    PauseWithEscape();
    PressKey(KeyCode::Escape);
    h->Frames(10);
    ASSERT_TRUE(View()->GetSlide()->IsAnimating()) << "still sliding away";
    PauseWithEscape();
    // The slide away was stopped, so its end never hides the panel under the pause.
    h->Frames(60);
    EXPECT_TRUE(gsm->Holds(Screen::kPause));
    EXPECT_TRUE(View()->PanelShown());
    EXPECT_FLOAT_EQ(View()->GetSlide()->GetGameObject()->GetComponent<UIRect>()->anchoredPosition.y, 0);
    EXPECT_TRUE(CornerUsable()) << "the corner stays for the level";
}

namespace {
// A phone whose safe area the test moves: a notch at the top, a rounded corner at the right.
struct NotchDisplay : HeadlessDisplay {
    Rect SafeArea() const override { return safe; }
    Rect safe{0, 0, 540, 960};
};
// Installed for one test, whatever way it ends.
struct Installed {
    explicit Installed(IDisplay* display) { Display::Install(display); }
    ~Installed() { Display::Install(nullptr); }
};
} // namespace

TEST_F(PauseScreen, TheCornerKeepsInsideTheSafeArea) {
    NotchDisplay display;
    const Installed installed(&display);
    PlayLevel("A:4");
    h->scene.FindOrCreate<TavoBorder>("TavoBorder");
    h->Frames(2);
    // The corner's top right point on the screen, in pixels (origin bottom left).
    const auto topRight = [&] {
        const UIRect* r = Corner()->GetComponent<UIRect>();
        const Rect local = r->GetRect();
        const Vector3 world =
            r->GetTransform().TransformPoint({local.x + local.width, local.y + local.height, 0});
        const Vector3 s = gsm->camGame->WorldToScreenPoint(world);
        return Vector2{s.x, s.y};
    };
    const Vector2 before = topRight();
    EXPECT_LT(before.x, 540);
    EXPECT_LT(before.y, 960);

    display.safe = {0, 0, 540 - 30, 960 - 72};
    h->Frames(2);
    const Vector2 after = topRight();
    EXPECT_NEAR(before.x - after.x, 30, 0.5f);
    EXPECT_NEAR(before.y - after.y, 72, 0.5f);
    EXPECT_TRUE(CornerUsable());
}

TEST_F(PauseScreen, TheCornerDimsWhileTheLevelCannotPauseAndFadesWithTheBoardThatLeaves) {
    PlayLevel("A:4");
    const auto dimmed = [&] {
        return std::abs(CornerAlpha() - PausePanel::kDimAlpha) < 0.01f &&
               !View()->btnPauseCorner->IsInteractable();
    };
    DrawSolution();
    ASSERT_TRUE(RunUntilPhase(PlayPhase::EndingLevel, 10));
    ASSERT_TRUE(RunUntil(dimmed, 30)) << "solved, the corner still looks live: " << CornerAlpha();
    Tap(Corner()->GetComponent<HexButton>());
    EXPECT_FALSE(gsm->Holds(Screen::kPause));
    // The next level slides in under the dim corner, which turns live once the level can pause.
    ASSERT_TRUE(RunUntilPhase(PlayPhase::InitLevel, 300));
    EXPECT_TRUE(dimmed());
    ASSERT_TRUE(RunUntilPhase(PlayPhase::WithinLevel, 300));
    EXPECT_TRUE(RunUntil([&] { return CornerUsable(); }, 30));

    // Leaving from the pause, the corner is gone by the time the level list has slid in.
    PauseWithEscape();
    Tap(View()->LevelsButton());
    float midway = -1;
    int frames = 0;
    while (Top() != Screen::kLevelSelect && frames < 300) {
        h->Frames(1);
        if (++frames == 12) midway = CornerAlpha();
    }
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 0.9f) << "the corner fades with the slide";
    EXPECT_EQ(CornerAlpha(), 0.0f) << "over the level list after " << frames << " frames";
}

// With Screen slides off the panel is in place the frame the pause begins and gone the frame it ends,
// resumed or left for the level list.
TEST_F(PauseScreen, WithScreenSlidesOffThePanelComesAndGoesAtOnce) {
    GameOptions o;
    o.level = "A:4";
    o.campaignFile = WriteCampaign(SmallCampaignText(2));
    Build(o, [] { GameView::Instance()->SetSwipeAnimation(false); });
    ASSERT_TRUE(RunUntilPhase(PlayPhase::WithinLevel, 3000)) << Stack();
    ASSERT_TRUE(RunUntil([&] { return CornerUsable(); }, 120));
    const UIRect* panel = View()->GetSlide()->GetGameObject()->GetComponent<UIRect>();
    for (const char* way : {"resume", "levels"}) {
        SCOPED_TRACE(way);
        PressKey(KeyCode::Escape);
        ASSERT_TRUE(gsm->Holds(Screen::kPause)) << Stack();
        EXPECT_TRUE(View()->PanelShown());
        EXPECT_FALSE(View()->GetSlide()->IsAnimating());
        EXPECT_EQ(panel->anchoredPosition.y, 0.0f);
        if (std::string(way) == "resume") {
            PressKey(KeyCode::Escape);
            EXPECT_TRUE(Playing()) << Stack();
        } else {
            Tap(View()->LevelsButton());
        }
        EXPECT_FALSE(View()->PanelShown());
        EXPECT_FALSE(View()->GetSlide()->IsAnimating());
    }
    ASSERT_TRUE(RunUntil([&] { return StateLevelSelect::Instance()->InState(); }, 120)) << Stack();
}

TEST_F(PauseScreen, TheUndoButtonShowsWhileThereIsAnEditAndThePanelRestartsAndHints) {
    PlayLevel("A:2");
    using Cells = std::vector<IntVector2>;
    EXPECT_FALSE(View()->UndoShown()) << "nothing to undo at the level's start";
    h->DrawPath({{0, 1}, {1, 1}});
    h->Frames(1);
    ASSERT_TRUE(View()->UndoShown());
    EXPECT_GT(UIGroupAlpha::EffectiveAlpha(View()->UndoButton()->GetGameObject()), 0.99f);
    Tap(View()->UndoButton());
    h->Frames(1);
    EXPECT_EQ(h->Path(CellType::TYPE1), Cells{});
    EXPECT_FALSE(View()->UndoShown()) << "back at the start, the button goes";

    h->DrawPath({{0, 1}, {1, 1}});
    PauseWithEscape();
    Tap(View()->RestartButton());
    ASSERT_TRUE(RunUntil([&] { return Playing() && h->Path(CellType::TYPE1).empty(); }, 60)) << Stack();
    ASSERT_TRUE(RunUntil([&] { return CornerUsable() && !View()->PanelShown(); }, 120)) << "the panel gone";
    EXPECT_TRUE(View()->UndoShown()) << "a restart is undone like any edit";
    Tap(View()->UndoButton());
    h->Frames(1);
    EXPECT_EQ(h->Path(CellType::TYPE1), (Cells{{0, 1}, {1, 1}}));

    PauseWithEscape();
    Tap(View()->HintButton());
    ASSERT_TRUE(RunUntil([&] { return Playing() && PlayerTools::Instance()->marks->Marked(); }, 60));
    EXPECT_EQ(*PlayerTools::Instance()->marks->Marked(), IntVector2(1, 1)) << "where the path goes on";
}

TEST_F(PauseScreen, InALevelTheKeysPlayTheBoardAndTheCornersButtonsHaveTheirOwn) {
    PlayLevel("A:2");
    using Cells = std::vector<IntVector2>;
    PressKey(KeyCode::RightArrow);
    EXPECT_TRUE(PathController::Instance()->Cursor().Shown());
    EXPECT_EQ(PathController::Instance()->Cursor().Cell(), IntVector2(0, 1)) << "on the first ending";
    EXPECT_FALSE(View()->CornerButton()->focusRing->GetGameObject()->ActiveInHierarchy())
        << "no ring in play";
    for (KeyCode k : {KeyCode::Space, KeyCode::RightArrow, KeyCode::RightArrow, KeyCode::Return}) PressKey(k);
    ASSERT_TRUE(RunUntilPhase(PlayPhase::EndingLevel, 30)) << "drawn and solved by keys";
    ASSERT_TRUE(RunUntilPhase(PlayPhase::WithinLevel, 600));
    h->DrawPath({{0, 1}, {1, 1}});
    h->Frames(1);
    ASSERT_TRUE(View()->UndoShown());
    // Ctrl+Z is the undo button; Escape is the pause corner.
    PressKey(KeyCode::Z, true);
    EXPECT_EQ(h->Path(CellType::TYPE1), Cells{});
    PressKey(KeyCode::Escape);
    h->Frames(1);
    EXPECT_TRUE(gsm->Holds(Screen::kPause));
}
