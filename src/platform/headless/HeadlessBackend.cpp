// Scripted input for headless runs.
#include "platform/headless/HeadlessBackend.h"

// Feeds queued or sourced input to the frame loop and repeats the last state once both run dry.
// Queued frames go before the source, and the source is not asked again after it returns false.
// Each fresh frame is handed out as given, then reduced to what is still held, so a press, a
// release or a key is seen in one frame.
bool HeadlessBackend::PollInput(InputFrame& input) {
    if (_QuitRequested) return false;
    InputFrame next;
    bool fresh = false;
    if (!_Queue.empty()) {
        next = std::move(_Queue.front());
        _Queue.pop_front();
        fresh = true;
    } else if (inputSource && !_SourceEnded) {
        fresh = inputSource(next);
        _SourceEnded = !fresh;
        if (_SourceEnded && quitWhenSourceEnds) {
            _QuitRequested = true;
            return false;
        }
    }
    if (fresh) {
        _Held = std::move(next);
        input = _Held;
        // A held finger that is not scripted again stays where it was.
        for (auto& t : _Held.touches)
            if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved)
                t.phase = TouchPhase::Stationary;
        _Held.touches.erase(std::remove_if(_Held.touches.begin(), _Held.touches.end(),
                                           [](const Touch& t) {
                                               return t.phase == TouchPhase::Ended ||
                                                      t.phase == TouchPhase::Canceled;
                                           }),
                            _Held.touches.end());
        for (auto& t : _Held.touches) t.deltaPosition = {};
        _Held.keysDown.clear();
        return true;
    }
    input = _Held;
    return true;
}

// Hands out one change per call, oldest first, and leaves paused untouched when none is queued.
bool HeadlessBackend::TakePauseChange(bool& paused) {
    if (_PauseQueue.empty()) return false;
    paused = _PauseQueue.front();
    _PauseQueue.pop_front();
    return true;
}
