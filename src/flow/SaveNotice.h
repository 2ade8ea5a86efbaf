// The message on screen while this run's progress is not reaching the disk, and when it does again.
#pragma once
#include "engine/Scene.h"
#include "progress/PlayerPrefsManager.h"

#include <string>

class UICanvas;
class UIGroupAlpha;
class UIRect;
class UIText;

// A panel across the top of the screen, over every screen, shown once the start-up screen has handed
// over. It follows the save data's trouble: a run that is not saved at all (an unreadable or damaged
// save, no data folder, another copy of the game that saves) is told for SHOW_TIME seconds; writes that fail
// are told for as long as they fail, and then that saving works again, for AGAIN_TIME seconds. It fades in
// and out, a tap sends it away, and it takes presses only on itself, so play goes on under it. Nothing is
// built while there is nothing to tell.
class SaveNotice : public Behaviour {
public:
    static constexpr float FADE_TIME = 0.4f;
    static constexpr float SHOW_TIME = 12.0f;
    static constexpr float AGAIN_TIME = 5.0f;
    static constexpr const char* AGAIN_TERM = "save_working_again";
    static constexpr const char* ELSEWHERE_TERM = "save_other_copy";

    // The term that tells the trouble; "" for none.
    static std::string TermFor(PlayerPrefsManager::SaveTrouble trouble, Storage::WriteFault fault);

    void Update() override;

    // This copy plays without saving because another one writes the save (a second browser tab); call
    // before the first frame.
    void SetSavedElsewhere() { _savedElsewhere = true; }

    bool IsShown() const;
    // The text and the panel (rim included), once built.
    UIText* text() const { return _text; }
    UIRect* panel() const;
    void Dismiss();

private:
    void Build();
    void Follow(PlayerPrefsManager::SaveTrouble trouble, Storage::WriteFault fault);
    void Show(const std::string& term, float time);
    UICanvas* _canvas = nullptr;
    UIGroupAlpha* _group = nullptr;
    UIText* _text = nullptr;
    PlayerPrefsManager::SaveTrouble _trouble = PlayerPrefsManager::SaveTrouble::None;
    Storage::WriteFault _fault = Storage::WriteFault::None;
    float _shown = -1; // seconds since it started showing; below 0 while waiting for the hand-over
    float _time = 0;   // how long it stays before fading out (infinite: until the trouble changes)
    bool _dismissed = false;
    bool _savedElsewhere = false;
    bool _toldElsewhere = false;
};
