// Fitting a window's placement to a display.
#include "platform/sdl/WindowPlacement.h"

#include <algorithm>
#include <cstdint>

WindowPlacement FitToArea(WindowPlacement p, const DisplayArea& area) {
    const int64_t roomW = area.width - 2 * kWindowFrameSide,
                  roomH = area.height - kWindowFrameTop - kWindowFrameSide;
    if (roomW <= 0 || roomH <= 0 || p.width <= 0 || p.height <= 0 || (p.width <= roomW && p.height <= roomH))
        return p;
    // The side that meets the room first sets the scale; whole numbers, so no size rounds past it.
    int64_t w = roomW, h = roomH;
    if (int64_t(p.width) * roomH > int64_t(p.height) * roomW)
        h = p.height * roomW / p.width;
    else
        w = p.width * roomH / p.height;
    p.width = int(std::clamp(w, std::min<int64_t>(kWindowMinSize, roomW), roomW));
    p.height = int(std::clamp(h, std::min<int64_t>(kWindowMinSize, roomH), roomH));
    p.x = area.x + (area.width - p.width) / 2;
    p.y = area.y + (area.height - p.height) / 2;
    return p;
}
