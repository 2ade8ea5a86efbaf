// Draw-list submission through SDL_RenderGeometryRaw, with the backdrop kept in a target texture.
#include "platform/sdl/MeshRenderer2D.h"

#include "engine/DrawList.h"
#include "engine/Log.h"
#include "platform/sdl/SoftwareTriangles.h"

#include <cstddef>

// Draws a frame in two layers, first the backdrop and then the meshes with their texts. Submit
// compares backdrop versions to choose between copying the kept texture, filling it first, or
// drawing the backdrop straight to the target. Both layers go through DrawLayerOf and DrawBatchOf
// down to SubmitTriangles. When a direct surface is set, batches drawn to the target are also
// split, so that thin triangles can be written into the surface in their proper order.
MeshRenderer2D::MeshRenderer2D(SDL_Renderer* renderer, Uint32 pictureFormat)
    : _Renderer(renderer), _PictureFormat(pictureFormat), _Text(renderer) {}

MeshRenderer2D::~MeshRenderer2D() {
    // Destroying an SDL renderer frees its textures as well, so this object must go before its
    // renderer.
    if (_Backdrop) SDL_DestroyTexture(_Backdrop);
}

// Zero means nothing is kept, so a backdrop with content needs another version. The texture itself
// stays and is drawn into again if its size still fits.
void MeshRenderer2D::ForgetBackdrop() {
    _KeptVersion = 0;
}

void MeshRenderer2D::SubmitTriangles(const DrawLayer& layer, const DrawBatch& b, int firstIndex,
                                     int indexCount) {
    static_assert(offsetof(DrawVertex, g) == offsetof(DrawVertex, r) + 1 &&
                      offsetof(DrawVertex, b) == offsetof(DrawVertex, r) + 2 &&
                      offsetof(DrawVertex, a) == offsetof(DrawVertex, r) + 3 && sizeof(SDL_Color) == 4,
                  "the vertex colour is read as an SDL_Color");
    // Empty runs are normal: a thin triangle at either end of a batch, or two in a row, leaves
    // nothing to submit.
    if (indexCount <= 0) return;
    constexpr int stride = int(sizeof(DrawVertex));
    // Indices count from the batch's first vertex, not the layer's.
    const DrawVertex* v = layer.vertices.data() + b.firstVertex;
    SDL_RenderGeometryRaw(_Renderer, nullptr, &v->x, stride, reinterpret_cast<const SDL_Color*>(&v->r),
                          stride, nullptr, 0, b.vertexCount, layer.indices.data() + firstIndex, indexCount,
                          int(sizeof(int)));
}

void MeshRenderer2D::DrawLayerOf(const DrawLayer& layer, bool direct, const std::vector<DrawText>* texts) {
    size_t text = 0;
    for (const DrawBatch& b : layer.batches) {
        // textsBefore counts from the start of the layer. With values 0, 2, 2 and three texts, the
        // order is batch, two texts, batch, batch, last text.
        if (texts)
            while (text < texts->size() && int(text) < b.textsBefore) _Text.Draw((*texts)[text++]);
        DrawBatchOf(layer, b, direct);
    }
    if (texts)
        while (text < texts->size()) _Text.Draw((*texts)[text++]);
}

