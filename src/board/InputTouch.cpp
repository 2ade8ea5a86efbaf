// The per-frame step of the touch input.
#include "board/InputTouch.h"

#include <algorithm>
#include <cmath>
#include <vector>

TouchTracker* InputTouch::GetTouch(int a_Touch) const {
    if (a_Touch < 0 || a_Touch >= m_Trackers.size) return nullptr;
    return m_Trackers[a_Touch];
}

void InputTouch::Begin(std::shared_ptr<TouchTracker> tracker) {
    m_Trackers.Add(tracker.get());
    Vector2 pos = tracker->GetLastPosition();
    m_TrackerLookup[tracker->GetFingerID()] = std::move(tracker);
    EventTouchBegan(pos);
}

void InputTouch::Update() {
    for (TouchTracker* t : m_Trackers) t->Clean();

    // New fingers begin after the missing ones have ended: a finger that replaces one lifted in the
    // same frame starts a drag of its own instead of being cancelled by the other's end.
    std::vector<std::shared_ptr<TouchTracker>> began;
    if (!m_UseMouse) {
        // Phases are not read: a finger is present in every frame the platform lists it.
        for (const Touch& touch : Input::touches()) {
            auto found = m_TrackerLookup.find(touch.fingerId);
            if (found != m_TrackerLookup.end()) {
                found->second->Update(touch);
                EventTouchUpdate(found->second->GetLastPosition());
            } else if (touch.fingerId >= 0 && touch.fingerId < MAXTOUCH &&
                       std::none_of(began.begin(), began.end(),
                                    [&](const auto& b) { return b->GetFingerID() == touch.fingerId; })) {
                began.push_back(std::make_shared<TouchTracker>(touch));
            }
        }
    } else if (Input::GetMouseButton(0)) {
        auto found = m_TrackerLookup.find(0);
        if (found != m_TrackerLookup.end()) {
            found->second->Update(Input::mousePosition());
            EventTouchUpdate(found->second->GetLastPosition());
        } else {
            began.push_back(std::make_shared<TouchTracker>(Input::mousePosition()));
        }
    }

    for (int i = m_Trackers.size - 1; i >= 0; --i) {
        TouchTracker* t = m_Trackers[i];
        if (t->IsDirty()) continue;
        // Keep the tracker alive through the event, its listeners may still read it.
        std::shared_ptr<TouchTracker> ended = t->shared_from_this();
        EventTouchEnded(ended->GetLastPosition());
        m_Trackers.RemoveAt(i);
        m_TrackerLookup.erase(ended->GetFingerID());
    }
    for (auto& tracker : began) Begin(std::move(tracker));

    WalkFingers();
}

int InputTouch::SampleCount(const BetterList<TouchTracker*>& trackers, float spacing) {
    float longest = 0;
    for (const TouchTracker* t : trackers)
        longest = std::max(longest, (t->GetLastPosition() - t->GetFramePreviousPosition()).magnitude());
    if (!(spacing > 0) || !std::isfinite(longest)) return 1;
    return std::clamp(int(std::ceil(longest / spacing)), 1, MAX_SAMPLES);
}

void InputTouch::WalkFingers() {
    // A finger that crossed several targets since the last frame lets each report in the order it was
    // crossed, as it would have over several frames; then every target tests the fingers' last
    // positions as usual.
    const int samples = SampleCount(m_Trackers, SAMPLE_SPACING);
    if (samples > 1) {
        for (TouchTracker* t : m_Trackers) t->SetSample(0);
        for (int i = 1; i < samples; ++i) {
            for (TouchTracker* t : m_Trackers) t->SetSample(float(i) / float(samples));
            EventTouchPassing(m_Trackers);
        }
        for (TouchTracker* t : m_Trackers) t->SetSample(1);
    }
    EventTouchUpdateAll(m_Trackers);
}
