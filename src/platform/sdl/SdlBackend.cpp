// SDL2 window, events, frame timing and display services.
#include "platform/sdl/SdlBackend.h"

#include "engine/Audio.h"
#include "engine/Log.h"
#include "platform/shared/PointerConversion.h"
#include "platform/shared/SystemLanguage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

namespace {
std::optional<KeyCode> KeyOf(const SDL_Keysym& key) {
    switch (key.scancode) {
    case SDL_SCANCODE_F:
        return KeyCode::F;
    case SDL_SCANCODE_F11:
        return KeyCode::F11;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK:
        return KeyCode::Escape;
    case SDL_SCANCODE_MENU:
    case SDL_SCANCODE_APPLICATION:
        return KeyCode::Menu;
    case SDL_SCANCODE_RETURN:
        return KeyCode::Return;
    case SDL_SCANCODE_KP_ENTER:
        return KeyCode::KeypadEnter;
    case SDL_SCANCODE_LEFT:
        return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT:
        return KeyCode::RightArrow;
    case SDL_SCANCODE_UP:
        return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN:
        return KeyCode::DownArrow;
    case SDL_SCANCODE_SPACE:
        return KeyCode::Space;
    case SDL_SCANCODE_PAGEUP:
        return KeyCode::PageUp;
    case SDL_SCANCODE_PAGEDOWN:
        return KeyCode::PageDown;
    case SDL_SCANCODE_HOME:
        return KeyCode::Home;
    case SDL_SCANCODE_END:
        return KeyCode::End;
    case SDL_SCANCODE_TAB:
        return (key.mod & KMOD_SHIFT) != 0 ? KeyCode::BackTab : KeyCode::Tab;
    case SDL_SCANCODE_Z:
        return KeyCode::Z;
    case SDL_SCANCODE_Y:
        return KeyCode::Y;
    case SDL_SCANCODE_R:
        return KeyCode::R;
    case SDL_SCANCODE_H:
        return KeyCode::H;
    default:
        break;
    }
    // The keypad by its place, whatever Num Lock makes of it.
    if (key.scancode >= SDL_SCANCODE_KP_1 && key.scancode <= SDL_SCANCODE_KP_9)
        return KeyCode(int(KeyCode::Keypad1) + (key.scancode - SDL_SCANCODE_KP_1));
    if (key.sym == SDLK_AC_BACK) return KeyCode::Escape;
    if (key.sym == SDLK_APPLICATION || key.sym == SDLK_MENU) return KeyCode::Menu;
    // A modifier alone is half of a chord, not a key press of its own.
    if (key.scancode >= SDL_SCANCODE_LCTRL && key.scancode <= SDL_SCANCODE_RGUI) return std::nullopt;
    if (key.scancode == SDL_SCANCODE_UNKNOWN) return std::nullopt;
    return KeyCode::Other;
}
// A fallback driver that draws nowhere: a window on it would run unseen.
bool IsFallbackDriver(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}
} // namespace

// SDL must have its video subsystem running, since the current driver is known only then. A
// fallback driver is accepted when SDL_VIDEODRIVER is set to anything non-empty, because a driver
// was then asked for.
bool SdlBackend::HasDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!IsFallbackDriver(driver) || (asked && *asked)) return true;
    const char* display = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    std::string why =
        display && *display ? std::string("DISPLAY=") + display + " cannot be opened" : "DISPLAY is not set";
    if (wayland && *wayland) why += std::string(", WAYLAND_DISPLAY=") + wayland + " cannot be opened";
    Log::Error("No display to open the window on (" + why + "); --headless runs the game without one");
    return false;
}

