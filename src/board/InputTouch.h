// The touch input: one tracker per finger, and the began, update, ended and update-all events each frame.
#pragma once
#include "board/TouchTracker.h"
#include "core/Delegates.h"
#include "core/Singleton.h"

#include <memory>
#include <unordered_map>
#include <vector>

using TouchListDelegate = Delegate<std::vector<TouchTracker*>&>;

class InputTouch : public Singleton<InputTouch> {
public:
    // Fingers 0 .. MAXTOUCH - 1 are tracked; touches with other ids are ignored.
    static constexpr int kMaxtouch = 12;

    Vector2Delegate eventTouchBegan;
    Vector2Delegate eventTouchUpdate;
    Vector2Delegate eventTouchEnded;
    // Before the update-all event, for each step of the way of fingers that moved further than
    // SAMPLE_SPACING pixels since the last frame: the touch targets report the fingers that step onto
    // them (each finger's sample walks from its previous frame's position towards its last one).
    TouchListDelegate eventTouchPassing;
    // Once per frame after the others, the fingers at their last positions; the touch targets test
    // the fingers here.
    TouchListDelegate eventTouchUpdateAll;

    // Screen pixels between the tested points of a finger's way: well under the radius of a touch
    // target, so no crossed target is skipped.
    static constexpr float kSampleSpacing = 3.0f;
    // Bounds the work of one frame whatever the jump.
    static constexpr int kMaxSamples = 1024;
    // The points a frame walks for the longest way among the fingers (1: only the last positions).
    static int SampleCount(const std::vector<TouchTracker*>& trackers, float spacing);

    int GetTouchCount() const { return int(mTrackers_.size()); }
    // The live finger at that index in touch-down order, or nullptr.
    TouchTracker* GetTouch(int touch) const;

    // In mouse mode the left button held stands in for finger 0 and platform touches are not read.
    bool UseMouse() const { return mUseMouse_; }
    void SetUseMouse(bool useMouse) { mUseMouse_ = useMouse; }

    // Runs before every other per-frame update, so listeners see this frame's fingers.
    int UpdateOrder() const override { return -20; }
    void Update() override;

private:
    void Begin(std::shared_ptr<TouchTracker> tracker);
    void WalkFingers();

    std::vector<TouchTracker*> mTrackers_;
    // Owns the live trackers.
    std::unordered_map<int, std::shared_ptr<TouchTracker>> mTrackerLookup_;
    bool mUseMouse_ = false;
};
