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
    virtual int Width() const = 0; // drawable pixels
    virtual int Height() const = 0;
    // Pixels free of notches and rounded corners, origin at the bottom left.
    virtual Rect SafeArea() const { return {0, 0, float(Width()), float(Height())}; }
    virtual std::vector<Resolution> Resolutions() const { return {{Width(), Height(), 60}}; }
    virtual Resolution CurrentResolution() const { return {Width(), Height(), 60}; }
    virtual void SetResolution(int w, int h, bool fullScreen) = 0;
    virtual bool FullScreen() const = 0;
    virtual void SetFullScreen(bool fullScreen) = 0;
    virtual void SetVSyncCount(int count) = 0;
    virtual int VSyncCount() const = 0;
    virtual bool IsMobile() const { return false; }
    virtual bool IsIPhone() const { return false; }
    // The device language by English name ("English", "French", ...).
    virtual std::string SystemLanguage() const { return "English"; }
    virtual void Quit() = 0;
};

// A display without a screen: a fixed size, settings remembered, quitting recorded.
class HeadlessDisplay : public IDisplay {
public:
    HeadlessDisplay(int w = 540, int h = 960) : w_(w), h_(h) {}
    int Width() const override { return w_; }
    int Height() const override { return h_; }
    void SetResolution(int w, int h, bool fullScreen) override {
        w_ = w;
        h_ = h;
        fullScreen_ = fullScreen;
    }
    bool FullScreen() const override { return fullScreen_; }
    void SetFullScreen(bool f) override { fullScreen_ = f; }
    void SetVSyncCount(int c) override { vSync_ = c; }
    int VSyncCount() const override { return vSync_; }
    bool IsMobile() const override { return mobile_; }
    std::string SystemLanguage() const override { return language_; }
    void Quit() override { quitRequested_ = true; }

    void SetMobile(bool m) { mobile_ = m; }
    void SetSystemLanguage(std::string l) { language_ = std::move(l); }
    bool QuitRequested() const { return quitRequested_; }

private:
    int w_, h_;
    bool fullScreen_ = false, mobile_ = false, quitRequested_ = false;
    int vSync_ = 0;
    std::string language_ = "English";
};

namespace Display {
// The display in use; a headless one until a backend installs its own.
IDisplay& Get();
void Install(IDisplay* display); // nullptr goes back to the headless default
HeadlessDisplay& Headless();
inline int Width() {
    return Get().Width();
}
inline int Height() {
    return Get().Height();
}
} // namespace Display
