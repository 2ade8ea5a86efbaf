// Per-frame input state.
#include "engine/Input.h"

#include <algorithm>

namespace Input {
namespace {
InputFrame g_Frame;
bool g_PrevMouse[3] = {false, false, false};
bool g_MouseDown[3] = {false, false, false};
bool g_MouseUp[3] = {false, false, false};
bool g_TouchSupported = false;
bool g_FullScreenChord = false;

bool IsEnter(KeyCode key) {
    return key == KeyCode::Return || key == KeyCode::KeypadEnter;
}
} // namespace

void SetFrame(const InputFrame& frame) {
    for (int i = 0; i < 3; ++i) g_PrevMouse[i] = g_Frame.mouseDown[i];
    g_Frame = frame;
    g_FullScreenChord = false;
    if (g_Frame.altHeld) {
        auto& keys = g_Frame.keysDown;
        g_FullScreenChord = std::find_if(keys.begin(), keys.end(), IsEnter) != keys.end();
        keys.erase(std::remove_if(keys.begin(), keys.end(), IsEnter), keys.end());
    }
    for (int i = 0; i < 3; ++i) {
        g_MouseDown[i] = g_Frame.mouseDown[i] && !g_PrevMouse[i];
        g_MouseUp[i] = !g_Frame.mouseDown[i] && g_PrevMouse[i];
    }
}

void Reset() {
    g_Frame = InputFrame{};
    g_FullScreenChord = false;
    for (int i = 0; i < 3; ++i) g_PrevMouse[i] = g_MouseDown[i] = g_MouseUp[i] = false;
}

int touchCount() {
    return int(g_Frame.touches.size());
}
const Touch& GetTouch(int index) {
    return g_Frame.touches.at(size_t(index));
}
const std::vector<Touch>& touches() {
    return g_Frame.touches;
}
bool touchSupported() {
    return g_TouchSupported;
}
void SetTouchSupported(bool supported) {
    g_TouchSupported = supported;
}

static bool ValidButton(int b) {
    return b >= 0 && b < 3;
}
bool GetMouseButton(int button) {
    return ValidButton(button) && g_Frame.mouseDown[button];
}
bool GetMouseButtonDown(int button) {
    return ValidButton(button) && g_MouseDown[button];
}
bool GetMouseButtonUp(int button) {
    return ValidButton(button) && g_MouseUp[button];
}
Vector2 mousePosition() {
    return g_Frame.mousePosition;
}
bool mousePresent() {
    return g_Frame.mousePresent;
}
float mouseScrollDelta() {
    return g_Frame.mouseScroll;
}

bool GetKeyDown(KeyCode key) {
    return std::find(g_Frame.keysDown.begin(), g_Frame.keysDown.end(), key) != g_Frame.keysDown.end();
}
bool AnyKeyDown() {
    return !g_Frame.keysDown.empty() || g_FullScreenChord;
}
bool altHeld() {
    return g_Frame.altHeld;
}
bool FullScreenKeyDown() {
    return g_FullScreenChord || GetKeyDown(KeyCode::F) || GetKeyDown(KeyCode::F11);
}
} // namespace Input
