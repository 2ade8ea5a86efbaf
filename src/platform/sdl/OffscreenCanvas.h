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
    bool Ok() const { return drawer_ != nullptr; }
    int Width() const { return w_; }
    int Height() const { return h_; }

    // Builds the scene's draw list for the canvas and draws it.
    void Draw(Scene& scene);
    // The pixel at (x, y) counted from the bottom left, like screen points; transparent outside.
    Color Pixel(int x, int y) const;
    // Logs and returns false on failure.
    bool SavePng(const std::string& path) const;
    MeshRenderer2D* Drawer() { return drawer_.get(); }
    const DrawListBuilder& GetDrawList() const { return drawList_; }

private:
    int w_, h_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<MeshRenderer2D> drawer_;
    DrawListBuilder drawList_;
};
