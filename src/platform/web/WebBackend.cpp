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
// UpdateSize hands over a zeroed block of two ints followed by four floats. That field order is
// part of this call's contract, since a void pointer lets the compiler check nothing.
void tavo_page_size(void* out);
// The caller owns the returned string: SystemLanguage releases it with std::free, so it has to
// come from malloc.
char* tavo_page_language();
int tavo_page_mobile();
void tavo_page_listen();
}

namespace {
// Where the tavo_web_* entry points deliver the page's events. While it is null, before
// construction or after destruction, they drop the event.
WebBackend* gBackend = nullptr;

// The page's key numbers (library_tavo.js) in the game's order.
constexpr KeyCode kPageKeys[] = {
    KeyCode::None,      KeyCode::F,           KeyCode::F11,       KeyCode::Escape,     KeyCode::Menu,
    KeyCode::Return,    KeyCode::KeypadEnter, KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow,
    KeyCode::DownArrow, KeyCode::Space,       KeyCode::PageUp,    KeyCode::PageDown,   KeyCode::Home,
    KeyCode::End,       KeyCode::Tab,         KeyCode::BackTab,   KeyCode::Other,      KeyCode::Z,
    KeyCode::Y,         KeyCode::R,           KeyCode::H,         KeyCode::Keypad1,    KeyCode::Keypad2,
    KeyCode::Keypad3,   KeyCode::Keypad4,     KeyCode::Keypad5,   KeyCode::Keypad6,    KeyCode::Keypad7,
    KeyCode::Keypad8,   KeyCode::Keypad9};
// The modifiers the page reports with a key, as bits.
constexpr int kAltBit = 1, kCtrlBit = 2, kShiftBit = 4;
} // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void tavo_web_touch(int kind, int id, float x, float y) {
    if (gBackend) gBackend->Touch(kind, id, x, y);
}
EMSCRIPTEN_KEEPALIVE void tavo_web_mouse(int kind, float x, float y) {
    if (gBackend) gBackend->Mouse(kind, x, y);
}
EMSCRIPTEN_KEEPALIVE void tavo_web_wheel(float steps) {
    if (gBackend) gBackend->Wheel(steps);
}
// Splits the modifier bits into flags: 5 is 1 + 4, so alt and shift are held and ctrl is not.
EMSCRIPTEN_KEEPALIVE void tavo_web_key(int key, int modifiers) {
    if (gBackend)
        gBackend->Key(key, (modifiers & kAltBit) != 0, (modifiers & kCtrlBit) != 0,
                      (modifiers & kShiftBit) != 0);
}
EMSCRIPTEN_KEEPALIVE void tavo_web_hidden(int hidden) {
    if (gBackend) gBackend->Hidden(hidden != 0);
}
EMSCRIPTEN_KEEPALIVE void tavo_web_touches_lost() {
    if (gBackend) gBackend->TouchesLost();
}
EMSCRIPTEN_KEEPALIVE void tavo_web_resized() {
    if (gBackend) gBackend->Resized();
}
}

// The order matters: gBackend is set before the page starts listening, so the first event finds
// its target, and the size is read before Display is installed, so nobody sees the 1 x 1 default.
// Without a canvas it stops early, and Ok() then reports false.
WebBackend::WebBackend() {
    gBackend = this;
    if (!canvas_.Open()) return;
    tavo_page_listen();
    UpdateSize();
    // Gives the first FrameDelta a starting point; measured from zero it would cover the time
    // since the page's clock began.
    lastNow_ = emscripten_get_now();
    Display::Install(this);
}

// Both pointers are cleared just when they still name this object, so a backend that has since
// taken over stays in place.
WebBackend::~WebBackend() {
    if (&Display::Get() == this) Display::Install(nullptr);
    if (gBackend == this) gBackend = nullptr;
}

void WebBackend::UpdateSize() {
    struct {
        int width, height;
        float left, right, top, bottom;
    } page{};
    tavo_page_size(&page);
    width_ = page.width;
    height_ = page.height;
    // Turns the four insets into a rectangle counted from the bottom left. A 1000 x 600 canvas
    // with left and right 50, top 20 and bottom 30 gives {50, 30, 900, 550}. Insets larger than
    // the page still leave a size of 1.
    safe_ = {page.left, page.bottom, std::max(1.0f, float(width_) - page.left - page.right),
             std::max(1.0f, float(height_) - page.top - page.bottom)};
    sizeChanged_ = false;
    redrawRequested_ = true;
}

// Events come in canvas pixels already, so both scales are 1 and just y is turned: at height 600 a
// y of 100 becomes 500.
Vector2 WebBackend::ToScreen(float x, float y) const {
    return ToBottomLeft(x, y, 1, 1, height_);
}

