// The SDL backend on the dummy video driver: events pushed into SDL come out as the frame's input, and
// window events that may lose the picture ask for it again.
#include "platform/sdl/SdlBackend.h"
#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Mesh.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/Wake.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <thread>

namespace {
// Asks for another frame in each update, so that Step does not sleep while the scene is at rest.
struct Awake : Behaviour {
    void Update() override { Wake::NextFrame(); }
};

// The coroutine holds a reference across its wait, so the counter must still exist when the
// routine resumes.
Routine CountAfter(double seconds, int& resumed) {
    co_await Wait::Seconds(seconds);
    ++resumed;
}

struct SdlBackendTest : ::testing::Test {
    // Runs once before the first test, and so before any backend starts SDL. The last argument
    // makes it replace a driver already set in the environment.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
    // Held by pointer so that a test can destroy the backend midway and look at what remains.
    std::unique_ptr<SdlBackend> backend;
    void SetUp() override {
        // A window that fits the dummy driver's 1024x768 display, so it opens at this size.
        backend = std::make_unique<SdlBackend>(540, 700);
        // Skipping in SetUp also skips the test body, so no test uses a backend that did not open.
        if (!backend->Ok()) GTEST_SKIP() << "no video driver";
    }

    // Runs one frame's polling and expects the loop to go on. Tests of quitting call PollInput
    // themselves, because there it must return false.
    InputFrame Poll() {
        InputFrame in;
        EXPECT_TRUE(backend->PollInput(in));
        return in;
    }
    // The position is a fraction of the window from its top left, as SDL reports touches.
    // SDL_PushEvent copies the event into its queue, so a local one is enough here and in the
    // helpers below.
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    // The position is in window points from the top left. SDL sets the device to SDL_TOUCH_MOUSEID
    // on mouse events it makes from touches; the default 0 stands for an ordinary mouse.
    static void Button(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    // The key symbol is looked up from the scancode, so the two fields agree as in a real press.
    // Modifiers come with the event and need no press of their own.
    static void Key(SDL_Scancode code, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    static void Window(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = Uint8(id);
        SDL_PushEvent(&e);
    }
};
} // namespace

TEST_F(SdlBackendTest, InstallsItselfAsTheDisplay) {
    EXPECT_EQ(&Display::Get(), backend.get());
    EXPECT_EQ(Display::Width(), 540);
    EXPECT_EQ(Display::Height(), 700);
    EXPECT_FALSE(backend->Resolutions().empty());
    // Destroying the backend must hand the display back, otherwise Display::Get would refer to an
    // object that is gone.
    backend.reset();
    EXPECT_EQ(&Display::Get(), &Display::Headless());
}

TEST_F(SdlBackendTest, FingersBecomeTouchesFromTheBottomLeft) {
    // A quarter of 540 is 135. A quarter of 700 is 175 from the top, which is 525 from the bottom.
    Finger(SDL_FINGERDOWN, 777, 0.25f, 0.25f);
    Button(SDL_MOUSEBUTTONDOWN, 135, 240, SDL_TOUCH_MOUSEID); // the same finger as a mouse: ignored
    InputFrame in = Poll();
    ASSERT_EQ(in.touches.size(), 1u);
    EXPECT_EQ(in.touches[0].fingerId, 0);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(in.touches[0].position, Vector2(135, 525));
    EXPECT_FALSE(in.mouseDown[0]);

    // A fraction of 1 is the bottom edge, so y becomes 0.
    Finger(SDL_FINGERMOTION, 777, 0.5f, 1.0f);
    in = Poll();
    ASSERT_EQ(in.touches.size(), 1u);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(in.touches[0].position, Vector2(270, 0));

    Finger(SDL_FINGERUP, 777, 0.5f, 1.0f);
    in = Poll();
    ASSERT_EQ(in.touches.size(), 1u);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Ended);
    // An ended finger is listed for one frame and then gone.
    EXPECT_TRUE(Poll().touches.empty());
}

TEST_F(SdlBackendTest, MouseClickWithinOneFrameIsHeldForOneFrame) {
    // Both events are waiting in the same poll. The release is held back to the next one, or a
    // game that looks at the button once per frame would miss the click. The y is 700 - 60 = 640.
    Button(SDL_MOUSEBUTTONDOWN, 10, 60);
    Button(SDL_MOUSEBUTTONUP, 10, 60);
    InputFrame in = Poll();
    EXPECT_TRUE(in.mouseDown[0]);
    EXPECT_EQ(in.mousePosition, Vector2(10, 640));
    EXPECT_FALSE(Poll().mouseDown[0]);

    // With no further events the button stays down from poll to poll until its release arrives.
    Button(SDL_MOUSEBUTTONDOWN, 20, 0);
    EXPECT_TRUE(Poll().mouseDown[0]);
    EXPECT_TRUE(Poll().mouseDown[0]);
    Button(SDL_MOUSEBUTTONUP, 20, 0);
    EXPECT_FALSE(Poll().mouseDown[0]);
}

// Pressed and dragged on within one frame: the press is where the button went down, and the next frame
// has the mouse where it went on to, so the drag starts on the cell that was pressed.
TEST_F(SdlBackendTest, AMousePressMovedOnWithinOneFrameIsReportedWhereItHappened) {
    Button(SDL_MOUSEBUTTONDOWN, 10, 60);
    // The zeroed device field marks an ordinary mouse, so the motion is not taken for one made
    // from a touch.
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 100;
    move.motion.y = 60;
    SDL_PushEvent(&move);
    InputFrame in = Poll();
    EXPECT_TRUE(in.mouseDown[0]);
    EXPECT_EQ(in.mousePosition, Vector2(10, 640));
    in = Poll();
    EXPECT_TRUE(in.mouseDown[0]);
    EXPECT_EQ(in.mousePosition, Vector2(100, 640));
    Button(SDL_MOUSEBUTTONUP, 100, 60);
    EXPECT_FALSE(Poll().mouseDown[0]);
}

TEST_F(SdlBackendTest, KeysMapToTheGameKeys) {
    // Eight presses give seven keys in the order pressed: Shift alone adds none, and Tab with
    // Shift held becomes BackTab.
    Key(SDL_SCANCODE_AC_BACK);
    Key(SDL_SCANCODE_APPLICATION);
    Key(SDL_SCANCODE_KP_ENTER);
    Key(SDL_SCANCODE_LEFT);
    Key(SDL_SCANCODE_TAB);
    Key(SDL_SCANCODE_TAB, KMOD_LSHIFT);
    Key(SDL_SCANCODE_LSHIFT); // half of a chord: no key of its own
    Key(SDL_SCANCODE_Q);      // no meaning in the game, but pressed (it dismisses the quit question)
    InputFrame in = Poll();
    EXPECT_EQ(in.keysDown,
              (std::vector<KeyCode>{KeyCode::Escape, KeyCode::Menu, KeyCode::KeypadEnter, KeyCode::LeftArrow,
                                    KeyCode::Tab, KeyCode::BackTab, KeyCode::Other}));
    EXPECT_TRUE(Poll().keysDown.empty());

    // Alt+Enter reaches the game as the full-screen chord instead of a press of Return.
    Key(SDL_SCANCODE_RETURN, KMOD_LALT);
    in = Poll();
    EXPECT_TRUE(in.altHeld);
    // Input is shared by the whole program, so the frame set here is cleared again at the end;
    // otherwise the held Alt would reach later tests.
    Input::SetFrame(in);
    EXPECT_TRUE(Input::FullScreenKeyDown());
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
    Input::Reset();
}

TEST_F(SdlBackendTest, MinimisingPausesAndQuitEndsTheLoop) {
    bool paused = false;
    Window(SDL_WINDOWEVENT_MINIMIZED);
    // Repeated while already minimised: the state does not change, so no second pause may be
    // reported.
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Poll();
    ASSERT_TRUE(backend->TakePauseChange(paused));
    EXPECT_TRUE(paused);
    EXPECT_FALSE(backend->TakePauseChange(paused)); // one change, not two
    Window(SDL_WINDOWEVENT_RESTORED);
    Poll();
    ASSERT_TRUE(backend->TakePauseChange(paused));
    EXPECT_FALSE(paused);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // Polled directly, since the helper would count the false returned on quitting as a failure.
    InputFrame in;
    EXPECT_FALSE(backend->PollInput(in));
}

TEST_F(SdlBackendTest, FrameDeltaIsClamped) {
    // Waits longer than the longest step the backend reports, so the first delta must be exactly
    // the limit.
    SDL_Delay(150);
    EXPECT_FLOAT_EQ(backend->FrameDelta(), SdlBackend::kMaxFrameDelta);
    // Measured from the previous call, not from the start: the time cut off by the limit is
    // dropped and does not come back in the next frame.
    float d = backend->FrameDelta();
    EXPECT_GE(d, 0.0f);
    EXPECT_LT(d, 0.05f);
}

TEST_F(SdlBackendTest, QuitFromTheGameEndsPolling) {
    // Goes through the display interface, as the game does, without pushing a quit event into SDL.
    // The next poll must still end the loop.
    Display::Get().Quit();
    InputFrame in;
    EXPECT_FALSE(backend->PollInput(in));
}

TEST_F(SdlBackendTest, AFrameAtRestIsPresentedOnlyAfterTheWindowAsksForIt) {
    Scene scene;
    scene.CreateObject("Camera")->AddComponent<Camera>()->GetTransform().localPosition = {0, 0, -10};
    auto* quad = scene.CreateObject("quad")->AddComponent<MeshRenderer>();
    quad->EditMesh().vertices = {{-1, -1}, {1, -1}, {1, 1}};
    quad->EditMesh().triangles = {0, 1, 2};
    // Asked for every frame, so these frames run without input; the picture stays at rest all the same.
    scene.CreateObject("awake")->AddComponent<Awake>();
    Application app(scene, *backend);
    app.Step();
    // The first frame has to be shown; the three after it change nothing and are not.
    EXPECT_EQ(app.FramesPresented(), 1);
    for (int i = 0; i < 3; ++i) app.Step();
    EXPECT_EQ(app.FramesPresented(), 1);

    // Moving the window or the pointer crossing it needs no new picture; uncovering it does.
    Window(SDL_WINDOWEVENT_MOVED);
    Window(SDL_WINDOWEVENT_ENTER);
    app.Step();
    EXPECT_EQ(app.FramesPresented(), 1);
    // Two steps follow each event: the first presents again and the second must not, so one
    // request gives one picture. Three events bring the count from 1 to 4.
    for (SDL_WindowEventID id :
         {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_SHOWN}) {
        Window(id);
        app.Step();
        app.Step();
    }
    EXPECT_EQ(app.FramesPresented(), 4);
    // A change in the scene itself brings a new picture without any window event.
    quad->GetTransform().localPosition.Change([&](auto& v) { v.x = 1; });
    app.Step();
    EXPECT_EQ(app.FramesPresented(), 5);
}

TEST_F(SdlBackendTest, AtRestTheLoopSleepsUntilTheNextThingDueOrInput) {
    Scene scene;
    scene.CreateObject("Camera")->AddComponent<Camera>()->GetTransform().localPosition = {0, 0, -10};
    Application app(scene, *backend);
    // An audio of its own: one left by an earlier test could still be fading, which needs frames.
    HeadlessAudio audio;
    Audio::Install(&audio);
    // Its destructor also runs when an ASSERT leaves the test early. Being declared after the
    // audio it is destroyed first, so the installed pointer never outlives its object.
    struct Uninstall {
        ~Uninstall() { Audio::Install(nullptr); }
    } uninstall;
    int resumed = 0;
    scene.GetRoutines().Start(CountAfter(0.25, resumed));
    // Starts the wait and leaves nothing else due, so the remaining rest is 0.25 seconds less the
    // little time already spent.
    app.Step();
    ASSERT_GT(app.RestSeconds(), 0.2);
    const float interval = backend->FrameInterval();
    const float startedAt = Time::RealtimeSinceStartup();
    uint64_t t0 = SDL_GetTicks64();
    // Sleeps through the rest and then runs the frame in which the routine resumes. The limit of
    // 200 ms is below the 250 waited for because part of the wait had passed before the clock was
    // read.
    app.Step();
    EXPECT_EQ(resumed, 1);
    EXPECT_GE(SDL_GetTicks64() - t0, 200u);
    EXPECT_NEAR(Time::UnscaledDeltaTime(), interval, 2e-3) << "the frame after a rest steps as usual";
    EXPECT_GE(Time::RealtimeSinceStartup() - startedAt, 0.2f) << "the clocks count the rest";

    // Nothing is due now: the loop sleeps until input, and the key lands in the frame it wakes.
    ASSERT_TRUE(std::isinf(app.RestSeconds()));
    // Pushes the key from a second thread while this one sleeps inside Step; with nothing due, no
    // other event here would end that sleep. The later check asks for 250 ms of the 300 to allow
    // for the thread starting before the clock is read.
    std::thread presser([] {
        SDL_Delay(300);
        Key(SDL_SCANCODE_SPACE);
    });
    t0 = SDL_GetTicks64();
    app.Step();
    const uint64_t slept = SDL_GetTicks64() - t0;
    // A std::thread destroyed without being joined ends the program, so this comes before the
    // checks.
    presser.join();
    EXPECT_GE(slept, 250u);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_NEAR(Time::UnscaledDeltaTime(), interval, 2e-3);
}

TEST_F(SdlBackendTest, ARememberedPlaceIsKeptOnTheDisplayOrForgotten) {
    SDL_Rect d;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &d), 0);
    // The places are given relative to the display's bounds, so they hold wherever its origin is.
    // A window of width 200 placed 150 from the right edge moves 50 to the left, until the edges
    // meet. One that touches no display loses its x and y but keeps its size.
    const struct {
        const char* name;
        int x, y, w, h;
        std::optional<int> wantX, wantY;
    } cases[] = {
        {"inside stays", d.x + 10, d.y + 20, 100, 80, d.x + 10, d.y + 20},
        {"over the right edge moves in", d.x + d.w - 150, d.y, 200, 80, d.x + d.w - 200, d.y},
        {"over the bottom edge moves up", d.x, d.y + d.h - 50, 100, 200, d.x, d.y + d.h - 200},
        {"off every display is forgotten", d.x + d.w + 500, d.y, 100, 80, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const WindowPlacement got = SdlBackend::OnDisplay(WindowPlacement{c.w, c.h, c.x, c.y, false});
        EXPECT_EQ(got.x, c.wantX) << c.name;
        EXPECT_EQ(got.y, c.wantY) << c.name;
        EXPECT_EQ(got.width, c.w) << c.name;
        EXPECT_EQ(got.height, c.h) << c.name;
    }
}

