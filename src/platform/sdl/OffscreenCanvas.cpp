// Software-rendered canvas over an RGBA surface.
#include "platform/sdl/OffscreenCanvas.h"

#include "engine/Log.h"

#include <SDL_image.h>

#include <cstring>

// Draws a scene into a memory surface through a software renderer and reads the result back as
// single pixels or a PNG. The constructor makes surface, renderer and drawer in that order, each
// needing the one before, so a drawer exists only when all three do. Draw builds the list, submits
// it and leaves finished pixels in the surface for the readers.
OffscreenCanvas::OffscreenCanvas(int width, int height) : w_(width), h_(height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Off-screen canvas of " + std::to_string(width) + "x" + std::to_string(height) +
                   " pixels is empty; nothing is drawn");
        return;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        Log::Error(std::string("Cannot draw off screen: ") + SDL_GetError());
        return;
    }
    drawer_ = std::make_unique<MeshRenderer2D>(renderer_, surface_->format->format);
    drawer_->SetDirectSurface(surface_);
}

OffscreenCanvas::~OffscreenCanvas() {
    drawer_.reset(); // its textures belong to the renderer
    // The renderer draws into the surface, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenCanvas::Draw(Scene& scene) {
    if (!drawer_) return;
    drawList_.Build(scene, w_, h_);
    drawer_->Submit(drawList_.List());
    // SDL may still hold queued commands; without the flush, Pixel and SavePng could read the
    // surface before they are carried out.
    SDL_RenderFlush(renderer_);
}

Color OffscreenCanvas::Pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= w_ || y >= h_) return Color::Clear();
    // Surface rows run from the top: at height 960, y 0 is row 959.
    int row = h_ - 1 - y;
    const auto* p = static_cast<const uint8_t*>(surface_->pixels) + row * surface_->pitch + x * 4;
    uint32_t value;
    std::memcpy(&value, p, 4);
    uint8_t r, g, b, a;
    SDL_GetRGBA(value, surface_->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

bool OffscreenCanvas::SavePng(const std::string& path) const {
    if (!surface_) {
        Log::Error("Cannot save the screenshot \"" + path + "\": nothing was drawn");
        return false;
    }
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        Log::Error("Cannot save the screenshot \"" + path + "\": " + IMG_GetError());
        return false;
    }
    Log::Info("Saved the screenshot \"" + path + "\"");
    return true;
}
