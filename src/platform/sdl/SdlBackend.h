// The windowed backend: an SDL2 window, its events as input, drawing, and the display services.
#pragma once
#include "engine/Application.h"
#include "engine/Display.h"
#include "platform/sdl/MeshRenderer2D.h"
#include "platform/sdl/WindowPlacement.h"
#include "platform/shared/FingerTracker.h"

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <memory>

class SdlBackend : public IBackend, public IDisplay {
public:
    // A resizable, high-DPI aware window of the given size in window units.
    SdlBackend(int windowWidth = 540, int windowHeight = 960)
        : SdlBackend(WindowPlacement{windowWidth, windowHeight, std::nullopt, std::nullopt, false}) {}
    // A window placed as given, kept on a display. Without a display to show it on
    // (only a fallback driver that was not asked for), no window is made.
    explicit SdlBackend(const WindowPlacement& placement);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // False when no window could be made (logged); the game cannot run then.
    bool ok() const { return _Renderer != nullptr; }

    bool PollInput(InputFrame& input) override;
    float FrameDelta() override;
    bool TakePauseChange(bool& paused) override;
    bool DrawingSize(int& width, int& height) const override;
    bool TakeRedrawRequest() override;
    void Present(const DrawList& list) override;
    void EndFrame(Scene& scene) override;

    int width() const override { return _DrawW; }
    int height() const override { return _DrawH; }
    std::vector<Resolution> resolutions() const override;
    Resolution currentResolution() const override;
    void SetResolution(int w, int h, bool fullScreen) override;
    bool fullScreen() const override;
    void SetFullScreen(bool fullScreen) override;
    void SetVSyncCount(int count) override;
    int vSyncCount() const override { return _VSync; }
    bool isMobile() const override;
    std::string systemLanguage() const override;
    void Quit() override { _QuitRequested = true; }

    MeshRenderer2D* drawer() { return _Drawer.get(); }
    // The window as it is now, placed so that it opens there again; while it fills the screen only
    // fullScreen is meaningful.
    WindowPlacement placement() const;

    static constexpr float MAX_FRAME_DELTA = 0.1f;
    // The frame rate when the display does not say its refresh rate.
    static constexpr int DEFAULT_FRAME_RATE = 60;
    // Seconds between frames: one refresh of the window's display.
    float frameInterval() const { return _FrameInterval; }

    // A remembered window place checked against the displays: moved wholly onto the display it is on
    // when it fits, forgotten (centred) when it is on none; a size too large for that display (the first
    // one without a place) fitted to it (FitToArea), with a warning in the log.
    static WindowPlacement OnDisplay(WindowPlacement placement);

private:
    static bool HasDisplay();
    void UpdateDrawableSize();
    void WaitForFrame();
    void UpdateFrameInterval();
    void SetPaused(bool paused);
    Vector2 MouseToScreen(int x, int y) const;

    SDL_Window* _Window = nullptr;
    SDL_Renderer* _Renderer = nullptr;
    std::unique_ptr<MeshRenderer2D> _Drawer;
    FingerTracker _Touches;
    int _DrawW = 0, _DrawH = 0;
    int _VSync = 1;
    bool _QuitRequested = false;
    bool _MouseHeld = false, _MouseUpPending = false;
    Vector2 _MousePosition;
    bool _Paused = false;
    std::deque<bool> _PauseChanges;
    uint64_t _LastCounter = 0;
    uint64_t _FrameStart = 0;   // performance counter when the last frame began; 0 before the first
    uint64_t _NextFrameDue = 0; // when the next frame falls due
    float _FrameInterval = 1.0f / DEFAULT_FRAME_RATE;
    bool _PresentedLastFrame = false;
    bool _RedrawRequested = true;
    // Where the window opened less where it was asked to: what the window manager adds to a place.
    struct {
        int x = 0, y = 0;
    } openedShift;
};
