// The screen stack: registration, first frame, one change per frame, call orders and the full-screen keys.
#include "core/ScreenStack.h"
#include "engine/Application.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {
using Lines = std::vector<std::string>;

// Screens of a game like this one; the stack knows none of them until they are registered.
const char* const kScreens[] = {"Menu",        "Settings", "About", "DailySelect",   "StageSelect",
                                "LevelSelect", "Game",     "Pause", "LanguageSelect"};

// Appends its name to a shared list on each Update, so the list shows the order in which
// behaviours ran. The list is held by reference and belongs to the test.
struct Orderer : Behaviour {
    Orderer(Lines& l, std::string n, int o) : log(l), name(std::move(n)), order(o) {}
    Lines& log;
    std::string name;
    int order;
    void Update() override { log.push_back(name); }
    int UpdateOrder() const override { return order; }
};

// Gives each test its own scene, application and event log. The display is reached through static
// calls, so its settings outlive a test and are reset on both sides of it.
struct GsmFixture : ::testing::Test {
    void SetUp() override {
        Time::Reset();
        Display::Install(nullptr);
        // Starts from 0 so that the 1 read after Build in the first test can be credited to the
        // stack.
        Display::Headless().SetVSyncCount(0);
        Display::Headless().SetMobile(false);
        Display::Headless().SetFullScreen(false);
    }
    void TearDown() override {
        Display::Headless().SetMobile(false);
        Display::Headless().SetFullScreen(false);
    }
    // Declared before the application, which is constructed from both: members are built in this
    // order and destroyed in reverse.
    Scene scene;
    HeadlessBackend backend;
    Application app{scene, backend};
    Lines log;
    // Null until Build runs; Stack() and the tests use it without a check, so Build comes first.
    ScreenStack* gsm = nullptr;

    // Builds the stack with the screens above and records every event of every state as "Name.Event".
    void Build(std::function<void(ScreenStack&)> openFirstScreens = nullptr) {
        gsm = scene.CreateObject("ScreenStack")->AddComponent<ScreenStack>();
        // The first frame opens the first screens, so this hook and the registrations below must
        // be in place before Frame is called.
        gsm->openFirstScreens = std::move(openFirstScreens);
        for (const char* name : kScreens) {
            EventState& s = gsm->Register(name);
            // An owned string that each handler copies; it also makes the + below a string
            // concatenation, which two char pointers would not allow.
            const std::string n = name;
            s.SubscribeEnter([this, n] { log.push_back(n + ".Enter"); });
            s.SubscribeExit([this, n] { log.push_back(n + ".Exit"); });
            s.SubscribeLostFocus([this, n] { log.push_back(n + ".LostFocus"); });
            s.SubscribeGainedFocus([this, n] { log.push_back(n + ".GainedFocus"); });
        }
    }
    void Frame() { app.Step(); }
    // Lists the stack from bottom to top with "->" after each name. An empty stack gives "", while
    // "none" means there is no state machine yet.
    std::string Stack() const { return gsm->FSM() ? gsm->FSM()->BuildStateStackString() : "none"; }
};
} // namespace

TEST_F(GsmFixture, RegisteredScreensKeepTheirNamesAndTheFirstFrameOpensOnTheFirst) {
    Build();
    EXPECT_EQ(Display::Get().VSyncCount(), 1);
    EXPECT_EQ(gsm->Names(), Lines(std::begin(kScreens), std::end(kScreens)));
    for (const char* name : kScreens) {
        ASSERT_NE(gsm->Find(name), nullptr) << name;
        EXPECT_EQ(gsm->Find(name)->ToString(), name);
        EXPECT_EQ(&gsm->GetState(name), gsm->Find(name));
    }
    // Compares addresses: a repeated name gives back the same state, so handlers already
    // subscribed to it stay.
    EXPECT_EQ(&gsm->Register("Pause"), gsm->Find("Pause")) << "a second registration keeps the state";
    EXPECT_EQ(gsm->Names().size(), std::size(kScreens));
    // Registering opens nothing; without a hook, the first frame enters the screen registered
    // first.
    EXPECT_FALSE(gsm->fsmInitialised);
    EXPECT_EQ(gsm->CurrentState(), nullptr);
    EXPECT_EQ(std::string(ScreenStack::kVersion), "1.4.5");
    Frame();
    EXPECT_TRUE(gsm->fsmInitialised);
    EXPECT_EQ(Stack(), "Menu->");
    EXPECT_EQ(log, (Lines{"Menu.Enter"}));
    EXPECT_EQ(gsm->CurrentState(), gsm->Find("Menu"));
    Log::Capture capture;
    EXPECT_EQ(gsm->Find("Nowhere"), nullptr);
    // An unknown name still yields a usable state called "NullName", where Find returns null. The
    // two lookups together log one error.
    EXPECT_EQ(gsm->GetState("Nowhere").ToString(), "NullName");
    EXPECT_EQ(capture.Count(LogLevel::Error, "no screen is registered as \"Nowhere\""), 1);
    gsm->PushState("Nowhere");
    Frame();
    gsm->PushNow("Nowhere");
    EXPECT_EQ(Stack(), "Menu->") << "an unknown screen never reaches the stack";
    // One error from the lookups above plus one for each of the two pushes.
    EXPECT_EQ(capture.Count(LogLevel::Error, "no screen is registered as \"Nowhere\""), 3);
}

