// The browser backend: the page's canvas and events as the game's screen and input, and the display
// services a page has.
#pragma once
#include "engine/Application.h"
#include "engine/Display.h"
#include "platform/shared/FingerTracker.h"
#include "platform/web/WebCanvas.h"

#include <deque>

// One per page. The page's events arrive between frames through the tavo_web_* entry points and are
// gathered into the next frame's input, the desktop's way: fingers through FingerTracker, the mouse's
// left button with a press reported where it went down, wheel steps, and the game's keys. The canvas
// is drawn at the device pixel ratio and follows the page's size.
class WebBackend : public IBackend, public IDisplay {
public:
    WebBackend();
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    bool Ok() const { return canvas_.Ok(); }

    bool PollInput(InputFrame& input) override;
    float FrameDelta() override;
    bool TakePauseChange(bool& paused) override;
    bool DrawingSize(int& width, int& height) const override;
    bool TakeRedrawRequest() override;
    void Present(const DrawList& list) override;
    void EndFrame(Scene& scene) override;

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    Rect SafeArea() const override { return safe_; }
    void SetResolution(int, int, bool) override {}
    bool FullScreen() const override { return false; }
    void SetFullScreen(bool) override {}
    void SetVSyncCount(int count) override { vSync_ = count; }
    int VSyncCount() const override { return vSync_; }
    bool IsMobile() const override;
    std::string SystemLanguage() const override;
    void Quit() override {}

    // The page's events (library_tavo.js), in pixels of the canvas from its top left.
    void Touch(int kind, int id, float x, float y);
    void Mouse(int kind, float x, float y);
    void Wheel(float steps);
    void Key(int key, bool alt, bool ctrl, bool shift);
    void Hidden(bool hidden);
    void TouchesLost();
    void Resized() { sizeChanged_ = true; }

    static constexpr float kMaxFrameDelta = 0.1f;

private:
    void UpdateSize();
    Vector2 ToScreen(float x, float y) const;

    WebCanvas canvas_;
    FingerTracker touches_;
    int width_ = 1, height_ = 1;
    Rect safe_;
    int vSync_ = 1;
    bool sizeChanged_ = true, redrawRequested_ = true;
    bool mouseHeld_ = false, mouseUpPending_ = false, pressedThisFrame_ = false;
    Vector2 mousePosition_, pressedAt_;
    float wheel_ = 0;
    std::vector<KeyCode> keys_;
    bool alt_ = false, ctrl_ = false, shift_ = false;
    bool paused_ = false;
    std::deque<bool> pauseChanges_;
    double lastNow_ = 0;
};
