// The frame loop: one frame in the fixed order every backend follows.
#pragma once
#include "engine/DrawList.h"
#include "engine/Input.h"
#include "engine/Scene.h"

#include <cstdint>

class IBackend {
public:
    virtual ~IBackend() = default;
    // Turns the platform's events into this frame's input; false when the platform asks to quit. A
    // backend with a screen first waits here until the next frame is due or input arrives.
    virtual bool PollInput(InputFrame& input) = 0;
    // Seconds since the previous frame (a fixed step when headless).
    virtual float FrameDelta() = 0;
    // Real seconds the loop slept before this frame beyond the frame's own delta (see RestFor); the clocks
    // advance by it, while animations step by the delta alone.
    virtual float TakeRestTime() { return 0; }
    // After each frame: real seconds from that frame's start until the next frame is needed when no input
    // comes; 0 for the usual rate, infinity when nothing is due. A backend that can sleep waits that long.
    virtual void RestFor(double /*seconds*/) {}
    // Sent to the background (true) or back to the foreground (false) since the last poll.
    virtual bool TakePauseChange(bool& /*paused*/) { return false; }

    // A backend with a screen gives its size in pixels; then the loop builds the frame's draw list.
    virtual bool DrawingSize(int& /*width*/, int& /*height*/) const { return false; }
    // True once after the screen lost or may have lost the picture shown (exposed, resized, refocused).
    virtual bool TakeRedrawRequest() { return false; }
    // Submits the list and shows it. Called only when the picture differs from the one shown, or after
    // a redraw request.
    virtual void Present(const DrawList& /*list*/) {}
    // The end of every frame's drawing, whether or not anything was presented.
    virtual void EndFrame(Scene& /*scene*/) {}
};

class Application {
public:
    Application(Scene& scene, IBackend& backend) : scene_(scene), backend_(backend) {}

    // Runs one frame: input, updates, routines and tweens, late updates, drawing (presented only when
    // something visible changed), end-of-frame routines. Returns false once the game is quitting.
    bool Step();
    // Runs frames until quit, or until maxFrames frames when it is not negative; then quits the scene.
    int Run(int64_t maxFrames = -1);
    void RequestQuit() { quit_ = true; }
    bool Quitting() const { return quit_; }
    // Sends the application-quit hooks once.
    void Shutdown();

    // What the last frame left due, as handed to IBackend::RestFor.
    double RestSeconds() const { return restSeconds_; }

    // Frames whose draw list went to the backend, and the builder of those lists.
    int64_t FramesPresented() const { return framesPresented_; }
    const DrawListBuilder& GetDrawList() const { return drawList_; }

private:
    void Draw();
    // Real seconds until the next frame is needed, from what the frame just run left moving or waiting.
    double SecondsUntilNeeded(uint64_t picturesBefore) const;

    Scene& scene_;
    IBackend& backend_;
    DrawListBuilder drawList_;
    int64_t framesPresented_ = 0;
    bool quit_ = false;
    bool shutDown_ = false;
    double restSeconds_ = 0;
};
