// The frame loop.
#include "engine/Application.h"

#include "engine/Time.h"
#include "engine/Tween.h"

// Drives the game one frame at a time and stops when the backend or RequestQuit asks for it. Input
// and time are set before the updates that read them, and drawing follows the late updates. A quit
// requested in mid-frame still lets that frame finish. Run repeats this step and then shuts the
// scene down once.
bool Application::Step() {
    if (_Quit) return false;
    InputFrame input;
    if (!_Backend.PollInput(input)) {
        _Quit = true;
        return false;
    }
    bool paused = false;
    if (_Backend.TakePauseChange(paused)) _Scene.ApplicationPause(paused);
    Input::SetFrame(input);
    Time::BeginFrame(_Backend.FrameDelta());

    _Scene.RunUpdate();
    _Scene.routines().ResumeFrame();
    Tweens::Update(Time::deltaTime(), Time::unscaledDeltaTime());
    _Scene.RunLateUpdate();
    _Scene.FlushDestroyed();
    Draw();
    _Backend.EndFrame(_Scene);
    _Scene.routines().ResumeEndOfFrame();
    _Scene.FlushDestroyed();
    return !_Quit;
}

void Application::Draw() {
    int width = 0, height = 0;
    if (!_Backend.DrawingSize(width, height)) return;
    // Both values are fetched before the test, so a redraw request is consumed even when the list
    // changed as well.
    const bool changed = _DrawList.Build(_Scene, width, height);
    const bool redraw = _Backend.TakeRedrawRequest();
    if (!changed && !redraw) return;
    _Backend.Present(_DrawList.list());
    ++_FramesPresented;
}

int Application::Run(int64_t maxFrames) {
    for (int64_t i = 0; maxFrames < 0 || i < maxFrames; ++i)
        if (!Step()) break;
    Shutdown();
    return 0;
}

void Application::Shutdown() {
    if (_ShutDown) return;
    _ShutDown = true;
    _Scene.ApplicationQuit();
}