// A size remembered from a larger display, or asked for, opens within the display with its frame.
TEST_F(SdlBackendTest, AWindowLargerThanTheDisplayIsFittedToIt) {
    SDL_Rect d;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &d), 0);
    // Tried with and without a remembered place. The place starts 3456 left of the display, but a
    // window 8192 wide still reaches into it, so it is not forgotten as one off every display
    // would be.
    for (const bool placed : {true, false}) {
        WindowPlacement p;
        p.width = p.height = 8192;
        if (placed) {
            p.x = d.x - 3456;
            p.y = d.y - 20;
        }
        Log::Capture log;
        const WindowPlacement got = SdlBackend::OnDisplay(p);
        SCOPED_TRACE(placed ? "at a place" : "centred");
        EXPECT_EQ(got.width, got.height);
        // The frame takes its side width on the left, the right and the bottom, and its own height
        // at the top; the window with all of these must fit.
        EXPECT_LE(got.width + 2 * kWindowFrameSide, d.w);
        EXPECT_LE(got.height + kWindowFrameTop + kWindowFrameSide, d.h);
        // Guards against shrinking far more than the fit needs.
        EXPECT_GT(got.height, d.h / 2);
        // Stops the test when a coordinate is missing, because both are dereferenced below. Even a
        // window given without a place must come back with one.
        ASSERT_TRUE(got.x && got.y);
        EXPECT_GE(*got.x, d.x + kWindowFrameSide);
        EXPECT_LE(*got.x + got.width + kWindowFrameSide, d.x + d.w);
        EXPECT_GE(*got.y, d.y + kWindowFrameSide);
        EXPECT_LE(*got.y + got.height + kWindowFrameSide, d.y + d.h);
        EXPECT_EQ(log.Count(LogLevel::Warning, "does not fit the display"), 1);
    }
}

