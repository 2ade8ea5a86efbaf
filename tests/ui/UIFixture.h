// A headless scene with a 9:16 camera, the board view (for the palette) and the interface's event system.
#pragma once
#include "engine/Input.h"
#include "render/RenderFixture.h"
#include "ui/UIBuild.h"
#include "ui/UIEventSystem.h"

// Builds a scene ready for interface tests and turns taps, clicks and keys into queued input
// frames. Each gesture goes through Input, which queues one frame and runs it, so its effects can
// be checked on return. ScreenOf gives the screen position that gestures expect from a world
// position.
struct UIFixture : RenderFixture {
    UIFixture() {
        view = MakeGameView();
        events = scene.CreateObject("Events")->AddComponent<UIEventSystem>();
        canvas = UIBuild::Canvas(scene, "Canvas", UICanvas::Mode::World);
        Frames(1);
    }

    Vector2 ScreenOf(Vector3 world) const {
        const Vector3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // One frame of input.
    void Input(InputFrame f) {
        backend.QueueFrame(f);
        Frames(1);
    }
    static InputFrame Finger(Vector2 at, TouchPhase phase, int id = 0) {
        InputFrame f;
        Touch t;
        t.fingerId = id;
        t.position = at;
        t.phase = phase;
        f.touches.push_back(t);
        return f;
    }
    static InputFrame Mouse(Vector2 at, bool down) {
        InputFrame f;
        f.mousePosition = at;
        f.mouseDown[0] = down;
        return f;
    }
    void Tap(Vector2 at) {
        Input(Finger(at, TouchPhase::Began));
        Input(Finger(at, TouchPhase::Ended));
        // An empty frame follows the release, so the next gesture starts with no finger down.
        Input({});
    }
    void Click(Vector2 at) {
        // A press and a release need separate frames, as the button's state is given per frame.
        Input(Mouse(at, true));
        Input(Mouse(at, false));
    }
    void Key(KeyCode k) {
        InputFrame f;
        f.keysDown.push_back(k);
        Input(f);
        Input({});
    }

    GameView* view = nullptr;
    UIEventSystem* events = nullptr;
    UICanvas* canvas = nullptr;
};
