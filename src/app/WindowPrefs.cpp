// Reading and writing the remembered window placement.
#include "app/WindowPrefs.h"

#include "engine/Prefs.h"

namespace {
constexpr int MAX_SIZE = 16384, MAX_OFFSET = 65536;

void SetIfChanged(const char* key, int value) {
    if (!Prefs::HasKey(key) || Prefs::GetInt(key) != value) Prefs::SetInt(key, value);
}
} // namespace

namespace WindowPrefs {
WindowPlacement Load() {
    WindowPlacement p;
    const int w = Prefs::GetInt(KEY_WIDTH, p.width), h = Prefs::GetInt(KEY_HEIGHT, p.height);
    if (w >= WINDOW_MIN_SIZE && w <= MAX_SIZE && h >= WINDOW_MIN_SIZE && h <= MAX_SIZE) {
        p.width = w;
        p.height = h;
    }
    if (Prefs::HasKey(KEY_X) && Prefs::HasKey(KEY_Y)) {
        const int x = Prefs::GetInt(KEY_X), y = Prefs::GetInt(KEY_Y);
        if (x > -MAX_OFFSET && x < MAX_OFFSET && y > -MAX_OFFSET && y < MAX_OFFSET) {
            p.x = x;
            p.y = y;
        }
    }
    p.fullScreen = Prefs::GetInt(KEY_FULL_SCREEN, 0) != 0;
    return p;
}

void Save(const WindowPlacement& p) {
    SetIfChanged(KEY_FULL_SCREEN, p.fullScreen ? 1 : 0);
    if (p.fullScreen) return;
    SetIfChanged(KEY_WIDTH, p.width);
    SetIfChanged(KEY_HEIGHT, p.height);
    if (p.x && p.y) {
        SetIfChanged(KEY_X, *p.x);
        SetIfChanged(KEY_Y, *p.y);
    }
}
} // namespace WindowPrefs
