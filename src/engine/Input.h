// This frame's touches, mouse and keys, filled by the backend before the per-frame updates.
#pragma once
#include "engine/Maths.h"

#include <vector>

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger; positions are pixels with the origin at the bottom left of the screen.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
    None,
    F,
    F11,
    Escape,
    Menu,
    Return,
    KeypadEnter,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Space,
    PageUp,
    PageDown,
    Home,
    End,
    Tab,
    BackTab, // Tab with Shift held
    Other,   // any other key but a modifier: the game gives it no meaning, but it was pressed
    // The letters level play answers (undo, redo, restart, hint) and the keypad's digits (the board's
    // eight directions), whatever Num Lock says.
    Z,
    Y,
    R,
    H,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    Count
};

struct InputFrame {
    std::vector<Touch> touches;
    bool mousePresent = true;
    bool mouseDown[3] = {false, false, false}; // held this frame
    Vector2 mousePosition;
    float mouseScroll = 0;         // wheel steps this frame, positive away from the user (scrolls up)
    std::vector<KeyCode> keysDown; // went down this frame
    bool altHeld = false;          // an Alt key was held as a key went down, or is held now
    bool ctrlHeld = false;         // the same for Control (or the Command key)
    bool shiftHeld = false;        // and for Shift
};

namespace Input {
// Backends call this once per frame; it derives the went-down and went-up tests.
void SetFrame(const InputFrame& frame);
void Reset();

int TouchCount();
const Touch& GetTouch(int index);
const std::vector<Touch>& Touches();
bool TouchSupported();
void SetTouchSupported(bool supported);

bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
Vector2 MousePosition();
bool MousePresent();
// Wheel steps this frame, positive away from the user.
float MouseScrollDelta();

// With Alt held, Return and keypad Enter are the full-screen chord, not a key press of their own.
bool GetKeyDown(KeyCode key);
// Takes the key out of this frame's keys, so the readers after this one do not see it: what answers a key
// over the screens keeps the screens below from answering it too. True when it was down.
bool TakeKeyDown(KeyCode key);
// Some key went down this frame, the full-screen chord included.
bool AnyKeyDown();
bool AltHeld();
// Control (or Command) and Shift, held as this frame's keys went down: the chords of undo and redo.
bool CtrlHeld();
bool ShiftHeld();
// The full-screen keys went down this frame: F, F11, or Alt with Return or keypad Enter.
bool FullScreenKeyDown();
} // namespace Input
