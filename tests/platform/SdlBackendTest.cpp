// The SDL backend on the dummy video driver: events pushed into SDL come out as the frame's input, and
// window events that may lose the picture ask for it again.
#include "platform/sdl/SdlBackend.h"
#include "engine/Camera.h"
#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Mesh.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
// Each test gets a fresh backend with a 540 x 960 window. Tests push raw SDL events into the queue
// and then poll once for each frame they want to see.
struct SdlBackendTest : ::testing::Test {
    // SDL reads this variable when its video part starts, so it is set before the first backend is
    // made. The last argument replaces a value already in the environment.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }
    std::unique_ptr<SdlBackend> backend;
    void SetUp() override {
        backend = std::make_unique<SdlBackend>(540, 960);
        // Skipping in SetUp also skips the test body, so no test has to check for a missing
        // driver.
        if (!backend->ok()) GTEST_SKIP() << "no video driver";
    }

    // Takes everything queued so far as one frame and expects the loop to go on. Tests that expect
    // the end of the loop call PollInput themselves.
    InputFrame Poll() {
        InputFrame in;
        EXPECT_TRUE(backend->PollInput(in));
        return in;
    }
    // Finger positions are fractions of the window, measured from the top left. SDL copies a
    // pushed event into its queue, so the local one may go out of scope.
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    // Unlike fingers, mouse positions are in window units. The which field names the mouse, and
    // SDL_TOUCH_MOUSEID there marks an event that SDL made from a touch.
    static void Button(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    // Only presses are pushed, never releases, so a key must not depend on a release to stop being
    // reported as pressed.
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
    EXPECT_EQ(Display::width(), 540);
    EXPECT_EQ(Display::height(), 960);
    EXPECT_FALSE(backend->resolutions().empty());
    backend.reset();
    // Destroying the backend must put the headless display back, or the global display would refer
    // to a dead object.
    EXPECT_EQ(&Display::Get(), &Display::Headless());
}

TEST_F(SdlBackendTest, FingersBecomeTouchesFromTheBottomLeft) {
    Finger(SDL_FINGERDOWN, 777, 0.25f, 0.25f);
    Button(SDL_MOUSEBUTTONDOWN, 135, 240, SDL_TOUCH_MOUSEID); // the same finger as a mouse: ignored
    InputFrame in = Poll();
    ASSERT_EQ(in.touches.size(), 1u);
    EXPECT_EQ(in.touches[0].fingerId, 0);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Began);
    // A quarter across is 540 * 0.25 = 135. A quarter down is 240 from the top, which is 960 - 240
    // = 720 from the bottom.
    EXPECT_EQ(in.touches[0].position, Vector2(135, 720));
    EXPECT_FALSE(in.mouseDown[0]);

    Finger(SDL_FINGERMOTION, 777, 0.5f, 1.0f);
    in = Poll();
    ASSERT_EQ(in.touches.size(), 1u);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(in.touches[0].position, Vector2(270, 0));

    Finger(SDL_FINGERUP, 777, 0.5f, 1.0f);
    in = Poll();
    ASSERT_EQ(in.touches.size(), 1u);
    EXPECT_EQ(in.touches[0].phase, TouchPhase::Ended);
    // A lifted finger is listed as ended for one frame and is gone in the next.
    EXPECT_TRUE(Poll().touches.empty());
}

TEST_F(SdlBackendTest, MouseClickWithinOneFrameIsHeldForOneFrame) {
    Button(SDL_MOUSEBUTTONDOWN, 10, 60);
    Button(SDL_MOUSEBUTTONUP, 10, 60);
    // Both events are in the queue by now. The press must be reported first and the release held
    // back to the next poll, or a fast click would be lost.
    InputFrame in = Poll();
    EXPECT_TRUE(in.mouseDown[0]);
    EXPECT_EQ(in.mousePosition, Vector2(10, 900));
    EXPECT_FALSE(Poll().mouseDown[0]);

    Button(SDL_MOUSEBUTTONDOWN, 20, 0);
    // A held button stays down over polls that bring no new events, until the release arrives.
    EXPECT_TRUE(Poll().mouseDown[0]);
    EXPECT_TRUE(Poll().mouseDown[0]);
    Button(SDL_MOUSEBUTTONUP, 20, 0);
    EXPECT_FALSE(Poll().mouseDown[0]);
}

// Pressed and dragged on within one frame: the press is where the button went down, and the next frame
// has the mouse where it went on to, so the drag starts on the cell that was pressed.
TEST_F(SdlBackendTest, AMousePressMovedOnWithinOneFrameIsReportedWhereItHappened) {
    Button(SDL_MOUSEBUTTONDOWN, 10, 60);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 100;
    move.motion.y = 60;
    SDL_PushEvent(&move);
    InputFrame in = Poll();
    EXPECT_TRUE(in.mouseDown[0]);
    EXPECT_EQ(in.mousePosition, Vector2(10, 900));
    in = Poll();
    EXPECT_TRUE(in.mouseDown[0]);
    EXPECT_EQ(in.mousePosition, Vector2(100, 900));
    Button(SDL_MOUSEBUTTONUP, 100, 60);
    EXPECT_FALSE(Poll().mouseDown[0]);
}

