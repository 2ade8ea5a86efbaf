// Software-rendered canvas over an RGBA surface.
#include "platform/sdl/OffscreenCanvas.h"

#include "engine/Log.h"

#include <SDL_image.h>

#include <cstring>

// Renders a scene into memory and hands the result back as single pixels or a PNG. The constructor
// makes the surface, then a software renderer on it, then the drawer; a failure leaves the later
// members null, and each method checks the pointer it depends on. Draw builds the draw list at
// canvas size, submits it and flushes SDL's queued commands, so Pixel and SavePng read a finished
// picture straight from the surface.
OffscreenCanvas::OffscreenCanvas(int width, int height) : _W(width), _H(height) {
    if (width <= 0 || height <= 0) {
        Log::Error("Off-screen canvas of " + std::to_string(width) + "x" + std::to_string(height) +
                   " pixels is empty; nothing is drawn");
        return;
    }
    _Surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (_Surface) _Renderer = SDL_CreateSoftwareRenderer(_Surface);
    if (!_Renderer) {
        Log::Error(std::string("Cannot draw off screen: ") + SDL_GetError());
        return;
    }
    _Drawer = std::make_unique<MeshRenderer2D>(_Renderer, _Surface->format->format);
    _Drawer->SetDirectSurface(_Surface);
}

OffscreenCanvas::~OffscreenCanvas() {
    _Drawer.reset(); // its textures belong to the renderer
    if (_Renderer) SDL_DestroyRenderer(_Renderer);
    if (_Surface) SDL_FreeSurface(_Surface);
}

void OffscreenCanvas::Draw(Scene& scene) {
    if (!_Drawer) return;
    _DrawList.Build(scene, _W, _H);
    _Drawer->Submit(_DrawList.list());
    SDL_RenderFlush(_Renderer);
}

Color OffscreenCanvas::Pixel(int x, int y) const {
    if (!_Surface || x < 0 || y < 0 || x >= _W || y >= _H) return Color::clear();
    // Surface rows run from the top while y counts from the bottom: at height 100, y 0 reads row
    // 99 and y 99 reads row 0.
    int row = _H - 1 - y;
    const auto* p = static_cast<const uint8_t*>(_Surface->pixels) + row * _Surface->pitch + x * 4;
    uint32_t value;
    // Copying the bytes avoids an unaligned or wrongly typed read.
    std::memcpy(&value, p, 4);
    uint8_t r, g, b, a;
    SDL_GetRGBA(value, _Surface->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

bool OffscreenCanvas::SavePng(const std::string& path) const {
    if (!_Surface) {
        Log::Error("Cannot save the screenshot \"" + path + "\": nothing was drawn");
        return false;
    }
    if (IMG_SavePNG(_Surface, path.c_str()) != 0) {
        Log::Error("Cannot save the screenshot \"" + path + "\": " + IMG_GetError());
        return false;
    }
    Log::Info("Saved the screenshot \"" + path + "\"");
    return true;
}
