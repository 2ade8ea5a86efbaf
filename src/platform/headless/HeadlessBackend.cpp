// Scripted input for headless runs.
#include "platform/headless/HeadlessBackend.h"

// Feeds the frame loop its input: a queued frame first, then one from the source, otherwise the
// held frame again. The held copy is aged right after a fresh frame is handed out, so a repeat
// brings no new press, movement or key. Pause changes travel in a queue of their own, one per
// call.
bool HeadlessBackend::PollInput(InputFrame& input) {
    if (quitRequested_) return false;
    InputFrame next;
    bool fresh = false;
    if (!queue_.empty()) {
        next = std::move(queue_.front());
        queue_.pop_front();
        fresh = true;
    } else if (inputSource && !sourceEnded_) {
        fresh = inputSource(next);
        // The first false from the source is final: it is not asked again.
        sourceEnded_ = !fresh;
        if (sourceEnded_ && quitWhenSourceEnds) {
            quitRequested_ = true;
            return false;
        }
    }
    if (fresh) {
        held_ = std::move(next);
        input = held_;
        // A held finger that is not scripted again stays where it was.
        for (auto& t : held_.touches)
            if (t.phase == TouchPhase::Began || t.phase == TouchPhase::Moved)
                t.phase = TouchPhase::Stationary;
        // The caller's copy still has the lifted finger; without this removal each repeated frame
        // would report the lift again.
        held_.touches.erase(std::remove_if(held_.touches.begin(), held_.touches.end(),
                                           [](const Touch& t) {
                                               return t.phase == TouchPhase::Ended ||
                                                      t.phase == TouchPhase::Canceled;
                                           }),
                            held_.touches.end());
        for (auto& t : held_.touches) t.deltaPosition = {};
        held_.keysDown.clear();
        return true;
    }
    input = held_;
    return true;
}

bool HeadlessBackend::TakePauseChange(bool& paused) {
    if (pauseQueue_.empty()) return false;
    paused = pauseQueue_.front();
    pauseQueue_.pop_front();
    return true;
}
