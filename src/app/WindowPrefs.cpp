// Reading and writing the remembered window placement.
#include "app/WindowPrefs.h"

#include "engine/Prefs.h"

namespace {
// Stored sizes may reach kMaxSize itself; offsets must lie strictly inside plus or minus
// kMaxOffset.
constexpr int kMaxSize = 16384, kMaxOffset = 65536;

void SetIfChanged(const char* key, int value) {
    // Without HasKey, a first x of 0 could match what a missing key reads as and stay unwritten,
    // and Load would then ignore the position.
    if (!Prefs::HasKey(key) || Prefs::GetInt(key) != value) Prefs::SetInt(key, value);
}
} // namespace

namespace WindowPrefs {
WindowPlacement Load() {
    WindowPlacement p;
    const int w = Prefs::GetInt(kKeyWidth, p.width), h = Prefs::GetInt(kKeyHeight, p.height);
    // Width and height stand or fall together: a stored 20000 x 600 leaves both defaults in place.
    if (w >= kWindowMinSize && w <= kMaxSize && h >= kWindowMinSize && h <= kMaxSize) {
        p.width = w;
        p.height = h;
    }
    if (Prefs::HasKey(kKeyX) && Prefs::HasKey(kKeyY)) {
        const int x = Prefs::GetInt(kKeyX), y = Prefs::GetInt(kKeyY);
        if (x > -kMaxOffset && x < kMaxOffset && y > -kMaxOffset && y < kMaxOffset) {
            p.x = x;
            p.y = y;
        }
    }
    p.fullScreen = Prefs::GetInt(kKeyFullScreen, 0) != 0;
    return p;
}

void Save(const WindowPlacement& p) {
    SetIfChanged(kKeyFullScreen, p.fullScreen ? 1 : 0);
    if (p.fullScreen) return;
    SetIfChanged(kKeyWidth, p.width);
    SetIfChanged(kKeyHeight, p.height);
    // Tests that a position is present, not that it is nonzero: 0, 0 is saved.
    if (p.x && p.y) {
        SetIfChanged(kKeyX, *p.x);
        SetIfChanged(kKeyY, *p.y);
    }
}
} // namespace WindowPrefs
