// The page's canvas, events, frame timing and display services.
#include "platform/web/WebBackend.h"

#include "engine/Audio.h"
#include "engine/Log.h"
#include "platform/shared/PointerConversion.h"
#include "platform/shared/SystemLanguage.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

extern "C" {
void tavo_page_size(void* out);
char* tavo_page_language();
int tavo_page_mobile();
void tavo_page_listen();
}

namespace {
WebBackend* g_Backend = nullptr;

// The page's key numbers (library_tavo.js) in the game's order.
constexpr KeyCode KEYS[] = {KeyCode::None,       KeyCode::F,        KeyCode::F11,         KeyCode::Escape,
                            KeyCode::Menu,       KeyCode::Return,   KeyCode::KeypadEnter, KeyCode::LeftArrow,
                            KeyCode::RightArrow, KeyCode::UpArrow,  KeyCode::DownArrow,   KeyCode::Space,
                            KeyCode::PageUp,     KeyCode::PageDown, KeyCode::Home,        KeyCode::End};
} // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void tavo_web_touch(int kind, int id, float x, float y) {
    if (g_Backend) g_Backend->Touch(kind, id, x, y);
}
EMSCRIPTEN_KEEPALIVE void tavo_web_mouse(int kind, float x, float y) {
    if (g_Backend) g_Backend->Mouse(kind, x, y);
}
EMSCRIPTEN_KEEPALIVE void tavo_web_wheel(float steps) {
    if (g_Backend) g_Backend->Wheel(steps);
}
EMSCRIPTEN_KEEPALIVE void tavo_web_key(int key, int alt) {
    if (g_Backend) g_Backend->Key(key, alt != 0);
}
EMSCRIPTEN_KEEPALIVE void tavo_web_hidden(int hidden) {
    if (g_Backend) g_Backend->Hidden(hidden != 0);
}
EMSCRIPTEN_KEEPALIVE void tavo_web_touches_lost() {
    if (g_Backend) g_Backend->TouchesLost();
}
EMSCRIPTEN_KEEPALIVE void tavo_web_resized() {
    if (g_Backend) g_Backend->Resized();
}
}

WebBackend::WebBackend() {
    g_Backend = this;
    if (!_Canvas.Open()) return;
    tavo_page_listen();
    UpdateSize();
    _LastNow = emscripten_get_now();
    Display::Install(this);
}

WebBackend::~WebBackend() {
    if (&Display::Get() == this) Display::Install(nullptr);
    if (g_Backend == this) g_Backend = nullptr;
}

void WebBackend::UpdateSize() {
    struct {
        int width, height;
        float left, right, top, bottom;
    } page{};
    tavo_page_size(&page);
    _Width = page.width;
    _Height = page.height;
    _Safe = {page.left, page.bottom, std::max(1.0f, float(_Width) - page.left - page.right),
             std::max(1.0f, float(_Height) - page.top - page.bottom)};
    _SizeChanged = false;
    _RedrawRequested = true;
}

Vector2 WebBackend::ToScreen(float x, float y) const {
    return ToBottomLeft(x, y, 1, 1, _Height);
}

void WebBackend::Touch(int kind, int id, float x, float y) {
    const Vector2 p = ToScreen(x, y);
    if (kind == 0)
        _Touches.Down(id, p);
    else if (kind == 1)
        _Touches.Move(id, p);
    else
        _Touches.Up(id, p);
    Input::SetTouchSupported(true);
}

void WebBackend::Mouse(int kind, float x, float y) {
    _MousePosition = ToScreen(x, y);
    if (kind == 0) {
        // The press is reported where it happened, however far the mouse went on in this frame.
        if (!_PressedThisFrame) _PressedAt = _MousePosition;
        _MouseHeld = true;
        _MouseUpPending = false;
        _PressedThisFrame = true;
    } else if (kind == 2 && _MouseHeld) {
        if (_PressedThisFrame)
            _MouseUpPending = true;
        else
            _MouseHeld = false;
    }
}

void WebBackend::Wheel(float steps) {
    _Wheel += steps;
}

void WebBackend::Key(int key, bool alt) {
    if (key <= 0 || key >= int(std::size(KEYS))) return;
    _Keys.push_back(KEYS[key]);
    _Alt = _Alt || alt;
}

void WebBackend::Hidden(bool hidden) {
    if (hidden) _Touches.CancelAll();
    if (hidden == _Paused) return;
    _Paused = hidden;
    _PauseChanges.push_back(hidden);
    if (!hidden) _RedrawRequested = true;
}

void WebBackend::TouchesLost() {
    _Touches.CancelAll();
    _MouseHeld = false;
}

bool WebBackend::PollInput(InputFrame& input) {
    if (_SizeChanged) UpdateSize();
    input.keysDown = std::exchange(_Keys, {});
    input.altHeld = std::exchange(_Alt, false);
    input.mouseScroll = std::exchange(_Wheel, 0.0f);
    input.touches = _Touches.TakeFrame();
    input.mousePresent = true;
    input.mouseDown[0] = _MouseHeld;
    input.mousePosition = _PressedThisFrame ? _PressedAt : _MousePosition;
    // A click that began and ended between two frames still shows as held for one frame.
    if (_MouseUpPending) _MouseHeld = false;
    _MouseUpPending = _PressedThisFrame = false;
    return true;
}

float WebBackend::FrameDelta() {
    const double now = emscripten_get_now();
    const float seconds = float((now - _LastNow) / 1000.0);
    _LastNow = now;
    return std::clamp(seconds, 0.0f, MAX_FRAME_DELTA);
}

bool WebBackend::TakePauseChange(bool& paused) {
    if (_PauseChanges.empty()) return false;
    paused = _PauseChanges.front();
    _PauseChanges.pop_front();
    return true;
}

bool WebBackend::DrawingSize(int& width, int& height) const {
    if (!_Canvas.ok()) return false;
    width = _Width;
    height = _Height;
    return true;
}

bool WebBackend::TakeRedrawRequest() {
    return std::exchange(_RedrawRequested, false);
}

void WebBackend::Present(const DrawList& list) {
    _Canvas.Submit(list);
}

void WebBackend::EndFrame(Scene&) {
    Audio::Get().Update();
}

bool WebBackend::isMobile() const {
    return tavo_page_mobile() != 0;
}

std::string WebBackend::systemLanguage() const {
    char* locale = tavo_page_language();
    std::string name = LanguageNameFromLocale(locale ? locale : "en");
    std::free(locale);
    return name;
}
