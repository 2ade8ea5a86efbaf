// The frame loop.
#include "engine/Application.h"

#include "engine/Audio.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/Wake.h"
#include "engine/Watched.h"

#include <algorithm>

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
    const float delta = backend_.FrameDelta();
    Time::BeginFrame(delta, backend_.TakeRestTime());
    const uint64_t picturesBefore = PictureChanges::count;

    scene_.RunUpdate();
    scene_.GetRoutines().ResumeFrame();
    Tweens::Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
    scene_.RunLateUpdate();
    scene_.FlushDestroyed();
    Draw();
    backend_.EndFrame(scene_);
    scene_.GetRoutines().ResumeEndOfFrame();
    scene_.FlushDestroyed();
    restSeconds_ = SecondsUntilNeeded(picturesBefore);
    backend_.RestFor(restSeconds_);
    return !quit_;
}

double Application::SecondsUntilNeeded(uint64_t picturesBefore) const {
    // Taken every frame, so that requests never pile up across frames.
    const double asked = Wake::TakeSoonest();
    // Something moved, or may be about to: a picture that changed usually changes again in the next frame,
    // and a held finger or button is a gesture under way.
    if (PictureChanges::count != picturesBefore || Tweens::AnyPlaying()) return 0;
    if (Input::TouchCount() > 0 || Input::GetMouseButton(0)) return 0;
    return std::min({asked, scene_.GetRoutines().SecondsUntilDue(), Audio::Get().SecondsUntilDue()});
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
