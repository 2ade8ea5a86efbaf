// Draws a scene's meshes through the main camera with SDL_RenderGeometry, then its text labels.
#pragma once
#include "engine/Maths.h"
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
    // The two halves of Draw: Prepare does all of our own work (gather, sort, transform, batch) into
    // reused buffers; Submit clears and hands the batches and the text to SDL.
    void Prepare(Scene& scene, int width, int height);
    void Submit(Scene& scene, int width, int height);

    TextRenderer2D& text() { return _Text; }
    int lastBatchCount() const { return _Batches; }

private:
    struct Item {
        MeshRenderer* renderer;
        float z;
        size_t world; // index into _World
        size_t order;
    };
    struct Batch {
        bool blended;
        int order; // sorting order of its first renderer
        int firstVertex, vertexCount, firstIndex, indexCount;
    };
    void AppendMesh(const MeshRenderer& r, const ScreenMapping& map, const Matrix4x4& world);
    void CloseBatch(bool blended, int order);

    SDL_Renderer* _Renderer;
    TextRenderer2D _Text;
    std::vector<Item> _Items;
    std::vector<SDL_Vertex> _Vertices;
    std::vector<int> _Indices;
    std::vector<Batch> _BatchList;
    // Sorting orders that have text: a batch never spans one, so the text lands between the meshes.
    std::vector<int> _TextOrders;
    std::vector<Matrix4x4> _World;
    ScreenMapping _Map;
    bool _HasCamera = false;
    int _Batches = 0;
    bool _WarnedBadMesh = false;
};
