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
    bool Ok() const { return renderer_ != nullptr; }

    bool PollInput(InputFrame& input) override;
    float FrameDelta() override;
    float TakeRestTime() override;
    void RestFor(double seconds) override;
    bool TakePauseChange(bool& paused) override;
    bool DrawingSize(int& width, int& height) const override;
    bool TakeRedrawRequest() override;
    void Present(const DrawList& list) override;
    void EndFrame(Scene& scene) override;

    int Width() const override { return drawW_; }
    int Height() const override { return drawH_; }
    std::vector<Resolution> Resolutions() const override;
    Resolution CurrentResolution() const override;
    void SetResolution(int w, int h, bool fullScreen) override;
    bool FullScreen() const override;
    void SetFullScreen(bool fullScreen) override;
    void SetVSyncCount(int count) override;
    int VSyncCount() const override { return vSync_; }
    bool IsMobile() const override;
    std::string SystemLanguage() const override;
    void Quit() override { quitRequested_ = true; }

    MeshRenderer2D* Drawer() { return drawer_.get(); }
    // The window as it is now, placed so that it opens there again; while it fills the screen only
    // fullScreen is meaningful.
    WindowPlacement Placement() const;

    static constexpr float kMaxFrameDelta = 0.1f;
    // The frame rate when the display does not say its refresh rate.
    static constexpr int kDefaultFrameRate = 60;
    // Seconds between frames: one refresh of the window's display.
    float FrameInterval() const { return frameInterval_; }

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

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<MeshRenderer2D> drawer_;
    FingerTracker touches_;
    int drawW_ = 0, drawH_ = 0;
    int vSync_ = 1;
    bool quitRequested_ = false;
    bool mouseHeld_ = false, mouseUpPending_ = false;
    Vector2 mousePosition_;
    bool paused_ = false;
    std::deque<bool> pauseChanges_;
    uint64_t lastCounter_ = 0;
    uint64_t frameStart_ = 0;   // performance counter when the last frame began; 0 before the first
    uint64_t nextFrameDue_ = 0; // when the next frame falls due
    float frameInterval_ = 1.0f / kDefaultFrameRate;
    bool presentedLastFrame_ = false;
    bool redrawRequested_ = true;
    double restFor_ = 0; // what the last frame left due (IBackend::RestFor)
    float restTime_ = 0; // seconds slept beyond a frame, not yet handed to the clocks
    // Where the window opened less where it was asked to: what the window manager adds to a place.
    struct {
        int x = 0, y = 0;
    } openedShift_;
};
