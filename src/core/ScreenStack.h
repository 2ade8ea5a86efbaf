// The game-state manager: one event state per screen on one stack, at most one change per frame.
#pragma once
#include "core/EventState.h"
#include "core/FiniteStateMachine.h"
#include "core/GameEnums.h"
#include "core/Singleton.h"
#include "core/StateChangeRequest.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class Camera;
struct GameProgression;

class ScreenStack : public Singleton<ScreenStack> {
public:
    enum class GameState : int32_t {
        Menu,
        Settings,
        About,
        DailySelect,
        SetSelect,
        LevelSelect,
        Game,
        Pause,
        PaletteSelect,
        DailyQuestion,
        LanguageSelect,
        GameStateCount
    };
    static constexpr int kStateCount = int(GameState::GameStateCount);
    // The project version, set once in the build.
    static constexpr const char* kVersion = TAVO_VERSION;

    // What the layers above this one answer; they set these when they build the scene. Every hook
    // may stay empty, which gives the safe default noted with it.
    struct Hooks {
        // The save data: true on the very first run, before a language was chosen (default false).
        std::function<bool()> hasNotChosenLanguage;
        // Language selection: adopt the device language (default nothing).
        std::function<void()> setLanguageAsDeviceLanguage;
        // The save data: remember that the language was chosen (default nothing).
        std::function<void()> setHasChosenLanguage;
        // Level play: select this stage, then this level of it (default nothing).
        std::function<void(int stage, int level)> selectLevel;
        // Level play: the game type being played (default Stage).
        std::function<GameType()> gameType;
        // Daily sets: today's progression, or nullptr (default nullptr).
        std::function<GameProgression*()> dailyProgression;
    };
    Hooks hooks;

    std::shared_ptr<GameProgression> normalProgression; // the campaign
    Camera* camGame = nullptr;
    bool fsmInitialised = false;

    // Lower than everything but the touch input (-20), so screens see this frame's stack change.
    int UpdateOrder() const override { return -10; }

    // Sets vSync and builds the eleven states.
    void Init() override;
    // The first frame: [Menu], and LanguageSelect on top of it on the first run.
    void Start() override;
    // The top state's update, the others' unfocused updates, the pending change, the full-screen keys.
    void Update() override;

    // The state of a value; a value out of range logs an error and gives a state on no stack.
    EventState& GetState(GameState state);
    EventState& operator[](GameState state) { return GetState(state); }
    // The top of the stack, or nullptr before the first frame.
    EventState* CurrentState() const;
    bool IsPaused() const;
    // How many states lie above this one on the stack (0 on top, and when it is not on the stack).
    int StatesAbove(GameState state) const;

    // Requests for this frame's change, applied after the state updates; a second request in one
    // frame is dropped. With popCurrState the top state is popped before the push.
    void PushState(GameState state, bool popCurrState = false);
    void PopState(int numToPop = 1);

    // A slide from one screen to the next holds the stack from the moment the board starts moving until
    // it arrives (ReleaseSlide, just before the slide makes its own push or pop). Requests made in
    // between are dropped with a line: a key, a tap or the window's focus arriving mid-slide cannot put
    // a screen on the stack that the slide's end would then pop instead of the one it left.
    void HoldForSlide() { slideHeld_ = true; }
    void ReleaseSlide() { slideHeld_ = false; }
    bool IsHeldForSlide() const { return slideHeld_; }

    // At once, not as a request: [.., SetSelect, LevelSelect, Game] with stage 0, level 0 selected.
    void GoFromMenuToLevelOne();

    // The levels of the game type being played: the campaign, today's daily sets, or nullptr for
    // generated runs.
    GameProgression* Progression() const;

    // The stack, or nullptr before the first frame.
    const FiniteStateMachine* FSM() const { return fsm_.get(); }

private:
    std::unique_ptr<FiniteStateMachine> fsm_;
    StateChangeRequest change_;
    bool slideHeld_ = false;
    std::array<std::unique_ptr<EventState>, kStateCount> gameStates_;
};