TEST_F(GsmFixture, TheFirstFramesStackIsBuiltAtOnceByWhoeverKnowsTheScreens) {
    Build([](ScreenStack& s) {
        // PushNow takes effect at once, so four pushes fit in one frame; PushState would accept a
        // single request.
        s.PushNow("Menu");
        s.PushNow("StageSelect");
        s.PushNow("LevelSelect");
        s.PushNow("Game");
    });
    Frame();
    EXPECT_EQ(Stack(), "Menu->StageSelect->LevelSelect->Game->");
    // Each push takes the focus from the screen below before the new one enters. Game stays on
    // top, so it has no LostFocus.
    EXPECT_EQ(log, (Lines{"Menu.Enter", "Menu.LostFocus", "StageSelect.Enter", "StageSelect.LostFocus",
                          "LevelSelect.Enter", "LevelSelect.LostFocus", "Game.Enter"}));
}

TEST_F(GsmFixture, ChangesApplyAfterTheStateUpdatesWithTheDocumentedCallOrder) {
    Build();
    Frame();
    gsm->PushState("StageSelect");
    gsm->GetState("StageSelect").SubscribeUpdate([this] { log.push_back("StageSelect.Update"); });
    gsm->GetState("Menu").SubscribeUnfocusedUpdate([this] { log.push_back("Menu.UnfocusedUpdate"); });
    log.clear();
    Frame();
    // Neither update handler shows up: the push applied after the updates, when Menu was still on
    // top and StageSelect not yet open.
    EXPECT_EQ(log, (Lines{"Menu.LostFocus", "StageSelect.Enter"}));
    log.clear();
    // With true the new screen replaces the top one: StageSelect leaves, Menu gets the focus for a
    // moment, then Settings covers it.
    gsm->PushState("Settings", true);
    Frame();
    EXPECT_EQ(log, (Lines{"StageSelect.Update", "Menu.UnfocusedUpdate", "StageSelect.Exit",
                          "Menu.GainedFocus", "Menu.LostFocus", "Settings.Enter"}));
    EXPECT_EQ(Stack(), "Menu->Settings->");

    gsm->PushState("StageSelect");
    Frame();
    gsm->PushState("LevelSelect");
    Frame();
    log.clear();
    gsm->PopState(2);
    Frame();
    // The two pops run one after the other, so StageSelect gains the focus just before it exits
    // itself.
    EXPECT_EQ(log, (Lines{"Menu.UnfocusedUpdate", "LevelSelect.Exit", "StageSelect.GainedFocus",
                          "StageSelect.Exit", "Settings.GainedFocus"}));
    EXPECT_EQ(Stack(), "Menu->Settings->");
}

TEST_F(GsmFixture, ASecondRequestInOneFrameIsDroppedWithOneMessage) {
    Build();
    Frame();
    Log::Capture capture;
    gsm->PushState("Settings");
    gsm->PushState("About");
    Frame();
    // The first request wins; About is dropped, not kept for a later frame.
    EXPECT_EQ(Stack(), "Menu->Settings->");
    EXPECT_EQ(capture.Count(LogLevel::Info, "Tried to push/pop multiple states in one frame."), 1);
    EXPECT_EQ(capture.Entries().size(), 1u);
    gsm->PopState();
    gsm->PushState("About");
    gsm->PopState(3);
    Frame();
    EXPECT_EQ(Stack(), "Menu->");
    // One message from before, plus one each for the push and the second pop; the first pop is the
    // request that counts.
    EXPECT_EQ(capture.Count(LogLevel::Info, "Tried to push/pop multiple states in one frame."), 3);
    gsm->PushState("About"); // the next frame takes requests again
    Frame();
    EXPECT_EQ(Stack(), "Menu->About->");
}

