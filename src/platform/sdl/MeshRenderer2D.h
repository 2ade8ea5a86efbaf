// Hands a frame's draw list to an SDL renderer: the backdrop (kept as a picture), meshes and texts by order.
#pragma once
#include "platform/sdl/TextRenderer2D.h"

#include <SDL.h>

#include <cstdint>

struct DrawBatch;
struct DrawLayer;
struct DrawList;

// Works on any SDL renderer: the window's, or a software one over a surface. The list is built by the
// engine; nothing here looks at the scene.
class MeshRenderer2D {
public:
    // pictureFormat: the pixel format of the target, for the texture that keeps the backdrop (the same
    // format keeps the copied picture identical to drawing it again).
    MeshRenderer2D(SDL_Renderer* renderer, Uint32 pictureFormat);
    ~MeshRenderer2D();
    MeshRenderer2D(const MeshRenderer2D&) = delete;
    MeshRenderer2D& operator=(const MeshRenderer2D&) = delete;

    // Clears to the list's colour and draws it. A backdrop that was the same in the previous list is
    // drawn once into a texture and copied from there until it changes; one that changes every frame
    // is drawn directly.
    void Submit(const DrawList& list);
    // The kept backdrop is gone (the renderer lost its textures): draw it again next time.
    void ForgetBackdrop();
    // The surface a software renderer draws into, or null. With it, thin triangles are filled straight
    // into the surface (SoftwareTriangles: the same pixels, much sooner); the rest still go to SDL.
    void SetDirectSurface(SDL_Surface* surface) { direct_ = surface; }

    TextRenderer2D& Text() { return text_; }
    // Geometry calls of the last submit, and whether it copied the kept backdrop.
    int LastBatchCount() const { return batches_; }
    bool LastUsedKeptBackdrop() const { return usedKept_; }
    // Triangles of the last submit filled straight into the direct surface.
    int LastDirectTriangles() const { return directTriangles_; }

private:
    // Draws the layer's batches; with texts, each batch after the texts the list puts before it, and
    // the texts left after the last.
    void DrawLayerOf(const DrawLayer& layer, bool direct, const std::vector<DrawText>* texts);
    void DrawBatchOf(const DrawLayer& layer, const DrawBatch& b, bool direct);
    void SubmitTriangles(const DrawLayer& layer, const DrawBatch& b, int firstIndex, int indexCount);
    bool KeepBackdrop(const DrawList& list);

    SDL_Renderer* renderer_;
    Uint32 pictureFormat_;
    SDL_Surface* direct_ = nullptr;
    TextRenderer2D text_;
    SDL_Texture* backdrop_ = nullptr;
    int backdropW_ = 0, backdropH_ = 0;
    uint64_t keptVersion_ = 0, seenVersion_ = 0;
    bool textureFailed_ = false;
    int batches_ = 0;
    bool usedKept_ = false;
    int directTriangles_ = 0;
};
