// The screen stack.
#include "core/ScreenStack.h"

#include "engine/Display.h"
#include "engine/Input.h"
#include "engine/Log.h"

#include <algorithm>

namespace {
// Keeps screens registered by name and shows them through a state machine. Screens are registered
// first, Start builds the machine and opens the first ones, and Update runs them, then applies the
// recorded change. PushState and PopState only record a request and are refused while a slide is
// held; PushNow acts at once and needs Start to have built the machine.
bool RefusedDuringSlide(bool held) {
    if (held) Log::Info("Tried to change the screen while it slides; the request is dropped.");
    return held;
}
} // namespace

void ScreenStack::Init() {
    Display::Get().SetVSyncCount(1);
}

void ScreenStack::Start() {
    fsm_ = std::make_unique<FiniteStateMachine>();
    fsmInitialised = true;
    // The machine already exists here, so the callback can use PushNow. Without a callback the
    // first registered screen opens, and with none registered the stack stays empty.
    if (openFirstScreens)
        openFirstScreens(*this);
    else if (!screens_.empty())
        fsm_->NewState(screens_.front().get());
}

void ScreenStack::Update() {
    if (fsm_) {
        fsm_->FSMUpdate();
        change_.Apply(*fsm_);
    }
    IDisplay& display = Display::Get();
    if (!display.IsMobile() && Input::FullScreenKeyDown()) display.SetFullScreen(!display.FullScreen());
}

// Registering a name twice gives the same state. The reference outlives later registrations,
// because the vector holds pointers and only those move when it grows.
EventState& ScreenStack::Register(std::string_view name) {
    if (EventState* known = Find(name)) return *known;
    screens_.push_back(std::make_unique<EventState>(std::string(name)));
    return *screens_.back();
}

EventState* ScreenStack::Find(std::string_view name) const {
    for (const auto& screen : screens_)
        if (screen->ToString() == name) return screen.get();
    return nullptr;
}

EventState& ScreenStack::GetState(std::string_view name) {
    if (EventState* known = Find(name)) return *known;
    Log::Error("ScreenStack: no screen is registered as \"" + std::string(name) + "\".");
    static EventState none;
    return none;
}

std::vector<std::string> ScreenStack::Names() const {
    std::vector<std::string> names;
    for (const auto& screen : screens_) names.push_back(screen->ToString());
    return names;
}

void ScreenStack::PushNow(std::string_view name) {
    if (!fsm_) {
        Log::Error("ScreenStack: " + std::string(name) + " pushed before the state machine exists.");
        return;
    }
    EventState* state = Find(name);
    if (!state) {
        GetState(name); // the error line
        return;
    }
    // An empty stack has no top to lose focus, so the first screen goes in through NewState.
    if (fsm_->Count() == 0)
        fsm_->NewState(state);
    else
        fsm_->PushState(state);
}

EventState* ScreenStack::CurrentState() const {
    return fsm_ ? static_cast<EventState*>(fsm_->Peek()) : nullptr;
}

// A screen covered by others still counts as held.
bool ScreenStack::Holds(std::string_view name) const {
    const EventState* state = Find(name);
    return fsm_ && state && fsm_->HasState(state);
}

// With Menu, LevelSelect and Game on the stack, Menu gives 3 - 0 - 1 = 2 and Game gives 0. Zero
// also stands for a screen that is not on the stack.
int ScreenStack::StatesAbove(std::string_view name) const {
    const EventState* state = Find(name);
    if (!fsm_ || !state) return 0;
    const auto& stack = fsm_->GetStack();
    const auto it = std::find(stack.begin(), stack.end(), state);
    return it == stack.end() ? 0 : int(stack.end() - it) - 1;
}

void ScreenStack::PushState(std::string_view name, bool popCurrState) {
    if (RefusedDuringSlide(slideHeld_)) return;
    // Tested before the name is looked up, so a second push in the same frame is dropped even if
    // its name is unknown.
    if (change_.Pending()) {
        change_.Request(0, nullptr); // dropped, with its line
        return;
    }
    EventState* state = Find(name);
    if (!state) {
        GetState(name); // the error line; a screen that is not there never reaches the stack
        return;
    }
    // The pop and the push travel in one request, so replacing the current screen needs no second
    // one.
    change_.Request(popCurrState ? 1 : 0, state);
}

void ScreenStack::PopState(int numToPop) {
    if (RefusedDuringSlide(slideHeld_)) return;
    change_.Request(numToPop, nullptr);
}
