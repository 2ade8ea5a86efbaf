// Screen, window and device services; the backend supplies them, a headless default stands in.
#pragma once
#include <string>
#include <vector>

struct Resolution {
    int width = 0, height = 0, refreshRate = 60;
    bool operator==(const Resolution&) const = default;
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

class IDisplay {
public:
    virtual ~IDisplay() = default;
    virtual int width() const = 0; // drawable pixels
    virtual int height() const = 0;
    // Pixels free of notches and rounded corners, origin at the bottom left.
    virtual Rect safeArea() const { return {0, 0, float(width()), float(height())}; }
    virtual std::vector<Resolution> resolutions() const { return {{width(), height(), 60}}; }
    virtual Resolution currentResolution() const { return {width(), height(), 60}; }
    virtual void SetResolution(int w, int h, bool fullScreen) = 0;
    virtual bool fullScreen() const = 0;
    virtual void SetFullScreen(bool fullScreen) = 0;
    virtual void SetVSyncCount(int count) = 0;
    virtual int vSyncCount() const = 0;
    virtual bool isMobile() const { return false; }
    virtual bool isIPhone() const { return false; }
    // The device language by English name ("English", "French", ...).
    virtual std::string systemLanguage() const { return "English"; }
    virtual void Quit() = 0;
};

// A display without a screen: a fixed size, settings remembered, quitting recorded.
class HeadlessDisplay : public IDisplay {
public:
    HeadlessDisplay(int w = 540, int h = 960) : _W(w), _H(h) {}
    int width() const override { return _W; }
    int height() const override { return _H; }
    void SetResolution(int w, int h, bool fullScreen) override {
        _W = w;
        _H = h;
        _FullScreen = fullScreen;
    }
    bool fullScreen() const override { return _FullScreen; }
    void SetFullScreen(bool f) override { _FullScreen = f; }
    void SetVSyncCount(int c) override { _VSync = c; }
    int vSyncCount() const override { return _VSync; }
    bool isMobile() const override { return _Mobile; }
    std::string systemLanguage() const override { return _Language; }
    void Quit() override { _QuitRequested = true; }

    void SetMobile(bool m) { _Mobile = m; }
    void SetSystemLanguage(std::string l) { _Language = std::move(l); }
    bool quitRequested() const { return _QuitRequested; }

private:
    int _W, _H;
    bool _FullScreen = false, _Mobile = false, _QuitRequested = false;
    int _VSync = 0;
    std::string _Language = "English";
};

namespace Display {
// The display in use; a headless one until a backend installs its own.
IDisplay& Get();
void Install(IDisplay* display); // nullptr goes back to the headless default
HeadlessDisplay& Headless();
inline int width() {
    return Get().width();
}
inline int height() {
    return Get().height();
}
} // namespace Display