TEST_F(SdlBackendTest, KeysMapToTheGameKeys) {
    Key(SDL_SCANCODE_AC_BACK);
    Key(SDL_SCANCODE_APPLICATION);
    Key(SDL_SCANCODE_KP_ENTER);
    Key(SDL_SCANCODE_LEFT);
    Key(SDL_SCANCODE_Q); // not a game key
    InputFrame in = Poll();
    // The keys come out in the order they were pressed. Back on the device counts as Escape, and Q
    // leaves no entry.
    EXPECT_EQ(in.keysDown, (std::vector<KeyCode>{KeyCode::Escape, KeyCode::Menu, KeyCode::KeypadEnter,
                                                 KeyCode::LeftArrow}));
    // A press is reported in one frame only, even though no release was pushed.
    EXPECT_TRUE(Poll().keysDown.empty());

    // Alt+Enter reaches the game as the full-screen chord instead of a press of Return.
    Key(SDL_SCANCODE_RETURN, KMOD_LALT);
    in = Poll();
    EXPECT_TRUE(in.altHeld);
    // Input holds the frame in static state, so the Reset below keeps Alt and Return from reaching
    // later tests.
    Input::SetFrame(in);
    EXPECT_TRUE(Input::FullScreenKeyDown());
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
    Input::Reset();
}

TEST_F(SdlBackendTest, MinimisingPausesAndQuitEndsTheLoop) {
    bool paused = false;
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Poll();
    // Taking the change also clears it. The repeated minimise event does not count again because
    // the backend was already paused.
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
    InputFrame in;
    // PollInput is called directly because false is the expected answer here.
    EXPECT_FALSE(backend->PollInput(in));
}

TEST_F(SdlBackendTest, FrameDeltaIsClamped) {
    // The wait is longer than the largest step allowed, so the first delta is exactly the limit.
    // The second measures from the first call, not from the start, and so is close to zero.
    SDL_Delay(150);
    EXPECT_FLOAT_EQ(backend->FrameDelta(), SdlBackend::MAX_FRAME_DELTA);
    float d = backend->FrameDelta();
    EXPECT_GE(d, 0.0f);
    EXPECT_LT(d, 0.05f);
}

TEST_F(SdlBackendTest, QuitFromTheGameEndsPolling) {
    // The call goes through the global display, which is this backend, and no SDL event is pushed
    // by the test itself.
    Display::Get().Quit();
    InputFrame in;
    EXPECT_FALSE(backend->PollInput(in));
}

TEST_F(SdlBackendTest, AFrameAtRestIsPresentedOnlyAfterTheWindowAsksForIt) {
    Scene scene;
    scene.CreateObject("Camera")->AddComponent<Camera>()->transform().localPosition = {0, 0, -10};
    auto* quad = scene.CreateObject("quad")->AddComponent<MeshRenderer>();
    quad->EditMesh().vertices = {{-1, -1}, {1, -1}, {1, 1}};
    quad->EditMesh().triangles = {0, 1, 2};
    Application app(scene, *backend);
    app.Step();
    EXPECT_EQ(app.framesPresented(), 1);
    // Nothing in the scene changes in these steps, so the first picture stays and the count must
    // not rise.
    for (int i = 0; i < 3; ++i) app.Step();
    EXPECT_EQ(app.framesPresented(), 1);

    // Moving the window or the pointer crossing it needs no new picture; uncovering it does.
    Window(SDL_WINDOWEVENT_MOVED);
    Window(SDL_WINDOWEVENT_ENTER);
    app.Step();
    EXPECT_EQ(app.framesPresented(), 1);
    // Each event is followed by two steps but earns one picture: the request is used up by the
    // first step. Three events take the count from 1 to 4.
    for (SDL_WindowEventID id :
         {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_SHOWN}) {
        Window(id);
        app.Step();
        app.Step();
    }
    EXPECT_EQ(app.framesPresented(), 4);
    // A change in the scene is enough on its own to present again, with no window event.
    quad->transform().localPosition.Change([&](auto& v) { v.x = 1; });
    app.Step();
    EXPECT_EQ(app.framesPresented(), 5);
}

TEST_F(SdlBackendTest, ARememberedPlaceIsKeptOnTheDisplayOrForgotten) {
    SDL_Rect d;
    // The display need not start at (0, 0), so the cases below are all given relative to its
    // bounds.
    ASSERT_EQ(SDL_GetDisplayBounds(0, &d), 0);
    // Each row holds a remembered place and the position wanted back. A window 200 wide that
    // starts 150 before the right edge would hang over by 50, so it moves to 200 before the edge.
    // One taller than the display cannot fit and keeps its y. One that touches no display loses
    // both coordinates, not just the one that is out of range.
    const struct {
        const char* name;
        int x, y, w, h;
        std::optional<int> wantX, wantY;
    } cases[] = {
        {"inside stays", d.x + 10, d.y + 20, 100, 80, d.x + 10, d.y + 20},
        {"over the right edge moves in", d.x + d.w - 150, d.y, 200, 80, d.x + d.w - 200, d.y},
        {"over the bottom edge moves up", d.x, d.y + d.h - 50, 100, 200, d.x, d.y + d.h - 200},
        {"taller than the display keeps its top", d.x, d.y + 5, 100, d.h + 100, d.x, d.y + 5},
        {"off every display is forgotten", d.x + d.w + 500, d.y, 100, 80, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        WindowPlacement p;
        p.x = c.x;
        p.y = c.y;
        p.width = c.w;
        p.height = c.h;
        const WindowPlacement got = SdlBackend::OnDisplay(p);
        EXPECT_EQ(got.x, c.wantX) << c.name;
        EXPECT_EQ(got.y, c.wantY) << c.name;
    }
}