void MeshRenderer2D::DrawBatchOf(const DrawLayer& layer, const DrawBatch& b, bool direct) {
    // Untextured geometry uses the renderer's draw blend mode, which the clears leave at NONE, so
    // each batch sets its own.
    SDL_SetRenderDrawBlendMode(_Renderer, b.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    ++_Batches;
    if (!direct) {
        SubmitTriangles(layer, b, b.firstIndex, b.indexCount);
        return;
    }
    // Runs of ordinary triangles go to SDL as they are; each thin one is filled here, after what SDL
    // has queued is drawn (text included). Cutting the runs at thin triangles keeps SDL's own pairing
    // of the others into rectangles: a thin triangle is never half of one.
    const DrawVertex* v = layer.vertices.data() + b.firstVertex;
    const int* idx = layer.indices.data() + b.firstIndex;
    int run = 0;
    for (int i = 0; i + 2 < b.indexCount; i += 3) {
        const DrawVertex &p0 = v[idx[i]], &p1 = v[idx[i + 1]], &p2 = v[idx[i + 2]];
        if (!SoftwareTriangles::Thin(p0, p1, p2)) continue;
        // With 12 indices and a thin triangle at 3, this submits indices 0 to 2, the thin one is
        // handled alone, and the last 6 go out after the loop.
        SubmitTriangles(layer, b, b.firstIndex + run, i - run);
        // Without the flush, geometry queued earlier would be drawn later, over the pixels Fill
        // writes.
        SDL_RenderFlush(_Renderer);
        if (SoftwareTriangles::Fill(_Direct, p0, p1, p2, b.blended))
            ++_DirectTriangles;
        else
            SubmitTriangles(layer, b, b.firstIndex + i, 3);
        run = i + 3;
    }
    SubmitTriangles(layer, b, b.firstIndex + run, b.indexCount - run);
}

// Draws the backdrop into the texture; false when there is no texture to draw into.
bool MeshRenderer2D::KeepBackdrop(const DrawList& list) {
    // One failure is remembered, so the warning is logged once and later frames draw the backdrop
    // directly.
    if (_TextureFailed) return false;
    if (!_Backdrop || _BackdropW != list.width || _BackdropH != list.height) {
        if (_Backdrop) SDL_DestroyTexture(_Backdrop);
        _Backdrop =
            SDL_CreateTexture(_Renderer, _PictureFormat, SDL_TEXTUREACCESS_TARGET, list.width, list.height);
        if (!_Backdrop) {
            Log::Warning(std::string("The backdrop is drawn every frame: no texture to keep it in (") +
                         SDL_GetError() + ")");
            _TextureFailed = true;
            return false;
        }
        _BackdropW = list.width;
        _BackdropH = list.height;
        // The copy has to replace pixels, not blend with them.
        SDL_SetTextureBlendMode(_Backdrop, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(_Backdrop, SDL_ScaleModeNearest);
    }
    if (SDL_SetRenderTarget(_Renderer, _Backdrop) != 0) {
        Log::Warning(std::string("The backdrop is drawn every frame: cannot draw into its texture (") +
                     SDL_GetError() + ")");
        _TextureFailed = true;
        return false;
    }
    SDL_SetRenderDrawBlendMode(_Renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_Renderer, list.clearR, list.clearG, list.clearB, 255);
    SDL_RenderClear(_Renderer);
    // Never direct here: Fill writes into the target's surface, not into this texture.
    DrawLayerOf(list.backdrop, false, nullptr);
    SDL_SetRenderTarget(_Renderer, nullptr);
    // Set only after the drawing, so a failed attempt never counts as kept.
    _KeptVersion = list.backdropVersion;
    return true;
}

void MeshRenderer2D::Submit(const DrawList& list) {
    _Batches = 0;
    _DirectTriangles = 0;
    _UsedKept = false;
    // With version 7 in three frames running, the first draws directly, the second fills the
    // texture and copies it, and the third only copies.
    if (!list.backdrop.empty() && list.width > 0 && list.height > 0) {
        // Kept only once it has stayed the same for a frame: a sliding board would otherwise pay for a
        // texture it never reuses.
        if (list.backdropVersion == _KeptVersion ||
            (list.backdropVersion == _SeenVersion && KeepBackdrop(list))) {
            // No clear is needed: the copy covers the whole target, and the texture was cleared to
            // the list's colour.
            SDL_RenderCopy(_Renderer, _Backdrop, nullptr, nullptr);
            _UsedKept = true;
        }
    }
    if (!_UsedKept) {
        SDL_SetRenderDrawBlendMode(_Renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_Renderer, list.clearR, list.clearG, list.clearB, 255);
        SDL_RenderClear(_Renderer);
        DrawLayerOf(list.backdrop, _Direct != nullptr, nullptr);
    }
    // Recorded after the comparison above; earlier, every new version would look like a repeated
    // one.
    _SeenVersion = list.backdropVersion;
    _Text.Begin(list.width, list.height);
    DrawLayerOf(list.meshes, _Direct != nullptr, &list.texts);
    _Text.End();
}
