// The message on screen when this run's progress cannot be saved: the save file could not be read, or
// another copy of the game writes it.
#pragma once
#include "engine/Scene.h"

class UICanvas;
class UIGroupAlpha;
class UIRect;
class UIText;

// A panel across the top of the screen, over every screen, shown once the start-up screen has handed
// over: it fades in, stays SHOW_TIME seconds (or until tapped) and fades out. It takes presses only on
// itself, so play goes on under it. Nothing is built when the save was read and this copy saves.
class SaveNotice : public Behaviour {
public:
    static constexpr float FADE_TIME = 0.4f;
    static constexpr float SHOW_TIME = 12.0f;

    void Start() override;
    void Update() override;

    // This copy plays without saving because another one writes the save (a second browser tab); call
    // before the first frame.
    void SetSavedElsewhere() { _savedElsewhere = true; }

    bool IsShown() const;
    UIText* text() const { return _text; }
    // The panel (rim included), while it exists.
    UIRect* panel() const;
    void Dismiss();

private:
    void Build(const char* term);
    UICanvas* _canvas = nullptr;
    UIGroupAlpha* _group = nullptr;
    UIText* _text = nullptr;
    float _shown = -1; // seconds since it started showing; below 0 while waiting
    bool _dismissed = false;
    bool _savedElsewhere = false;
};