WindowPlacement SdlBackend::OnDisplay(WindowPlacement p) {
    // A window without a place is centred on the first display.
    int display = 0;
    if (p.x && p.y) {
        // Enough of the title bar must stay on some display to grab it; a window that fits that
        // display is then moved wholly onto it (a remembered place may not suit a new size).
        const SDL_Rect window{*p.x, *p.y, p.width, 48};
        bool seen = false;
        for (int d = 0; d < SDL_GetNumVideoDisplays() && !seen; ++d) {
            SDL_Rect bounds, overlap;
            seen = SDL_GetDisplayBounds(d, &bounds) == 0 && SDL_IntersectRect(&window, &bounds, &overlap) &&
                   overlap.w >= 64 && overlap.h >= 16;
            if (!seen) continue;
            display = d;
            if (p.width <= bounds.w) *p.x = std::clamp(*p.x, bounds.x, bounds.x + bounds.w - p.width);
            if (p.height <= bounds.h) *p.y = std::clamp(*p.y, bounds.y, bounds.y + bounds.h - p.height);
        }
        if (!seen) p.x = p.y = std::nullopt;
    } else {
        p.x = p.y = std::nullopt;
    }
    // The size is fitted to the part of that display the desktop leaves free.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 && SDL_GetDisplayBounds(display, &usable) != 0)
        return p;
    const WindowPlacement fitted = FitToArea(p, DisplayArea{usable.x, usable.y, usable.w, usable.h});
    if (fitted.width != p.width || fitted.height != p.height)
        Log::Warning("A window of " + std::to_string(p.width) + "x" + std::to_string(p.height) +
                     " does not fit the display (" + std::to_string(usable.w) + "x" +
                     std::to_string(usable.h) + " free); it opens at " + std::to_string(fitted.width) + "x" +
                     std::to_string(fitted.height));
    return fitted;
}

WindowPlacement SdlBackend::Placement() const {
    WindowPlacement p;
    if (!window_) return p;
    p.fullScreen = FullScreen();
    SDL_GetWindowSize(window_, &p.width, &p.height);
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    p.x = x - openedShift_.x;
    p.y = y - openedShift_.y;
    return p;
}

SdlBackend::SdlBackend(const WindowPlacement& placement) {
    // Touches come as finger events; SDL must not also turn the mouse into touches.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The game reads keys, never typed text, so the X input method's compose sequences are of no use;
    // reading the locale's table of them at start cost a tenth of the start's processor time. A table the
    // player chose is kept.
    SDL_setenv("XCOMPOSEFILE", "/dev/null", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Cannot start the video system: ") + SDL_GetError());
        return;
    }
    if (!HasDisplay()) return;
    WindowPlacement at = OnDisplay(placement);
    window_ = SDL_CreateWindow("TAVO", at.x.value_or(SDL_WINDOWPOS_CENTERED),
                               at.y.value_or(SDL_WINDOWPOS_CENTERED), at.width, at.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                   (at.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!window_) {
        Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        Log::Error(std::string("Cannot draw in the window: ") + SDL_GetError());
        return;
    }
    // Some window managers put the frame, not the drawing area, where the window was asked for, so it
    // would open lower by its title bar at every start; the shift seen once the renderer has made its
    // window is taken off the place kept.
    if (at.x && at.y) {
        SDL_PumpEvents();
        int x = 0, y = 0;
        SDL_GetWindowPosition(window_, &x, &y);
        openedShift_ = {x - *at.x, y - *at.y};
    }
    SDL_RendererInfo info;
    const Uint32 format = SDL_GetRendererInfo(renderer_, &info) == 0 && info.num_texture_formats > 0
                              ? info.texture_formats[0]
                              : SDL_GetWindowPixelFormat(window_);
    drawer_ = std::make_unique<MeshRenderer2D>(renderer_, format);
    UpdateDrawableSize();
    UpdateFrameInterval();
    lastCounter_ = SDL_GetPerformanceCounter();
    Display::Install(this);
}

SdlBackend::~SdlBackend() {
    if (&Display::Get() == this) Display::Install(nullptr);
    drawer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::UpdateDrawableSize() {
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &drawW_, &drawH_) != 0)
        SDL_GetWindowSize(window_, &drawW_, &drawH_);
    redrawRequested_ = true;
}

void SdlBackend::UpdateFrameInterval() {
    SDL_DisplayMode mode;
    const int display = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
    const int rate = SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                         ? mode.refresh_rate
                         : kDefaultFrameRate;
    frameInterval_ = 1.0f / float(std::clamp(rate, 24, 500));
}

