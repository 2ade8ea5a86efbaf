// The game-state manager: first frame, one change per frame, call orders, hooks and the full-screen keys.
#include "core/ScreenStack.h"
#include "board/BoardData.h"
#include "engine/Application.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using Lines = std::vector<std::string>;
using GS = ScreenStack::GameState;

struct Orderer : Behaviour {
    Orderer(Lines& l, std::string n, int o) : log(l), name(std::move(n)), order(o) {}
    Lines& log;
    std::string name;
    int order;
    void Update() override { log.push_back(name); }
    int UpdateOrder() const override { return order; }
};

struct GsmFixture : ::testing::Test {
    void SetUp() override {
        Time::Reset();
        Display::Install(nullptr);
        Display::Headless().SetVSyncCount(0);
        Display::Headless().SetMobile(false);
        Display::Headless().SetFullScreen(false);
    }
    void TearDown() override {
        Display::Headless().SetMobile(false);
        Display::Headless().SetFullScreen(false);
    }
    Scene scene;
    HeadlessBackend backend;
    Application app{scene, backend};
    Lines log;
    ScreenStack* gsm = nullptr;

    // Builds the manager and records every event of every state as "Name.Event".
    void Build(ScreenStack::Hooks hooks = {}) {
        gsm = scene.CreateObject("ScreenStack")->AddComponent<ScreenStack>();
        gsm->hooks = std::move(hooks);
        for (int i = 0; i < ScreenStack::kStateCount; ++i) {
            EventState& s = gsm->GetState(GS(i));
            const std::string n = s.ToString();
            s.SubscribeEnter([this, n] { log.push_back(n + ".Enter"); });
            s.SubscribeExit([this, n] { log.push_back(n + ".Exit"); });
            s.SubscribeLostFocus([this, n] { log.push_back(n + ".LostFocus"); });
            s.SubscribeGainedFocus([this, n] { log.push_back(n + ".GainedFocus"); });
        }
    }
    void Frame() { app.Step(); }
    std::string Stack() const { return gsm->FSM() ? gsm->FSM()->BuildStateStackString() : "none"; }
};
} // namespace

TEST_F(GsmFixture, InitBuildsNamedStatesAndTheFirstFrameMakesMenuTheOnlyState) {
    Build();
    EXPECT_EQ(Display::Get().VSyncCount(), 1);
    const char* names[] = {"Menu",          "Settings",      "About",         "DailySelect",
                           "StageSelect",   "LevelSelect",   "Game",          "Pause",
                           "PaletteSelect", "DailyQuestion", "LanguageSelect"};
    for (int i = 0; i < ScreenStack::kStateCount; ++i) {
        EXPECT_EQ(gsm->GetState(GS(i)).ToString(), names[i]);
        EXPECT_EQ(&(*gsm)[GS(i)], &gsm->GetState(GS(i)));
    }
    EXPECT_FALSE(gsm->fsmInitialised);
    EXPECT_EQ(gsm->CurrentState(), nullptr);
    EXPECT_EQ(std::string(ScreenStack::kVersion), "1.4.5");
    Frame();
    EXPECT_TRUE(gsm->fsmInitialised);
    EXPECT_EQ(Stack(), "Menu->");
    EXPECT_EQ(log, (Lines{"Menu.Enter"}));
    EXPECT_EQ(gsm->CurrentState(), &gsm->GetState(GS::Menu));
    Log::Capture capture;
    EXPECT_EQ(gsm->GetState(GS::GameStateCount).ToString(), "NullName");
    EXPECT_EQ(capture.Count(LogLevel::Error, "no state"), 1);
}

TEST_F(GsmFixture, FirstRunPutsLanguageSelectOnTopThroughTheHooks) {
    ScreenStack::Hooks hooks;
    hooks.hasNotChosenLanguage = [] { return true; };
    hooks.setLanguageAsDeviceLanguage = [this] { log.push_back("device language"); };
    hooks.setHasChosenLanguage = [this] { log.push_back("chosen"); };
    Build(hooks);
    Frame();
    EXPECT_EQ(log,
              (Lines{"Menu.Enter", "device language", "Menu.LostFocus", "LanguageSelect.Enter", "chosen"}));
    EXPECT_EQ(Stack(), "Menu->LanguageSelect->");
}

