// A backend without a window: a fixed time step, scripted input, and drawing left to an optional hook.
#pragma once
#include "engine/Application.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

class HeadlessBackend : public IBackend {
public:
    explicit HeadlessBackend(float step = 1.0f / 60.0f) : step_(step) {}

    bool PollInput(InputFrame& input) override;
    float FrameDelta() override { return step_; }
    // Frames follow one another at the fixed step whatever the loop leaves due; time passes between them
    // only when a test says so (PassTime).
    float TakeRestTime() override { return std::exchange(pendingRest_, 0.0f); }
    // No screen: nothing is presented, and screenshots are the hook's to take.
    void EndFrame(Scene& scene) override {
        if (drawHook) drawHook(scene);
        ++framesDrawn_;
    }
    bool TakePauseChange(bool& paused) override;
    // While change marks are checked (DrawListBuilder::SetCheckMarks), the frame loop builds each frame's
    // draw list at the list size, so a change nothing marked is found in the frame it happens; nothing
    // is shown. Otherwise frames build no list.
    bool DrawingSize(int& width, int& height) const override {
        width = listWidth;
        height = listHeight;
        return DrawListBuilder::CheckingMarks();
    }

    // Input of the next frames: each queued frame is used once, then the input source's frames, then the
    // last one repeats with touches moved to stationary and no keys.
    void QueueFrame(const InputFrame& frame) { queue_.push_back(frame); }
    void SetStep(float step) { step_ = step; }
    // Lets real seconds go by before the next frame, as a windowed loop resting that long would: the
    // clocks advance by them and the frame still steps by the fixed step.
    void PassTime(float seconds) { pendingRest_ += seconds; }
    void RequestQuit() { quitRequested_ = true; }
    void QueuePause(bool paused) { pauseQueue_.push_back(paused); }
    int64_t FramesDrawn() const { return framesDrawn_; }

    std::function<void(Scene&)> drawHook;
    // Asked for a frame's input when nothing is queued (a script read as it plays); false once it has no
    // more. Then the last input is held, or, with quitWhenSourceEnds, the run ends before another frame.
    std::function<bool(InputFrame&)> inputSource;
    bool quitWhenSourceEnds = false;
    int listWidth = 540, listHeight = 960;

private:
    float step_;
    std::deque<InputFrame> queue_;
    std::deque<bool> pauseQueue_;
    InputFrame held_;
    bool quitRequested_ = false;
    bool sourceEnded_ = false;
    int64_t framesDrawn_ = 0;
    float pendingRest_ = 0;
};
