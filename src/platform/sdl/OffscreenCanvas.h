// Off-screen drawing of a scene on SDL's software renderer, for screenshots and pixel tests.
#pragma once
#include "engine/DrawList.h"
#include "engine/Maths.h"
#include "platform/sdl/MeshRenderer2D.h"

#include <SDL.h>

#include <memory>
#include <string>

class Scene;

// No window is needed, so it works with the dummy video driver.
class OffscreenCanvas {
public:
    OffscreenCanvas(int width, int height);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    // False when the surface or renderer could not be made (logged); drawing then does nothing.
    bool ok() const { return _Drawer != nullptr; }
    int width() const { return _W; }
    int height() const { return _H; }

    // Builds the scene's draw list for the canvas and draws it.
    void Draw(Scene& scene);
    // The pixel at (x, y) counted from the bottom left, like screen points; transparent outside.
    Color Pixel(int x, int y) const;
    // Logs and returns false on failure.
    bool SavePng(const std::string& path) const;
    MeshRenderer2D* drawer() { return _Drawer.get(); }
    const DrawListBuilder& drawList() const { return _DrawList; }

private:
    int _W, _H;
    SDL_Surface* _Surface = nullptr;
    SDL_Renderer* _Renderer = nullptr;
    std::unique_ptr<MeshRenderer2D> _Drawer;
    DrawListBuilder _DrawList;
};