TEST_F(GsmFixture, ChangesApplyAfterTheStateUpdatesWithTheDocumentedCallOrder) {
    Build();
    Frame();
    gsm->PushState(GS::SetSelect);
    gsm->GetState(GS::SetSelect).SubscribeUpdate([this] { log.push_back("StageSelect.Update"); });
    gsm->GetState(GS::Menu).SubscribeUnfocusedUpdate([this] { log.push_back("Menu.UnfocusedUpdate"); });
    log.clear();
    Frame();
    EXPECT_EQ(log, (Lines{"Menu.LostFocus", "StageSelect.Enter"}));
    log.clear();
    gsm->PushState(GS::Settings, true);
    Frame();
    EXPECT_EQ(log, (Lines{"StageSelect.Update", "Menu.UnfocusedUpdate", "StageSelect.Exit",
                          "Menu.GainedFocus", "Menu.LostFocus", "Settings.Enter"}));
    EXPECT_EQ(Stack(), "Menu->Settings->");

    gsm->PushState(GS::SetSelect);
    Frame();
    gsm->PushState(GS::LevelSelect);
    Frame();
    log.clear();
    gsm->PopState(2);
    Frame();
    EXPECT_EQ(log, (Lines{"Menu.UnfocusedUpdate", "LevelSelect.Exit", "StageSelect.GainedFocus",
                          "StageSelect.Exit", "Settings.GainedFocus"}));
    EXPECT_EQ(Stack(), "Menu->Settings->");
}

TEST_F(GsmFixture, ASecondRequestInOneFrameIsDroppedWithOneMessage) {
    Build();
    Frame();
    Log::Capture capture;
    gsm->PushState(GS::Settings);
    gsm->PushState(GS::About);
    Frame();
    EXPECT_EQ(Stack(), "Menu->Settings->");
    EXPECT_EQ(capture.Count(LogLevel::Info, "Tried to push/pop multiple states in one frame."), 1);
    EXPECT_EQ(capture.Entries().size(), 1u);
    gsm->PopState();
    gsm->PushState(GS::About);
    gsm->PopState(3);
    Frame();
    EXPECT_EQ(Stack(), "Menu->");
    EXPECT_EQ(capture.Count(LogLevel::Info, "Tried to push/pop multiple states in one frame."), 3);
    gsm->PushState(GS::About); // the next frame takes requests again
    Frame();
    EXPECT_EQ(Stack(), "Menu->About->");
}

TEST_F(GsmFixture, ASlideHoldsTheStackFromItsStartUntilItsOwnChange) {
    Build();
    Frame();
    gsm->PushState(GS::SetSelect);
    Frame();
    Log::Capture capture;
    // A request made before the slide starts still goes through.
    gsm->PushState(GS::LevelSelect);
    gsm->HoldForSlide();
    gsm->PushState(GS::Pause);
    Frame();
    gsm->PopState();
    gsm->PushState(GS::Settings, true);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(Stack(), "Menu->StageSelect->LevelSelect->");
    EXPECT_EQ(
        capture.Count(LogLevel::Info, "Tried to change the screen while it slides; the request is dropped."),
        3);
    EXPECT_EQ(gsm->StatesAbove(GS::SetSelect), 1);
    EXPECT_EQ(gsm->StatesAbove(GS::LevelSelect), 0);
    EXPECT_EQ(gsm->StatesAbove(GS::Game), 0) << "not on the stack";
    gsm->ReleaseSlide();
    gsm->PopState(gsm->StatesAbove(GS::SetSelect) + 1);
    Frame();
    EXPECT_EQ(Stack(), "Menu->");
}

TEST_F(GsmFixture, PoppingMoreThanTheStackHoldsEmptiesItQuietly) {
    Build();
    Frame();
    gsm->PushState(GS::Settings);
    Frame();
    gsm->PopState(5);
    Frame();
    EXPECT_EQ(Stack(), "");
    EXPECT_EQ(gsm->CurrentState(), nullptr);
    Frame();
    gsm->PushState(GS::Menu);
    Frame();
    EXPECT_EQ(Stack(), "Menu->");
}