// Sleeps until the next frame is due. Frames fall due one frame interval apart on a fixed schedule, so
// waits rounded to whole milliseconds do not slow the rate. Input wakes the loop sooner, though not within
// half an interval of the last frame, so a stream of pointer motion cannot run frames without limit; the
// frame it brings forward takes the place of the one that was due. After a frame presented with vertical
// sync, the present itself has waited for the display. While nothing moves (RestFor), the loop sleeps on
// the event queue until input arrives or the next thing falls due.
void SdlBackend::WaitForFrame() {
    const double frequency = double(SDL_GetPerformanceFrequency());
    const uint64_t interval = uint64_t(double(frameInterval_) * frequency);
    auto secondsUntil = [&](uint64_t when) {
        const uint64_t now = SDL_GetPerformanceCounter();
        return when > now ? double(when - now) / frequency : 0.0;
    };
    const bool resting = frameStart_ != 0 && restFor_ > double(frameInterval_);
    if (frameStart_ != 0) {
        const bool pacedByPresent =
            !resting && presentedLastFrame_ && vSync_ > 0 && secondsUntil(frameStart_ + interval / 2) <= 0;
        if (!pacedByPresent) {
            if (resting && std::isinf(restFor_)) {
                SDL_WaitEvent(nullptr);
            } else {
                // A rest is counted from the moment the clocks were read for the last frame, so that they
                // have reached what was due when the loop wakes.
                const uint64_t due = resting ? lastCounter_ + uint64_t(restFor_ * frequency) : nextFrameDue_;
                for (double left = secondsUntil(due); left > 0; left = secondsUntil(due))
                    if (SDL_WaitEventTimeout(nullptr, int(std::min(std::ceil(left * 1000), 1e9))) != 0) break;
            }
            const double early = secondsUntil(frameStart_ + interval / 2);
            if (early > 0) SDL_Delay(Uint32(early * 1000));
        }
    }
    const uint64_t now = SDL_GetPerformanceCounter();
    if (resting) {
        // The time slept beyond one frame goes to the clocks, not to the frame's delta: nothing moved
        // meanwhile, and what input starts now must begin with an ordinary step.
        const uint64_t slept = now - lastCounter_;
        const uint64_t rest = slept > interval ? slept - interval : 0;
        restTime_ += float(double(rest) / frequency);
        lastCounter_ += rest;
        nextFrameDue_ = now + interval;
    } else {
        // A frame that ran late (a slow frame, a long present) starts the schedule again from now.
        nextFrameDue_ =
            nextFrameDue_ == 0 || now > nextFrameDue_ + interval ? now + interval : nextFrameDue_ + interval;
    }
    frameStart_ = now;
    presentedLastFrame_ = false;
}

Vector2 SdlBackend::MouseToScreen(int x, int y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    return ToBottomLeft(float(x), float(y), float(drawW_) / float(std::max(ww, 1)),
                        float(drawH_) / float(std::max(wh, 1)), drawH_);
}

void SdlBackend::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    pauseChanges_.push_back(paused);
}

bool SdlBackend::PollInput(InputFrame& input) {
    if (!renderer_ || quitRequested_) return false;
    WaitForFrame();
    input.keysDown.clear();
    input.altHeld = false;
    // A click that began and ended between two frames still shows as held for one frame.
    if (mouseUpPending_) {
        mouseHeld_ = false;
        mouseUpPending_ = false;
    }
    bool pressedThisFrame = false;
    Vector2 pressedAt;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            quitRequested_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                UpdateDrawableSize();
            else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                SetPaused(true);
            else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                     e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                SetPaused(false);
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Lifted fingers and a paused level: the player's attention went elsewhere.
                touches_.CancelAll();
                SetPaused(true);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                SetPaused(false);
            else if (e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
                UpdateFrameInterval();
            // Any of these may leave the window without the picture last shown.
            if (e.window.event != SDL_WINDOWEVENT_MOVED && e.window.event != SDL_WINDOWEVENT_ENTER &&
                e.window.event != SDL_WINDOWEVENT_LEAVE)
                redrawRequested_ = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            drawer_->ForgetBackdrop();
            redrawRequested_ = true;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            Vector2 p = ToBottomLeft(e.tfinger.x, e.tfinger.y, float(drawW_), float(drawH_), drawH_);
            int64_t id = int64_t(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN)
                touches_.Down(id, p);
            else if (e.type == SDL_FINGERMOTION)
                touches_.Move(id, p);
            else
                touches_.Up(id, p);
            Input::SetTouchSupported(true);
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) mousePosition_ = MouseToScreen(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mousePosition_ = MouseToScreen(e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                // The press is reported where it happened, however far the mouse went on in this frame.
                if (!pressedThisFrame) pressedAt = mousePosition_;
                mouseHeld_ = true;
                mouseUpPending_ = false;
                pressedThisFrame = true;
            } else if (pressedThisFrame) {
                mouseUpPending_ = true;
            } else {
                mouseHeld_ = false;
            }
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            input.mouseScroll +=
                e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -float(e.wheel.y) : float(e.wheel.y);
            break;
        case SDL_KEYDOWN: {
            if (e.key.repeat) break;
            // The full-screen keys are the game's to handle (Input::FullScreenKeyDown).
            if ((e.key.keysym.mod & KMOD_ALT) != 0) input.altHeld = true;
            if ((e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0) input.ctrlHeld = true;
            if ((e.key.keysym.mod & KMOD_SHIFT) != 0) input.shiftHeld = true;
            if (auto key = KeyOf(e.key.keysym)) input.keysDown.push_back(*key);
            break;
        }
        default:
            break;
        }
    }
    if (quitRequested_) return false;
    input.touches = touches_.TakeFrame();
    input.mousePresent = true;
    input.mouseDown[0] = mouseHeld_;
    input.mousePosition = pressedThisFrame ? pressedAt : mousePosition_;
    input.altHeld = input.altHeld || (SDL_GetModState() & KMOD_ALT) != 0;
    return true;
}

