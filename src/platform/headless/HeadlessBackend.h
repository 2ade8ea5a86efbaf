// A backend without a window: a fixed time step, scripted input, and drawing left to an optional hook.
#pragma once
#include "engine/Application.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>

class HeadlessBackend : public IBackend {
public:
    explicit HeadlessBackend(float step = 1.0f / 60.0f) : _Step(step) {}

    bool PollInput(InputFrame& input) override;
    float FrameDelta() override { return _Step; }
    // No screen: nothing is presented, and screenshots are the hook's to take.
    void EndFrame(Scene& scene) override {
        if (drawHook) drawHook(scene);
        ++_FramesDrawn;
    }
    bool TakePauseChange(bool& paused) override;
    // While change marks are checked (DrawListBuilder::SetCheckMarks), the frame loop builds each frame's
    // draw list at the list size, so a change nothing marked is found in the frame it happens; nothing
    // is shown. Otherwise frames build no list.
    bool DrawingSize(int& width, int& height) const override {
        width = listWidth;
        height = listHeight;
        return DrawListBuilder::checkingMarks();
    }

    // Input of the next frames: each queued frame is used once, then the input source's frames, then the
    // last one repeats with touches moved to stationary and no keys.
    void QueueFrame(const InputFrame& frame) { _Queue.push_back(frame); }
    void SetStep(float step) { _Step = step; }
    void RequestQuit() { _QuitRequested = true; }
    void QueuePause(bool paused) { _PauseQueue.push_back(paused); }
    int64_t framesDrawn() const { return _FramesDrawn; }

    std::function<void(Scene&)> drawHook;
    // Asked for a frame's input when nothing is queued (a script read as it plays); false once it has no
    // more. Then the last input is held, or, with quitWhenSourceEnds, the run ends before another frame.
    std::function<bool(InputFrame&)> inputSource;
    bool quitWhenSourceEnds = false;
    int listWidth = 540, listHeight = 960;

private:
    float _Step;
    std::deque<InputFrame> _Queue;
    std::deque<bool> _PauseQueue;
    InputFrame _Held;
    bool _QuitRequested = false;
    bool _SourceEnded = false;
    int64_t _FramesDrawn = 0;
};
