// The frame loop: one frame in the fixed order every backend follows.
#pragma once
#include "engine/Input.h"
#include "engine/Scene.h"

#include <cstdint>

class IBackend {
public:
    virtual ~IBackend() = default;
    // Turns the platform's events into this frame's input; false when the platform asks to quit.
    virtual bool PollInput(InputFrame& input) = 0;
    // Seconds since the previous frame (a fixed step when headless).
    virtual float FrameDelta() = 0;
    // Draws every visible mesh by depth, then interface text, and shows the frame.
    virtual void Draw(Scene& scene) = 0;
    // Sent to the background (true) or back to the foreground (false) since the last poll.
    virtual bool TakePauseChange(bool& /*paused*/) { return false; }
};

class Application {
public:
    Application(Scene& scene, IBackend& backend) : _Scene(scene), _Backend(backend) {}

    // Runs one frame: input, updates, routines and tweens, late updates, drawing, end-of-frame
    // routines. Returns false once the game is quitting.
    bool Step();
    // Runs frames until quit, or until maxFrames frames when it is not negative; then quits the scene.
    int Run(int64_t maxFrames = -1);
    void RequestQuit() { _Quit = true; }
    bool quitting() const { return _Quit; }
    // Sends the application-quit hooks once.
    void Shutdown();

private:
    Scene& _Scene;
    IBackend& _Backend;
    bool _Quit = false;
    bool _ShutDown = false;
};