float SdlBackend::FrameDelta() {
    uint64_t now = SDL_GetPerformanceCounter();
    double seconds = double(now - lastCounter_) / double(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    return std::clamp(float(seconds), 0.0f, kMaxFrameDelta);
}

bool SdlBackend::DrawingSize(int& width, int& height) const {
    if (!drawer_) return false;
    width = drawW_;
    height = drawH_;
    return true;
}

bool SdlBackend::TakeRedrawRequest() {
    return std::exchange(redrawRequested_, false);
}

void SdlBackend::Present(const DrawList& list) {
    if (!drawer_) return;
    drawer_->Submit(list);
    SDL_RenderPresent(renderer_);
    presentedLastFrame_ = true;
}

float SdlBackend::TakeRestTime() {
    return std::exchange(restTime_, 0.0f);
}

void SdlBackend::RestFor(double seconds) {
    restFor_ = seconds;
}

void SdlBackend::EndFrame(Scene&) {
    Audio::Get().Update();
}

bool SdlBackend::TakePauseChange(bool& paused) {
    if (pauseChanges_.empty()) return false;
    paused = pauseChanges_.front();
    pauseChanges_.pop_front();
    return true;
}

std::vector<Resolution> SdlBackend::Resolutions() const {
    std::vector<Resolution> out;
    int display = window_ ? std::max(0, SDL_GetWindowDisplayIndex(window_)) : 0;
    int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
        Resolution r{mode.w, mode.h, mode.refresh_rate};
        auto same = std::find_if(out.begin(), out.end(), [&](const Resolution& o) {
            return o.width == r.width && o.height == r.height;
        });
        if (same == out.end())
            out.push_back(r);
        else
            same->refreshRate = std::max(same->refreshRate, r.refreshRate);
    }
    std::sort(out.begin(), out.end(), [](const Resolution& a, const Resolution& b) {
        return a.width != b.width ? a.width < b.width : a.height < b.height;
    });
    if (out.empty()) out.push_back(CurrentResolution());
    return out;
}

Resolution SdlBackend::CurrentResolution() const {
    SDL_DisplayMode mode;
    if (FullScreen() && SDL_GetWindowDisplayMode(window_, &mode) == 0)
        return {mode.w, mode.h, mode.refresh_rate};
    return {drawW_, drawH_, 60};
}

void SdlBackend::SetResolution(int w, int h, bool full) {
    if (!window_ || w <= 0 || h <= 0) return;
    if (FullScreen()) SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, w, h);
    if (full) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    UpdateDrawableSize();
}

bool SdlBackend::FullScreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlBackend::SetFullScreen(bool full) {
    if (!window_ || full == FullScreen()) return;
    if (SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("Cannot change full screen: ") + SDL_GetError());
    UpdateDrawableSize();
}

void SdlBackend::SetVSyncCount(int count) {
    vSync_ = std::max(0, count);
    if (renderer_ && SDL_RenderSetVSync(renderer_, vSync_ > 0 ? 1 : 0) != 0)
        Log::Warning(std::string("Cannot change vertical sync: ") + SDL_GetError());
}

bool SdlBackend::IsMobile() const {
    std::string platform = SDL_GetPlatform();
    return platform == "Android" || platform == "iOS";
}

std::string SdlBackend::SystemLanguage() const {
    std::string name = "English";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language)
            name = LanguageNameFromLocale(std::string(locales[0].language) +
                                          (locales[0].country ? std::string("_") + locales[0].country : ""));
        SDL_free(locales);
    }
    return name;
}
