// The message on screen while this run's progress is not reaching the disk, and when it does again.
#pragma once
#include "engine/Scene.h"
#include "progress/SaveData.h"

#include <string>
#include <vector>

class UICanvas;
class UIGroupAlpha;
class UIRect;
class UIText;

// A panel across the top of the screen, over every screen, shown once the start-up screen has handed
// over. It follows the save data's trouble: a run that is not saved at all (an unreadable or damaged
// save, no data folder, another copy of the game that saves) is told for kShowTime seconds; writes that fail
// are told for as long as they fail, and then that saving works again, for kAgainTime seconds. It fades in
// and out, a tap sends it away, and it takes presses only on itself, so play goes on under it. Escape,
// Return, keypad Enter and Space send it away too while it is up: it runs before the screens and takes
// that key from the frame, so the key does nothing else; the next one is the screen's. Nothing is built
// while there is nothing to tell. The preferences file (the settings, the language, the window) is
// followed the same way when the save has nothing to tell: told while its writes fail, then that they
// work again.
class SaveNotice : public Behaviour {
public:
    static constexpr float kFadeTime = 0.4f;
    static constexpr float kShowTime = 12.0f;
    static constexpr float kAgainTime = 5.0f;
    static constexpr const char* kAgainTerm = "save_working_again";
    static constexpr const char* kElsewhereTerm = "save_other_copy";
    static constexpr const char* kSettingsAgainTerm = "settings_working_again";

    // The term that tells the trouble; "" for none.
    static std::string TermFor(SaveData::SaveTrouble trouble, Storage::WriteFault fault);
    // The term that tells why the preferences file cannot be written; "" while it can.
    static std::string SettingsTermFor(Storage::WriteFault fault);
    // Every term it can show, each once.
    static std::vector<std::string> Terms();

    // Before the game-state manager, which hands the keys to the screens.
    int UpdateOrder() const override { return -12; }
    void Update() override;

    // This copy plays without saving because another one writes the save (a second browser tab); call
    // before the first frame.
    void SetSavedElsewhere() { savedElsewhere_ = true; }

    // An edge of the panel never runs through a text or a small shape (a button, a tile) of the screen
    // below: each is covered whole or left clear. Bands run from the top edge down, in the screen canvas's
    // units.
    struct Band {
        float top = 0, bottom = 0;
    };
    static Band PlaceOver(const std::vector<Band>& pieces, float top, float height);
    // The least room between an edge and what it leaves clear.
    static constexpr float kClearance = 2;

    bool IsShown() const;
    // The text and the panel (rim included), once built.
    UIText* Text() const { return text_; }
    UIRect* Panel() const;
    void Dismiss();

private:
    void Build();
    void Follow(SaveData::SaveTrouble trouble, Storage::WriteFault fault);
    void FollowSettings(Storage::WriteFault fault);
    void Show(const std::string& term, float time);
    void TakeKeys();
    void KeepEdgesOffWhatIsBelow(float scale);
    UICanvas* canvas_ = nullptr;
    UIRect* rim_ = nullptr;
    UIRect* fill_ = nullptr;
    float top_ = 0, height_ = 0; // where the panel stands now, eased toward where it belongs
    UIGroupAlpha* group_ = nullptr;
    UIText* text_ = nullptr;
    SaveData::SaveTrouble trouble_ = SaveData::SaveTrouble::None;
    Storage::WriteFault fault_ = Storage::WriteFault::None;
    Storage::WriteFault settingsFault_ = Storage::WriteFault::None;
    float shown_ = -1; // seconds since it started showing; below 0 while waiting for the hand-over
    float time_ = 0;   // how long it stays before fading out (infinite: until the trouble changes)
    bool dismissed_ = false;
    bool savedElsewhere_ = false;
    bool toldElsewhere_ = false;
};
