// The per-frame step of the touch input.
#include "board/InputTouch.h"

#include <algorithm>
#include <cmath>
#include <vector>

TouchTracker* InputTouch::GetTouch(int touch) const {
    if (touch < 0 || touch >= int(mTrackers_.size())) return nullptr;
    return mTrackers_[size_t(touch)];
}

void InputTouch::Begin(std::shared_ptr<TouchTracker> tracker) {
    mTrackers_.push_back(tracker.get());
    Vector2 pos = tracker->GetLastPosition();
    mTrackerLookup_[tracker->GetFingerID()] = std::move(tracker);
    eventTouchBegan(pos);
}

void InputTouch::Update() {
    for (TouchTracker* t : mTrackers_) t->Clean();

    // New fingers begin after the missing ones have ended: a finger that replaces one lifted in the
    // same frame starts a drag of its own instead of being cancelled by the other's end.
    std::vector<std::shared_ptr<TouchTracker>> began;
    if (!mUseMouse_) {
        // Phases are not read: a finger is present in every frame the platform lists it.
        for (const Touch& touch : Input::Touches()) {
            auto found = mTrackerLookup_.find(touch.fingerId);
            if (found != mTrackerLookup_.end()) {
                found->second->Update(touch);
                eventTouchUpdate(found->second->GetLastPosition());
            } else if (touch.fingerId >= 0 && touch.fingerId < kMaxtouch &&
                       std::none_of(began.begin(), began.end(),
                                    [&](const auto& b) { return b->GetFingerID() == touch.fingerId; })) {
                began.push_back(std::make_shared<TouchTracker>(touch));
            }
        }
    } else if (Input::GetMouseButton(0)) {
        auto found = mTrackerLookup_.find(0);
        if (found != mTrackerLookup_.end()) {
            found->second->Update(Input::MousePosition());
            eventTouchUpdate(found->second->GetLastPosition());
        } else {
            began.push_back(std::make_shared<TouchTracker>(Input::MousePosition()));
        }
    }

    for (int i = int(mTrackers_.size()) - 1; i >= 0; --i) {
        TouchTracker* t = mTrackers_[size_t(i)];
        if (t->IsDirty()) continue;
        // Keep the tracker alive through the event, its listeners may still read it.
        std::shared_ptr<TouchTracker> ended = t->shared_from_this();
        eventTouchEnded(ended->GetLastPosition());
        mTrackers_.erase(mTrackers_.begin() + i);
        mTrackerLookup_.erase(ended->GetFingerID());
    }
    for (auto& tracker : began) Begin(std::move(tracker));

    WalkFingers();
}

int InputTouch::SampleCount(const std::vector<TouchTracker*>& trackers, float spacing) {
    float longest = 0;
    for (const TouchTracker* t : trackers)
        longest = std::max(longest, (t->GetLastPosition() - t->GetFramePreviousPosition()).Magnitude());
    if (!(spacing > 0) || !std::isfinite(longest)) return 1;
    return std::clamp(int(std::ceil(longest / spacing)), 1, kMaxSamples);
}

void InputTouch::WalkFingers() {
    // A finger that crossed several targets since the last frame lets each report in the order it was
    // crossed, as it would have over several frames; then every target tests the fingers' last
    // positions as usual.
    const int samples = SampleCount(mTrackers_, kSampleSpacing);
    if (samples > 1) {
        for (TouchTracker* t : mTrackers_) t->SetSample(0);
        for (int i = 1; i < samples; ++i) {
            for (TouchTracker* t : mTrackers_) t->SetSample(float(i) / float(samples));
            eventTouchPassing(mTrackers_);
        }
        for (TouchTracker* t : mTrackers_) t->SetSample(1);
    }
    eventTouchUpdateAll(mTrackers_);
}
