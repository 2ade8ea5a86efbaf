// The game-state manager.
#include "core/ScreenStack.h"

#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Log.h"

#include <algorithm>

namespace {
constexpr const char* kStateNames[ScreenStack::kStateCount] = {
    "Menu", "Settings", "About",         "DailySelect",   "StageSelect",   "LevelSelect",
    "Game", "Pause",    "PaletteSelect", "DailyQuestion", "LanguageSelect"};

bool RefusedDuringSlide(bool held) {
    if (held) Log::Info("Tried to change the screen while it slides; the request is dropped.");
    return held;
}
} // namespace

void ScreenStack::Init() {
    Display::Get().SetVSyncCount(1);
    for (int i = 0; i < kStateCount; ++i)
        gameStates_[size_t(i)] = std::make_unique<EventState>(kStateNames[i]);
}

void ScreenStack::Start() {
    fsm_ = std::make_unique<FiniteStateMachine>();
    fsm_->NewState(&GetState(GameState::Menu));
    fsmInitialised = true;
    if (hooks.hasNotChosenLanguage && hooks.hasNotChosenLanguage()) {
        if (hooks.setLanguageAsDeviceLanguage) hooks.setLanguageAsDeviceLanguage();
        fsm_->PushState(&GetState(GameState::LanguageSelect));
        if (hooks.setHasChosenLanguage) hooks.setHasChosenLanguage();
    }
}

void ScreenStack::Update() {
    if (fsm_) {
        fsm_->FSMUpdate();
        change_.Apply(*fsm_);
    }
    IDisplay& display = Display::Get();
    if (!display.IsMobile() && Input::FullScreenKeyDown()) display.SetFullScreen(!display.FullScreen());
}

EventState& ScreenStack::GetState(GameState state) {
    const int i = int(state);
    if (i < 0 || i >= kStateCount || !gameStates_[size_t(i)]) {
        Log::Error("ScreenStack: no state for the value " + std::to_string(i) + ".");
        static EventState none;
        return none;
    }
    return *gameStates_[size_t(i)];
}

EventState* ScreenStack::CurrentState() const {
    return fsm_ ? static_cast<EventState*>(fsm_->Peek()) : nullptr;
}

bool ScreenStack::IsPaused() const {
    const auto& pause = gameStates_[size_t(GameState::Pause)];
    return fsm_ && pause && fsm_->HasState(pause.get());
}

int ScreenStack::StatesAbove(GameState state) const {
    if (!fsm_) return 0;
    const auto& stack = fsm_->GetStack();
    const auto it = std::find(stack.begin(), stack.end(), gameStates_[size_t(state)].get());
    return it == stack.end() ? 0 : int(stack.end() - it) - 1;
}

void ScreenStack::PushState(GameState state, bool popCurrState) {
    if (RefusedDuringSlide(slideHeld_)) return;
    if (change_.Pending()) {
        change_.Request(0, nullptr); // dropped, with its line
        return;
    }
    change_.Request(popCurrState ? 1 : 0, &GetState(state));
}

void ScreenStack::PopState(int numToPop) {
    if (RefusedDuringSlide(slideHeld_)) return;
    change_.Request(numToPop, nullptr);
}

void ScreenStack::GoFromMenuToLevelOne() {
    if (!fsm_) {
        Log::Error("ScreenStack: GoFromMenuToLevelOne before the state machine exists.");
        return;
    }
    fsm_->PushState(&GetState(GameState::SetSelect));
    fsm_->PushState(&GetState(GameState::LevelSelect));
    if (hooks.selectLevel) hooks.selectLevel(0, 0);
    fsm_->PushState(&GetState(GameState::Game));
}

GameProgression* ScreenStack::Progression() const {
    switch (hooks.gameType ? hooks.gameType() : GameType::Stage) {
    case GameType::Stage:
        return normalProgression.get();
    case GameType::Daily:
        return hooks.dailyProgression ? hooks.dailyProgression() : nullptr;
    case GameType::Generate:
        return nullptr;
    }
    return nullptr;
}
