// Per-frame input state.
#include "engine/Input.h"

#include <algorithm>

namespace Input {
namespace {
InputFrame gFrame;
bool gPrevMouse[3] = {false, false, false};
bool gMouseDown[3] = {false, false, false};
bool gMouseUp[3] = {false, false, false};
bool gTouchSupported = false;
bool gFullScreenChord = false;

bool IsEnter(KeyCode key) {
    return key == KeyCode::Return || key == KeyCode::KeypadEnter;
}
} // namespace

void SetFrame(const InputFrame& frame) {
    // The old button states must be saved before the new frame overwrites them, or the edge tests
    // below would compare the frame with itself.
    for (int i = 0; i < 3; ++i) gPrevMouse[i] = gFrame.mouseDown[i];
    gFrame = frame;
    gFullScreenChord = false;
    // Enter pressed with Alt is moved out of keysDown into the chord flag, so GetKeyDown() and
    // TakeKeyDown() cannot also report it as a plain Enter.
    if (gFrame.altHeld) {
        auto& keys = gFrame.keysDown;
        gFullScreenChord = std::find_if(keys.begin(), keys.end(), IsEnter) != keys.end();
        keys.erase(std::remove_if(keys.begin(), keys.end(), IsEnter), keys.end());
    }
    for (int i = 0; i < 3; ++i) {
        // An edge needs two frames that differ: up then held gives down, held then up gives up,
        // and a button held through both gives neither.
        gMouseDown[i] = gFrame.mouseDown[i] && !gPrevMouse[i];
        gMouseUp[i] = !gFrame.mouseDown[i] && gPrevMouse[i];
    }
}

void Reset() {
    // Clearing the previous states too keeps a button held before the reset from giving an up
    // edge. Touch support is not per-frame state and stays as set.
    gFrame = InputFrame{};
    gFullScreenChord = false;
    for (int i = 0; i < 3; ++i) gPrevMouse[i] = gMouseDown[i] = gMouseUp[i] = false;
}

int TouchCount() {
    return int(gFrame.touches.size());
}
const Touch& GetTouch(int index) {
    // An index out of range, a negative one included, throws std::out_of_range.
    return gFrame.touches.at(size_t(index));
}
const std::vector<Touch>& Touches() {
    return gFrame.touches;
}
bool TouchSupported() {
    return gTouchSupported;
}
void SetTouchSupported(bool supported) {
    gTouchSupported = supported;
}

static bool ValidButton(int b) {
    return b >= 0 && b < 3;
}
bool GetMouseButton(int button) {
    return ValidButton(button) && gFrame.mouseDown[button];
}
bool GetMouseButtonDown(int button) {
    return ValidButton(button) && gMouseDown[button];
}
bool GetMouseButtonUp(int button) {
    return ValidButton(button) && gMouseUp[button];
}
Vector2 MousePosition() {
    return gFrame.mousePosition;
}
bool MousePresent() {
    return gFrame.mousePresent;
}
float MouseScrollDelta() {
    return gFrame.mouseScroll;
}

bool GetKeyDown(KeyCode key) {
    return std::find(gFrame.keysDown.begin(), gFrame.keysDown.end(), key) != gFrame.keysDown.end();
}
bool TakeKeyDown(KeyCode key) {
    auto& keys = gFrame.keysDown;
    // Moves the other keys to the front in their order and returns where they end, so repeated
    // entries of the key go in one call.
    const auto end = std::remove(keys.begin(), keys.end(), key);
    const bool down = end != keys.end();
    keys.erase(end, keys.end());
    return down;
}

bool AnyKeyDown() {
    // The chord is tested apart because SetFrame() took its Enter key out of keysDown.
    return !gFrame.keysDown.empty() || gFullScreenChord;
}
bool AltHeld() {
    return gFrame.altHeld;
}
bool CtrlHeld() {
    return gFrame.ctrlHeld;
}
bool ShiftHeld() {
    return gFrame.shiftHeld;
}
bool FullScreenKeyDown() {
    return gFullScreenChord || GetKeyDown(KeyCode::F) || GetKeyDown(KeyCode::F11);
}
} // namespace Input
