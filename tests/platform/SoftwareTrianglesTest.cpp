// Thin triangles filled by span give exactly the pixels SDL's software renderer gives, one triangle at a
// time and as part of a real board.
#include "platform/sdl/SoftwareTriangles.h"

#include "engine/Random.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
// Draws the same random triangles into two equal surfaces, one through SDL's geometry call and the
// other through SoftwareTriangles::Fill, and compares the bytes after each one. Both backgrounds
// are refilled from the loop index first, so a mismatch belongs to that triangle and not to
// leftovers of earlier ones. A second test pins down which shapes Thin accepts and what Fill
// refuses.
constexpr int kW = 120, kH = 90;

struct Surface {
    // Must stay declared before r: members initialise in this order and the renderer is built on
    // this surface.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
    ~Surface() {
        if (r) SDL_DestroyRenderer(r);
        if (s) SDL_FreeSurface(s);
    }
    // A background of every colour and alpha, so blending is tested against all of them.
    void Fill(uint32_t seed) {
        auto* p = static_cast<uint8_t*>(s->pixels);
        // The unsigned product wraps at 32 bits and its top byte is kept, so equal seeds give
        // equal bytes. Row padding is filled too, which lets Same compare whole rows.
        for (int i = 0; i < s->pitch * kH; ++i) p[i] = uint8_t((uint32_t(i) * 2654435761u + seed) >> 24);
    }
    bool Same(const Surface& o) const {
        return std::memcmp(s->pixels, o.s->pixels, size_t(s->pitch) * kH) == 0;
    }
};
} // namespace

TEST(SoftwareTriangles, FillMatchesTheSoftwareRendererTriangleByTriangle) {
    Surface bySdl, byUs;
    ASSERT_TRUE(bySdl.r && byUs.r);
    RandomGenerator rng(11);
    int filled = 0;
    for (int i = 0; i < 3000; ++i) {
        DrawVertex v[3];
        const bool thin = i % 2 == 0;
        for (int k = 0; k < 3; ++k) {
            v[k].x = rng.Range(-30.0f, float(kW) + 30);
            v[k].y = rng.Range(-30.0f, float(kH) + 30);
            v[k].r = uint8_t(rng.Range(0, 256));
            v[k].g = uint8_t(rng.Range(0, 256));
            v[k].b = uint8_t(rng.Range(0, 256));
            v[k].a = uint8_t(rng.Range(0, 4) == 0 ? 255 * rng.Range(0, 2) : rng.Range(0, 256));
        }
        if (thin) {
            // A band's half: two corners close together, the third far along.
            v[1].x = v[0].x + rng.Range(-3.0f, 3.0f);
            v[1].y = v[0].y + rng.Range(-3.0f, 3.0f);
        }
        if (i % 3 == 0)
            v[1].r = v[2].r = v[0].r, v[1].g = v[2].g = v[0].g, v[1].b = v[2].b = v[0].b,
            v[1].a = v[2].a = v[0].a; // one colour
        const bool blended = i % 4 != 1;
        bySdl.Fill(uint32_t(i));
        byUs.Fill(uint32_t(i));
        const int indices[3] = {0, 1, 2};
        SDL_SetRenderDrawBlendMode(bySdl.r, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        // Reads the vertices in place: x and y must be adjacent floats, and r, g, b, a adjacent
        // bytes in SDL_Color's order. The final 4 is the byte size of an index.
        SDL_RenderGeometryRaw(bySdl.r, nullptr, &v[0].x, int(sizeof(DrawVertex)),
                              reinterpret_cast<const SDL_Color*>(&v[0].r), int(sizeof(DrawVertex)), nullptr,
                              0, 3, indices, 3, 4);
        // SDL may queue draw commands; without the flush the surface could still hold bare
        // background when compared.
        SDL_RenderFlush(bySdl.r);
        ASSERT_TRUE(SoftwareTriangles::Fill(byUs.s, v[0], v[1], v[2], blended));
        filled += SoftwareTriangles::Thin(v[0], v[1], v[2]);
        ASSERT_TRUE(bySdl.Same(byUs))
            << "triangle " << i << " (" << v[0].x << ", " << v[0].y << ") (" << v[1].x << ", " << v[1].y
            << ") (" << v[2].x << ", " << v[2].y << ") blended " << blended;
    }
    EXPECT_GT(filled, 1000) << "most of the bands count as thin";
}

TEST(SoftwareTriangles, OnlyBandsAreThinAndOtherSurfacesAreLeftToSdl) {
    auto v = [](float x, float y) {
        DrawVertex d;
        d.x = x;
        d.y = y;
        return d;
    };
    EXPECT_TRUE(SoftwareTriangles::Thin(v(0, 0), v(2, 0), v(60, 60)));
    EXPECT_FALSE(SoftwareTriangles::Thin(v(0, 0), v(40, 0), v(40, 40))) << "half a rectangle";
    EXPECT_FALSE(SoftwareTriangles::Thin(v(0, 0), v(1, 0), v(6, 6))) << "too small to be worth it";
    SDL_Surface* other = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_FALSE(SoftwareTriangles::Fill(other, v(0, 0), v(2, 0), v(8, 8), false));
    SDL_FreeSurface(other);
    Surface s;
    // This surface has the accepted format, so the refusal comes from the corner at 40 million.
    EXPECT_FALSE(SoftwareTriangles::Fill(s.s, v(0, 0), v(2, 0), v(4e7f, 8), false)) << "a corner far out";
}