// Kind 0 is down and 1 is move; any other value ends the finger.
void WebBackend::Touch(int kind, int id, float x, float y) {
    const Vector2 p = ToScreen(x, y);
    if (kind == 0)
        touches_.Down(id, p);
    else if (kind == 1)
        touches_.Move(id, p);
    else
        touches_.Up(id, p);
    Input::SetTouchSupported(true);
}

// Kind 0 presses, 2 releases, and other kinds merely move the pointer. With a press at x 10, a
// move to 40 and a release inside one frame, PollInput reports the button held at 10, then
// released at 40 in the next frame.
void WebBackend::Mouse(int kind, float x, float y) {
    mousePosition_ = ToScreen(x, y);
    if (kind == 0) {
        // The press is reported where it happened, however far the mouse went on in this frame.
        if (!pressedThisFrame_) pressedAt_ = mousePosition_;
        mouseHeld_ = true;
        // A new press cancels a release still waiting from the same frame, so press, release,
        // press ends with the button held.
        mouseUpPending_ = false;
        pressedThisFrame_ = true;
    } else if (kind == 2 && mouseHeld_) {
        if (pressedThisFrame_)
            mouseUpPending_ = true;
        else
            mouseHeld_ = false;
    }
}

void WebBackend::Wheel(float steps) {
    wheel_ += steps;
}

// Key 0 and numbers past the table are dropped. Modifiers add up until PollInput takes them, so
// one held with a single key applies to the whole frame's keys.
void WebBackend::Key(int key, bool alt, bool ctrl, bool shift) {
    if (key <= 0 || key >= int(std::size(kPageKeys))) return;
    keys_.push_back(kPageKeys[key]);
    alt_ = alt_ || alt;
    ctrl_ = ctrl_ || ctrl;
    shift_ = shift_ || shift;
}

// Repeated reports of the same state are ignored, so the queue holds real changes in turn. Fingers
// are ended before that check, even on a repeated hide.
void WebBackend::Hidden(bool hidden) {
    if (hidden) touches_.CancelAll();
    if (hidden == paused_) return;
    paused_ = hidden;
    pauseChanges_.push_back(hidden);
    if (!hidden) redrawRequested_ = true;
}

void WebBackend::TouchesLost() {
    touches_.CancelAll();
    mouseHeld_ = false;
}

// Hands over what the events gathered and empties it in the same step, so a key or wheel step is
// reported in one frame. The size is refreshed first; several resize events between two frames
// cost one measurement.
bool WebBackend::PollInput(InputFrame& input) {
    if (sizeChanged_) UpdateSize();
    input.keysDown = std::exchange(keys_, {});
    input.altHeld = std::exchange(alt_, false);
    input.ctrlHeld = std::exchange(ctrl_, false);
    input.shiftHeld = std::exchange(shift_, false);
    input.mouseScroll = std::exchange(wheel_, 0.0f);
    input.touches = touches_.TakeFrame();
    input.mousePresent = true;
    input.mouseDown[0] = mouseHeld_;
    input.mousePosition = pressedThisFrame_ ? pressedAt_ : mousePosition_;
    // A click that began and ended between two frames still shows as held for one frame.
    if (mouseUpPending_) mouseHeld_ = false;
    mouseUpPending_ = pressedThisFrame_ = false;
    return true;
}

// A 16 ms frame gives 0.016; after 5 seconds without frames the result is 0.1, not 5. The clock
// still moves to the present, so the time cut off is not made up later.
float WebBackend::FrameDelta() {
    const double now = emscripten_get_now();
    const float seconds = float((now - lastNow_) / 1000.0);
    lastNow_ = now;
    return std::clamp(seconds, 0.0f, kMaxFrameDelta);
}

// Gives out one change per call, oldest first: a hide and a show between two frames come out as
// true, then false.
bool WebBackend::TakePauseChange(bool& paused) {
    if (pauseChanges_.empty()) return false;
    paused = pauseChanges_.front();
    pauseChanges_.pop_front();
    return true;
}

bool WebBackend::DrawingSize(int& width, int& height) const {
    if (!canvas_.Ok()) return false;
    width = width_;
    height = height_;
    return true;
}

bool WebBackend::TakeRedrawRequest() {
    return std::exchange(redrawRequested_, false);
}

void WebBackend::Present(const DrawList& list) {
    canvas_.Submit(list);
}

void WebBackend::EndFrame(Scene&) {
    Audio::Get().Update();
}

bool WebBackend::IsMobile() const {
    return tavo_page_mobile() != 0;
}

std::string WebBackend::SystemLanguage() const {
    char* locale = tavo_page_language();
    // The name is built from a copy of the locale, so the page's string can be freed right after;
    // a null locale counts as English.
    std::string name = LanguageNameFromLocale(locale ? locale : "en");
    std::free(locale);
    return name;
}
