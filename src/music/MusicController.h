// The music of play: a note per cell the path enters, the level-complete flourish and the menu ambience.
#pragma once
#include "core/Delegates.h"
#include "core/MonoSingleton.h"
#include "engine/Routine.h"
#include "music/CMajorModes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class EventState;
class GSM;
class IAudio;
class TargetManager;

// Listens to the path engine's cell touches, the Menu and Game states of the game-state manager, and,
// while the Game state is current, level play's level-loaded event and its EndingLevel stage. Level play
// sits above this layer: its stages come through the render hooks it installs (RenderHooks::Stage), its
// level-loaded event through levelLoaded below.
class MusicController : public MonoSingleton<MusicController> {
public:
    static constexpr float _amb_min_time = 6.5f;
    static constexpr float _amb_time_var = 3.5f;
    static constexpr float FIRST_AMB_DELAY = 1.0f;
    static constexpr float AMB_DELAY_AFTER_GAME = 10.0f;
    static constexpr float NOTE_FADE_TIME = 3.5f;
    // The ambient clip rings for seconds: one still sounding fades out when level play starts.
    static constexpr float AMB_FADE_TIME = 1.0f;
    static constexpr const char* AMB_CATEGORY = "_amb";
    // Audio loading stops waiting for the loading screen after this many seconds.
    static constexpr float LOADING_SCREEN_WAIT = 20.0f;

    // Nothing is played before the audio is ready; it goes true once per run and stays true.
    static inline bool HasLoadedAudio = false;
    // Set by the start-up loading screen while it exists: whether its bar has faded out. Empty means no
    // loading screen, and the audio loads at the end of the first frame.
    static inline std::function<bool()> loadingBarFadedOut;
    // Set by level play when it builds the scene: its level-loaded event. While it is empty the entry of
    // the InitLevel stage, which raises that event, stands in for it.
    static inline std::function<VoidDelegate*()> levelLoaded;

    VoidDelegate EventLoadedAudio;
    // The audio manager found by the loading; playback asks Audio::Get() each time, since a backend may
    // install its own device after the controller was made.
    IAudio* audio_controller = nullptr;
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
    void OnMenuUpdate() { UpdateMenuAmb(); }
    void OnMenuUnfocusedUpdate() { UpdateMenuAmb(); }
    void OnGameEnter();
    void OnGameExit();
    void OnLevelLoaded();
    void OnLevelComplete();

    CMajorModes& modes() { return *_CMajor; }
    bool inGame() const { return _in_game; }

private:
    void UpdateMenuAmb();
    Routine LoadAudio();
    void SetLoaded();

    std::unique_ptr<CMajorModes> _CMajor;
    float _amb_timer = 0;
    float _next_amb_note = FIRST_AMB_DELAY;
    bool _in_game = false;
    std::string _glamour = "glamour";
    std::string _menu_amb = "_menu_amb";
    GSM* _Gsm = nullptr;
    TargetManager* _Paths = nullptr;
    // Level play's lists joined for the current Game state, with the tokens of the subscriptions. The
    // subscribers find the controller through its singleton, so a list that outlives it calls nothing.
    VoidDelegate* _LevelLoadedList = nullptr;
    EventState* _LevelLoadedStage = nullptr;
    EventState* _EndingLevelStage = nullptr;
    uint64_t _LevelLoadedToken = 0, _LevelCompleteToken = 0;
};