TEST_F(GsmFixture, PausedWhilePauseIsAnywhereOnTheStack) {
    Build();
    Frame();
    EXPECT_FALSE(gsm->IsPaused());
    gsm->PushState(GS::Pause);
    Frame();
    EXPECT_TRUE(gsm->IsPaused());
    gsm->PushState(GS::Settings);
    Frame();
    EXPECT_TRUE(gsm->IsPaused());
    gsm->PopState(2);
    Frame();
    EXPECT_FALSE(gsm->IsPaused());
}

TEST_F(GsmFixture, GoFromMenuToLevelOneBuildsTheWayBackAtOnce) {
    ScreenStack::Hooks hooks;
    hooks.selectLevel = [this](int stage, int level) {
        log.push_back("select " + std::to_string(stage) + ":" + std::to_string(level));
    };
    Build(hooks);
    Frame();
    log.clear();
    gsm->GoFromMenuToLevelOne();
    EXPECT_EQ(Stack(), "Menu->StageSelect->LevelSelect->Game->");
    EXPECT_EQ(log, (Lines{"Menu.LostFocus", "StageSelect.Enter", "StageSelect.LostFocus", "LevelSelect.Enter",
                          "select 0:0", "LevelSelect.LostFocus", "Game.Enter"}));
}

TEST_F(GsmFixture, ProgressionFollowsTheGameType) {
    Build();
    auto campaign = std::make_shared<GameProgression>();
    GameProgression daily;
    gsm->normalProgression = campaign;
    EXPECT_EQ(gsm->Progression(), campaign.get()); // no hook: the campaign
    GameType type = GameType::Generate;
    gsm->hooks.gameType = [&] { return type; };
    EXPECT_EQ(gsm->Progression(), nullptr);
    type = GameType::Daily;
    EXPECT_EQ(gsm->Progression(), nullptr); // no daily sets known
    gsm->hooks.dailyProgression = [&] { return &daily; };
    EXPECT_EQ(gsm->Progression(), &daily);
    type = GameType::Stage;
    EXPECT_EQ(gsm->Progression(), campaign.get());
}

TEST_F(GsmFixture, RunsRightAfterTheTouchInputAndBeforeEveryOtherBehaviour) {
    Lines order;
    scene.CreateObject("other")->AddComponent<Orderer>(order, "other", 0);
    Build();
    scene.CreateObject("touch")->AddComponent<Orderer>(order, "touch", -20);
    gsm->GetState(GS::Menu).SubscribeUpdate([&] { order.push_back("gsm"); });
    Frame();
    Frame();
    EXPECT_EQ(gsm->UpdateOrder(), -10);
    EXPECT_EQ(order, (Lines{"touch", "gsm", "other", "touch", "gsm", "other"}));
}

TEST_F(GsmFixture, EveryFullScreenKeyTogglesAndTheEnterOfTheChordPressesNothing) {
    struct Case {
        std::vector<KeyCode> keys;
        bool alt;
        bool toggles;
        bool returnSeen;
    };
    const Case cases[] = {
        {{KeyCode::F}, false, true, false},      {{KeyCode::F11}, false, true, false},
        {{KeyCode::Return}, true, true, false},  {{KeyCode::KeypadEnter}, true, true, false},
        {{KeyCode::Return}, false, false, true}, {{KeyCode::Space}, true, false, false},
    };
    Build();
    for (const Case& c : cases) {
        Display::Headless().SetFullScreen(false);
        InputFrame f;
        f.keysDown = c.keys;
        f.altHeld = c.alt;
        backend.QueueFrame(f);
        Frame();
        EXPECT_EQ(Display::Get().FullScreen(), c.toggles) << int(c.keys[0]) << " alt " << c.alt;
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Return), c.returnSeen) << int(c.keys[0]) << " alt " << c.alt;
    }
}

TEST_F(GsmFixture, TheFKeyTogglesFullScreenOnDesktopOnly) {
    Build();
    InputFrame f;
    f.keysDown = {KeyCode::F};
    backend.QueueFrame(f);
    backend.QueueFrame(InputFrame{});
    backend.QueueFrame(f);
    Frame();
    EXPECT_TRUE(Display::Get().FullScreen());
    Frame();
    EXPECT_TRUE(Display::Get().FullScreen()); // no press in this frame
    Frame();
    EXPECT_FALSE(Display::Get().FullScreen());
    Display::Headless().SetMobile(true);
    backend.QueueFrame(f);
    Frame();
    EXPECT_FALSE(Display::Get().FullScreen());
}
