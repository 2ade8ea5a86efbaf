// The frame loop.
#include "engine/Application.h"

#include "engine/Time.h"
#include "engine/Tween.h"

bool Application::Step() {
    if (quit_) return false;
    InputFrame input;
    if (!backend_.PollInput(input)) {
        quit_ = true;
        return false;
    }
    bool paused = false;
    if (backend_.TakePauseChange(paused)) scene_.ApplicationPause(paused);
    Input::SetFrame(input);
    Time::BeginFrame(backend_.FrameDelta());

    scene_.RunUpdate();
    scene_.GetRoutines().ResumeFrame();
    Tweens::Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
    scene_.RunLateUpdate();
    scene_.FlushDestroyed();
    Draw();
    backend_.EndFrame(scene_);
    scene_.GetRoutines().ResumeEndOfFrame();
    scene_.FlushDestroyed();
    return !quit_;
}

void Application::Draw() {
    int width = 0, height = 0;
    if (!backend_.DrawingSize(width, height)) return;
    const bool changed = drawList_.Build(scene_, width, height);
    const bool redraw = backend_.TakeRedrawRequest();
    if (!changed && !redraw) return;
    backend_.Present(drawList_.List());
    ++framesPresented_;
}

int Application::Run(int64_t maxFrames) {
    for (int64_t i = 0; maxFrames < 0 || i < maxFrames; ++i)
        if (!Step()) break;
    Shutdown();
    return 0;
}

void Application::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    scene_.ApplicationQuit();
}
