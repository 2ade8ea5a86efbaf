// Span filling of triangles with the software renderer's coverage, colour and blending arithmetic.
#include "platform/sdl/SoftwareTriangles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
// Corners are kept in fixed point with one fractional bit, as the renderer keeps them.
constexpr int kFp = 1;
// Beyond this many pixels from the origin a corner is left to SDL.
constexpr float kFar = 1 << 20;
// A box this many times the triangle's area, and at least this many pixels, makes a triangle thin.
constexpr float kThinRatio = 4, kThinMinBox = 64;

struct P {
    int64_t x, y;
};
int64_t Cross(P a, P b, int64_t cx, int64_t cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}
bool TopLeft(P a, P b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}
// Floor and ceiling of n / d for d > 0.
int64_t FloorDiv(int64_t n, int64_t d) {
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}
int64_t CeilDiv(int64_t n, int64_t d) {
    return -FloorDiv(-n, d);
}
// Narrows [lo, hi] to the x where w + x * step + bias >= 0.
void Narrow(int64_t w, int64_t step, int64_t bias, int64_t& lo, int64_t& hi) {
    const int64_t need = -bias - w; // x * step >= need
    if (step > 0)
        lo = std::max(lo, CeilDiv(need, step));
    else if (step < 0)
        hi = std::min(hi, FloorDiv(-need, -step));
    else if (need > 0)
        hi = lo - 1;
}

void Blend(uint8_t* d, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (a == 0) return;
    if (a == 255) {
        d[0] = r;
        d[1] = g;
        d[2] = b;
        d[3] = a;
        return;
    }
    const int ia = 255 - a;
    d[0] = uint8_t(((r * a) >> 8) + ((d[0] * ia) >> 8));
    d[1] = uint8_t(((g * a) >> 8) + ((d[1] * ia) >> 8));
    d[2] = uint8_t(((b * a) >> 8) + ((d[2] * ia) >> 8));
    d[3] = uint8_t(((a * 255) >> 8) + ((d[3] * ia) >> 8));
}
} // namespace

bool SoftwareTriangles::Thin(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c) {
    const float w = std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x});
    const float h = std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y});
    const float area = std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    return w * h >= kThinMinBox && w * h > kThinRatio * area;
}

bool SoftwareTriangles::Fill(SDL_Surface* s, const DrawVertex& va, const DrawVertex& vb, const DrawVertex& vc,
                             bool blended) {
    if (!s || s->format->format != SDL_PIXELFORMAT_RGBA32) return false;
    for (const DrawVertex* v : {&va, &vb, &vc})
        if (!(std::fabs(v->x) < kFar && std::fabs(v->y) < kFar)) return false;
    // Whole pixels, cut toward zero, then fixed point.
    const P d0{int64_t(int(va.x)) << kFp, int64_t(int(va.y)) << kFp};
    const P d1{int64_t(int(vb.x)) << kFp, int64_t(int(vb.y)) << kFp};
    const P d2{int64_t(int(vc.x)) << kFp, int64_t(int(vc.y)) << kFp};
    int64_t area = Cross(d0, d1, d2.x, d2.y);
    if (area == 0) return true;

    // The bounding box as the renderer measures it, then clipped to the surface and its clip rectangle.
    const int64_t minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
    const int64_t minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
    const int64_t bx = minX >> kFp, by = minY >> kFp, bw = (maxX - minX) >> kFp, bh = (maxY - minY) >> kFp;
    if (bw <= 0 || bh <= 0) return true;
    SDL_Rect clip;
    SDL_GetClipRect(s, &clip);
    const int64_t x0 = std::max({bx, int64_t(0), int64_t(clip.x)});
    const int64_t y0 = std::max({by, int64_t(0), int64_t(clip.y)});
    const int64_t x1 = std::min({bx + bw, int64_t(s->w), int64_t(clip.x) + clip.w});
    const int64_t y1 = std::min({by + bh, int64_t(s->h), int64_t(clip.y) + clip.h});
    if (x1 <= x0 || y1 <= y0) return true;

    const bool clockwise = area > 0;
    area = std::abs(area);
    const int64_t sign = clockwise ? 1 : -1;
    const int64_t step0 = sign * ((d1.y - d2.y) << kFp), step1 = sign * ((d2.y - d0.y) << kFp),
                  step2 = sign * ((d0.y - d1.y) << kFp);
    const int64_t down0 = sign * ((d2.x - d1.x) << kFp), down1 = sign * ((d0.x - d2.x) << kFp),
                  down2 = sign * ((d1.x - d0.x) << kFp);
    // At the centre of the first pixel of the clipped box.
    const int64_t px = (x0 << kFp) + (1 << kFp) / 2, py = (y0 << kFp) + (1 << kFp) / 2;
    int64_t row0 = sign * Cross(d1, d2, px, py), row1 = sign * Cross(d2, d0, px, py),
            row2 = sign * Cross(d0, d1, px, py);
    const int64_t bias0 = TopLeft(d1, d2, clockwise) ? 0 : -1, bias1 = TopLeft(d2, d0, clockwise) ? 0 : -1,
                  bias2 = TopLeft(d0, d1, clockwise) ? 0 : -1;
    const bool uniform = va.r == vb.r && va.g == vb.g && va.b == vb.b && va.a == vb.a && vb.r == vc.r &&
                         vb.g == vc.g && vb.b == vc.b && vb.a == vc.a;

    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    auto* rowPixels = static_cast<uint8_t*>(s->pixels) + y0 * s->pitch;
    for (int64_t y = y0; y < y1; ++y, rowPixels += s->pitch) {
        int64_t lo = 0, hi = x1 - x0 - 1;
        Narrow(row0, step0, bias0, lo, hi);
        Narrow(row1, step1, bias1, lo, hi);
        Narrow(row2, step2, bias2, lo, hi);
        for (int64_t x = lo; x <= hi; ++x) {
            uint8_t* d = rowPixels + (x0 + x) * 4;
            uint8_t r = va.r, g = va.g, b = va.b, a = va.a;
            if (!uniform) {
                const int64_t w0 = row0 + x * step0, w1 = row1 + x * step1, w2 = row2 + x * step2;
                r = uint8_t(int((w0 * va.r + w1 * vb.r + w2 * vc.r) / area));
                g = uint8_t(int((w0 * va.g + w1 * vb.g + w2 * vc.g) / area));
                b = uint8_t(int((w0 * va.b + w1 * vb.b + w2 * vc.b) / area));
                a = uint8_t(int((w0 * va.a + w1 * vb.a + w2 * vc.a) / area));
            }
            if (blended) {
                Blend(d, r, g, b, a);
            } else {
                d[0] = r;
                d[1] = g;
                d[2] = b;
                d[3] = a;
            }
        }
        row0 += down0;
        row1 += down1;
        row2 += down2;
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return true;
}