TEST(WindowPlacement, FitToAreaShrinksWhatDoesNotFitKeepingItsShape) {
    const DisplayArea screen{0, 0, 1280, 1024}, second{1280, 0, 1920, 1080};
    // On the first screen the frame leaves at most 1264 x 968. A square of 8192 becomes 968 and is
    // centred: (1280 - 968) / 2 = 156. The wide one scales by 1264 / 8192, so 1024 becomes 158.
    // The narrow one would shrink to about 4 wide but stays at 64. On the second, 4000 x 3000
    // becomes 1365 x 1024, at x 1280 + 555 / 2 = 1557, rounded down.
    const struct {
        const char* name;
        DisplayArea area;
        WindowPlacement given, want;
    } cases[] = {
        {"fits and stays", screen, {540, 960, 100, 20, false}, {540, 960, 100, 20, false}},
        {"a square far off", screen, {8192, 8192, -3456, -3584, false}, {968, 968, 156, 28, false}},
        {"without a place", screen, {16384, 16384, {}, {}, false}, {968, 968, 156, 28, false}},
        {"full screen, to come back to", screen, {8192, 8192, {}, {}, true}, {968, 968, 156, 28, true}},
        {"wide", screen, {8192, 1024, 0, 0, false}, {1264, 158, 8, 433, false}},
        {"narrow keeps the smallest width", screen, {64, 16384, 0, 0, false}, {64, 968, 608, 28, false}},
        {"on a second display", second, {4000, 3000, 1300, 10, false}, {1365, 1024, 1557, 28, false}},
    };
    for (const auto& c : cases) {
        const WindowPlacement got = FitToArea(c.given, c.area);
        EXPECT_EQ(got.width, c.want.width) << c.name;
        EXPECT_EQ(got.height, c.want.height) << c.name;
        EXPECT_EQ(got.x, c.want.x) << c.name;
        EXPECT_EQ(got.y, c.want.y) << c.name;
        // The flag must pass through unchanged: the size fitted is the one the window returns to
        // after full screen.
        EXPECT_EQ(got.fullScreen, c.want.fullScreen) << c.name;
    }
}
