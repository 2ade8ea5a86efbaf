// The music of play: a note per cell the path enters, the level-complete flourish and the menu ambience.
#pragma once
#include "core/Delegates.h"
#include "core/Singleton.h"
#include "engine/Routine.h"
#include "music/CMajorModes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class EventState;
class ScreenStack;
class IAudio;
class PathController;

// Listens to the path engine's cell touches, the Menu and Game states of the game-state manager, and,
// while the Game state is current, level play's level-loaded event and its EndingLevel stage. Level play
// sits above this layer: its stages come through the render hooks it installs (RenderHooks::Stage), its
// level-loaded event through levelLoaded below.
class MusicController : public Singleton<MusicController> {
public:
    static constexpr float kAmbMinTime = 6.5f;
    static constexpr float kAmbTimeVar = 3.5f;
    static constexpr float kFirstAmbDelay = 1.0f;
    static constexpr float kAmbDelayAfterGame = 10.0f;
    static constexpr float kNoteFadeTime = 3.5f;
    // The ambient clip rings for seconds: one still sounding fades out when level play starts.
    static constexpr float kAmbFadeTime = 1.0f;
    static constexpr const char* kAmbCategory = "_amb";
    // Audio loading stops waiting for the loading screen after this many seconds.
    static constexpr float kLoadingScreenWait = 20.0f;
    // A state taken back whole (undo, redo, restart) plays a soft note per changed cell, a few at most,
    // one after another.
    static constexpr float kSoftVolume = 0.35f;
    static constexpr float kSoftNoteGap = 0.06f;
    static constexpr int kMaxSoftNotes = 6;

    // Nothing is played before the audio is ready; it goes true once per run and stays true.
    static inline bool hasLoadedAudio = false;
    // Set by the start-up loading screen while it exists: whether its bar has faded out. Empty means no
    // loading screen, and the audio loads at the end of the first frame.
    static inline std::function<bool()> loadingBarFadedOut;
    // Set by level play when it builds the scene: its level-loaded event. While it is empty the entry of
    // the InitLevel stage, which raises that event, stands in for it.
    static inline std::function<VoidDelegate*()> levelLoaded;

    VoidDelegate eventLoadedAudio;
    // The audio manager found by the loading; playback asks Audio::Get() each time, since a backend may
    // install its own device after the controller was made.
    IAudio* audioController = nullptr;
    // The next level walks the Dorian mode when set, the Ionian one otherwise.
    bool mode1 = false;

    void Init() override;
    void OnDestroy() override;

    // Subscribes to the game-state manager and the path engine found in the scene; safe to call again
    // once more of the scene exists.
    void Connect();

    // Plays the next note of the walk; non-zero lowpass plays its low-pass variant (feedback sounds).
    void PlayNote(int lowpass);

    void OnCellTouched();
    void OnCellsRestored(int cells);
    void OnMenuUpdate() { UpdateMenuAmb(); }
    void OnMenuUnfocusedUpdate() { UpdateMenuAmb(); }
    void OnGameEnter();
    void OnGameExit();
    void OnLevelLoaded();
    void OnLevelComplete();

    CMajorModes& Modes() { return *cMajor_; }
    bool InGame() const { return inGame_; }

private:
    void UpdateMenuAmb();
    Routine LoadAudio();
    Routine SoftNotes(int count);
    RoutineId softNotes_ = 0;
    void SetLoaded();

    std::unique_ptr<CMajorModes> cMajor_;
    float ambTimer_ = 0;
    float nextAmbNote_ = kFirstAmbDelay;
    bool inGame_ = false;
    std::string glamour_ = "glamour";
    std::string menuAmb_ = "_menu_amb";
    ScreenStack* gsm_ = nullptr;
    PathController* paths_ = nullptr;
    // Level play's lists joined for the current Game state, with the tokens of the subscriptions. The
    // subscribers find the controller through its singleton, so a list that outlives it calls nothing.
    VoidDelegate* levelLoadedList_ = nullptr;
    EventState* levelLoadedStage_ = nullptr;
    EventState* endingLevelStage_ = nullptr;
    uint64_t levelLoadedToken_ = 0, levelCompleteToken_ = 0;
};
