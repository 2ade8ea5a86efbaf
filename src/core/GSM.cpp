// The game-state manager.
#include "core/GSM.h"

#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Log.h"

#include <algorithm>

namespace {
// Builds one EventState per screen and drives them through a single state machine. Init must run
// before Start, which opens the menu; from then on Update runs the states and afterwards applies
// the change that PushState or PopState recorded. Start and GoFromMenuToLevelOne skip that queue
// and push at once. These names must follow the numeric order of GameState, since Init fills the
// slots by index and GetState reads them by enum value.
constexpr const char* STATE_NAMES[GSM::STATE_COUNT] = {
    "Menu", "Settings", "About",         "DailySelect",   "StageSelect",   "LevelSelect",
    "Game", "Pause",    "PaletteSelect", "DailyQuestion", "LanguageSelect"};

bool RefusedDuringSlide(bool held) {
    if (held) Log::Info("Tried to change the screen while it slides; the request is dropped.");
    return held;
}
} // namespace

void GSM::Init() {
    Display::Get().SetVSyncCount(1);
    for (int i = 0; i < STATE_COUNT; ++i)
        _GameStates[size_t(i)] = std::make_unique<EventState>(STATE_NAMES[i]);
}

void GSM::Start() {
    _FSM = std::make_unique<FiniteStateMachine>();
    _FSM->NewState(&GetState(GameState::Menu));
    fsm_initialised = true;
    // Empty hooks are skipped. The menu is already underneath, so popping LanguageSelect returns
    // to it. The device language is set before the push so that LanguageSelect's Enter callbacks
    // run after it, and the choice is marked as made once the screen opens.
    if (hooks.hasNotChosenLanguage && hooks.hasNotChosenLanguage()) {
        if (hooks.setLanguageAsDeviceLanguage) hooks.setLanguageAsDeviceLanguage();
        _FSM->PushState(&GetState(GameState::LanguageSelect));
        if (hooks.setHasChosenLanguage) hooks.setHasChosenLanguage();
    }
}

void GSM::Update() {
    if (_FSM) {
        _FSM->FSMUpdate();
        // Applied after the update so that a requested change cannot alter the stack while its
        // states are being run.
        _Change.Apply(*_FSM);
    }
    IDisplay& display = Display::Get();
    if (!display.isMobile() && Input::FullScreenKeyDown()) display.SetFullScreen(!display.fullScreen());
}

EventState& GSM::GetState(GameState state) {
    const int i = int(state);
    if (i < 0 || i >= STATE_COUNT || !_GameStates[size_t(i)]) {
        Log::Error("GSM: no state for the value " + std::to_string(i) + ".");
        // One shared empty state keeps the returned reference valid for a bad value.
        static EventState none;
        return none;
    }
    return *_GameStates[size_t(i)];
}

EventState* GSM::CurrentState() const {
    return _FSM ? static_cast<EventState*>(_FSM->Peek()) : nullptr;
}

bool GSM::IsPaused() const {
    const auto& pause = _GameStates[size_t(GameState::Pause)];
    // True anywhere in the stack, so a screen opened on top of Pause still counts as paused.
    return _FSM && pause && _FSM->HasState(pause.get());
}

int GSM::StatesAbove(GameState state) const {
    if (!_FSM) return 0;
    const auto& stack = _FSM->stack();
    const auto it = std::find(stack.begin(), stack.end(), _GameStates[size_t(state)].get());
    return it == stack.end() ? 0 : int(stack.end() - it) - 1;
}

void GSM::PushState(GameState state, bool a_PopCurrState) {
    if (RefusedDuringSlide(_SlideHeld)) return;
    if (_Change.Pending()) {
        _Change.Request(0, nullptr); // dropped, with its line
        return;
    }
    _Change.Request(a_PopCurrState ? 1 : 0, &GetState(state));
}

void GSM::PopState(int a_NumToPop) {
    if (RefusedDuringSlide(_SlideHeld)) return;
    _Change.Request(a_NumToPop, nullptr);
}

void GSM::GoFromMenuToLevelOne() {
    if (!_FSM) {
        Log::Error("GSM: GoFromMenuToLevelOne before the state machine exists.");
        return;
    }
    _FSM->PushState(&GetState(GameState::StageSelect));
    _FSM->PushState(&GetState(GameState::LevelSelect));
    // Selected before Game is pushed, so that Game's Enter callbacks run with the level already
    // chosen.
    if (hooks.selectLevel) hooks.selectLevel(0, 0);
    _FSM->PushState(&GetState(GameState::Game));
}

GameProgression* GSM::progression() const {
    // Without the hook the run counts as Stage; Generate has no progression, so callers must
    // expect nullptr.
    switch (hooks.gameType ? hooks.gameType() : GameType::Stage) {
    case GameType::Stage:
        return normal_progression.get();
    case GameType::Daily:
        return hooks.dailyProgression ? hooks.dailyProgression() : nullptr;
    case GameType::Generate:
        return nullptr;
    }
    return nullptr;
}
