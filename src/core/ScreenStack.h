// The screen stack: one event state per registered screen on one stack, at most one change per frame.
#pragma once
#include "core/EventState.h"
#include "core/FiniteStateMachine.h"
#include "core/Singleton.h"
#include "core/StateChangeRequest.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Camera;

// Knows no screen of its own: the layer that builds the game registers each screen by its name (the name
// the stack string, the logs and the scripts show) and says which screens the first frame opens on.
class ScreenStack : public Singleton<ScreenStack> {
public:
    // The project version, set once in the build.
    static constexpr const char* kVersion = TAVO_VERSION;

    Camera* camGame = nullptr;
    bool fsmInitialised = false;

    // Lower than everything but the touch input (-20), so screens see this frame's stack change.
    int UpdateOrder() const override { return -10; }

    // Sets vSync.
    void Init() override;
    // The first frame: the stack that openFirstScreens builds, else the first registered screen alone.
    void Start() override;
    // The top state's update, the others' unfocused updates, the pending change, the full-screen keys.
    void Update() override;

    // Adds a screen's state under its name; a name registered again keeps the state it has.
    EventState& Register(std::string_view name);
    // The state registered under a name, or nullptr.
    EventState* Find(std::string_view name) const;
    // As Find, but an unknown name logs an error and gives a state on no stack.
    EventState& GetState(std::string_view name);
    // The registered names, in the order of registration.
    std::vector<std::string> Names() const;

    // Builds the first frame's stack with PushNow. Set by the layer that knows the screens.
    std::function<void(ScreenStack&)> openFirstScreens;
    // Pushes at once, not as a request: for building a stack in one step (the first frame, a jump into
    // a level from the command line or the menu).
    void PushNow(std::string_view name);

    // The top of the stack, or nullptr before the first frame.
    EventState* CurrentState() const;
    // Whether the screen is anywhere on the stack.
    bool Holds(std::string_view name) const;
    // How many states lie above this one on the stack (0 on top, and when it is not on the stack).
    int StatesAbove(std::string_view name) const;

    // Requests for this frame's change, applied after the state updates; a second request in one
    // frame is dropped. With popCurrState the top state is popped before the push.
    void PushState(std::string_view name, bool popCurrState = false);
    void PopState(int numToPop = 1);

    // A slide from one screen to the next holds the stack from the moment the board starts moving until
    // it arrives (ReleaseSlide, just before the slide makes its own push or pop). Requests made in
    // between are dropped with a line: a key, a tap or the window's focus arriving mid-slide cannot put
    // a screen on the stack that the slide's end would then pop instead of the one it left.
    void HoldForSlide() { slideHeld_ = true; }
    void ReleaseSlide() { slideHeld_ = false; }
    bool IsHeldForSlide() const { return slideHeld_; }

    // The stack, or nullptr before the first frame.
    const FiniteStateMachine* FSM() const { return fsm_.get(); }

private:
    std::unique_ptr<FiniteStateMachine> fsm_;
    StateChangeRequest change_;
    bool slideHeld_ = false;
    std::vector<std::unique_ptr<EventState>> screens_;
};