TEST_F(GsmFixture, ASlideHoldsTheStackFromItsStartUntilItsOwnChange) {
    Build();
    Frame();
    gsm->PushState("StageSelect");
    Frame();
    Log::Capture capture;
    // A request made before the slide starts still goes through.
    gsm->PushState("LevelSelect");
    gsm->HoldForSlide();
    gsm->PushState("Pause");
    Frame();
    gsm->PopState();
    gsm->PushState("Settings", true);
    // Several frames show that the hold does not run out by itself.
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(Stack(), "Menu->StageSelect->LevelSelect->");
    // The dropped requests are Pause, the pop and Settings.
    EXPECT_EQ(
        capture.Count(LogLevel::Info, "Tried to change the screen while it slides; the request is dropped."),
        3);
    EXPECT_EQ(gsm->StatesAbove("StageSelect"), 1);
    EXPECT_EQ(gsm->StatesAbove("LevelSelect"), 0);
    // Gives 0 just like the top screen does, so 0 alone does not prove that a screen is open.
    EXPECT_EQ(gsm->StatesAbove("Game"), 0) << "not on the stack";
    gsm->ReleaseSlide();
    // StatesAbove gives 1 (LevelSelect); adding 1 pops StageSelect too and leaves Menu. The hold
    // is released first, or this request would be dropped.
    gsm->PopState(gsm->StatesAbove("StageSelect") + 1);
    Frame();
    EXPECT_EQ(Stack(), "Menu->");
}

TEST_F(GsmFixture, PoppingMoreThanTheStackHoldsEmptiesItQuietly) {
    Build();
    Frame();
    gsm->PushState("Settings");
    Frame();
    // Asks for five pops with two screens open; the surplus is ignored.
    gsm->PopState(5);
    Frame();
    EXPECT_EQ(Stack(), "");
    EXPECT_EQ(gsm->CurrentState(), nullptr);
    Frame();
    gsm->PushState("Menu");
    Frame();
    EXPECT_EQ(Stack(), "Menu->");
}

TEST_F(GsmFixture, PausedWhilePauseIsAnywhereOnTheStack) {
    Build();
    Frame();
    EXPECT_FALSE(gsm->Holds("Pause"));
    gsm->PushState("Pause");
    Frame();
    EXPECT_TRUE(gsm->Holds("Pause"));
    // Covers Pause, so the next check shows that Holds looks below the top screen.
    gsm->PushState("Settings");
    Frame();
    EXPECT_TRUE(gsm->Holds("Pause"));
    gsm->PopState(2);
    Frame();
    EXPECT_FALSE(gsm->Holds("Pause"));
}

TEST_F(GsmFixture, RunsRightAfterTheTouchInputAndBeforeEveryOtherBehaviour) {
    Lines order;
    scene.CreateObject("other")->AddComponent<Orderer>(order, "other", 0);
    Build();
    // Created last but updated first: lower orders run earlier, here -20, -10, 0, whatever the
    // order of creation.
    scene.CreateObject("touch")->AddComponent<Orderer>(order, "touch", -20);
    gsm->GetState("Menu").SubscribeUpdate([&] { order.push_back("gsm"); });
    Frame();
    Frame();
    EXPECT_EQ(gsm->UpdateOrder(), -10);
    // "gsm" is there from the first frame, so Menu is opened early enough to be updated in that
    // same frame.
    EXPECT_EQ(order, (Lines{"touch", "gsm", "other", "touch", "gsm", "other"}));
}

TEST_F(GsmFixture, EveryFullScreenKeyTogglesAndTheEnterOfTheChordPressesNothing) {
    struct Case {
        std::vector<KeyCode> keys;
        bool alt;
        bool toggles;
        // Whether Return still reads as pressed after the frame. Alt+Return toggles and hides the
        // press; Return alone is left for the screens.
        bool returnSeen;
    };
    const Case cases[] = {
        {{KeyCode::F}, false, true, false},      {{KeyCode::F11}, false, true, false},
        {{KeyCode::Return}, true, true, false},  {{KeyCode::KeypadEnter}, true, true, false},
        {{KeyCode::Return}, false, false, true}, {{KeyCode::Space}, true, false, false},
    };
    Build();
    for (const Case& c : cases) {
        // Back to windowed, so a toggle always ends in full screen and the result can be compared
        // with c.toggles directly.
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
    // Each Frame takes one queued input: press, nothing, press. Full screen goes on, stays on,
    // then goes off.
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
    // The window was left windowed above, so a toggle on mobile would show here as true.
    EXPECT_FALSE(Display::Get().FullScreen());
}
