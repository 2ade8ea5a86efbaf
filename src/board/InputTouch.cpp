// The per-frame step of the touch input.
#include "board/InputTouch.h"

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

    if (!m_UseMouse) {
        // Phases are not read: a finger is present in every frame the platform lists it.
        for (const Touch& touch : Input::touches()) {
            auto found = m_TrackerLookup.find(touch.fingerId);
            if (found != m_TrackerLookup.end()) {
                found->second->Update(touch);
                EventTouchUpdate(found->second->GetLastPosition());
            } else if (touch.fingerId >= 0 && touch.fingerId < MAXTOUCH) {
                Begin(std::make_shared<TouchTracker>(touch));
            }
        }
    } else if (Input::GetMouseButton(0)) {
        auto found = m_TrackerLookup.find(0);
        if (found != m_TrackerLookup.end()) {
            found->second->Update(Input::mousePosition());
            EventTouchUpdate(found->second->GetLastPosition());
        } else {
            Begin(std::make_shared<TouchTracker>(Input::mousePosition()));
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

    EventTouchUpdateAll(m_Trackers);
}
