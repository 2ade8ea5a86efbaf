// Draws a scene's meshes through the main camera with SDL_RenderGeometry, then its text labels.
#pragma once
#include "platform/sdl/TextRenderer2D.h"

#include <SDL.h>

#include <vector>

class MeshRenderer;
class Scene;

// Works on any SDL renderer: the window's, or a software one over a surface.
class MeshRenderer2D {
public:
    explicit MeshRenderer2D(SDL_Renderer* renderer) : _Renderer(renderer), _Text(renderer) {}

    // Clears with the main camera's background, draws every visible mesh renderer of the scene by
    // sorting order, then depth (further first), then registration order, and then the text labels.
    // Consecutive renderers of one material go out in one geometry call.
    void Draw(Scene& scene, int width, int height);

    TextRenderer2D& text() { return _Text; }
    int lastBatchCount() const { return _Batches; }

private:
    struct Item {
        MeshRenderer* renderer;
        float z;
        size_t order;
    };
    void AppendMesh(const MeshRenderer& r, const ScreenMapping& map);
    void Flush(bool blended);

    SDL_Renderer* _Renderer;
    TextRenderer2D _Text;
    std::vector<Item> _Items;
    std::vector<SDL_Vertex> _Vertices;
    std::vector<int> _Indices;
    int _Batches = 0;
    bool _WarnedBadMesh = false;
};
