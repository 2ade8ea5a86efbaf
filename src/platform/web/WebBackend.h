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

    bool ok() const { return _Canvas.ok(); }

    bool PollInput(InputFrame& input) override;
    float FrameDelta() override;
    bool TakePauseChange(bool& paused) override;
    bool DrawingSize(int& width, int& height) const override;
    bool TakeRedrawRequest() override;
    void Present(const DrawList& list) override;
    void EndFrame(Scene& scene) override;

    int width() const override { return _Width; }
    int height() const override { return _Height; }
    Rect safeArea() const override { return _Safe; }
    void SetResolution(int, int, bool) override {}
    bool fullScreen() const override { return false; }
    void SetFullScreen(bool) override {}
    void SetVSyncCount(int count) override { _VSync = count; }
    int vSyncCount() const override { return _VSync; }
    bool isMobile() const override;
    std::string systemLanguage() const override;
    void Quit() override {}

    // The page's events (library_tavo.js), in pixels of the canvas from its top left.
    void Touch(int kind, int id, float x, float y);
    void Mouse(int kind, float x, float y);
    void Wheel(float steps);
    void Key(int key, bool alt);
    void Hidden(bool hidden);
    void TouchesLost();
    void Resized() { _SizeChanged = true; }

    static constexpr float MAX_FRAME_DELTA = 0.1f;

private:
    void UpdateSize();
    Vector2 ToScreen(float x, float y) const;

    WebCanvas _Canvas;
    FingerTracker _Touches;
    int _Width = 1, _Height = 1;
    Rect _Safe;
    int _VSync = 1;
    bool _SizeChanged = true, _RedrawRequested = true;
    bool _MouseHeld = false, _MouseUpPending = false, _PressedThisFrame = false;
    Vector2 _MousePosition, _PressedAt;
    float _Wheel = 0;
    std::vector<KeyCode> _Keys;
    bool _Alt = false;
    bool _Paused = false;
    std::deque<bool> _PauseChanges;
    double _LastNow = 0;
};
