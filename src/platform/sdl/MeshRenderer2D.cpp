// Draw-list submission through SDL_RenderGeometryRaw, with the backdrop kept in a target texture.
#include "platform/sdl/MeshRenderer2D.h"

#include "engine/DrawList.h"
#include "engine/Log.h"
#include "platform/sdl/SoftwareTriangles.h"

#include <cstddef>

// Turns a draw list into SDL calls: the backdrop first, then the meshes with the texts between
// them. Submit compares the list's backdrop version with the one held in the texture and the one
// seen in the previous list, and so picks copying, refreshing the texture or drawing straight to
// the target. Both layers take the same path from layer to batch to triangles, where a direct
// surface, if set, receives the thin ones. The renderer is borrowed and has to outlive this
// object, whose texture belongs to it.
MeshRenderer2D::MeshRenderer2D(SDL_Renderer* renderer, Uint32 pictureFormat)
    : renderer_(renderer), pictureFormat_(pictureFormat), text_(renderer) {}

MeshRenderer2D::~MeshRenderer2D() {
    if (backdrop_) SDL_DestroyTexture(backdrop_);
}

void MeshRenderer2D::ForgetBackdrop() {
    // Version 0 stands for nothing kept, so a real backdrop must not carry it. The next Submit
    // then redraws the texture at once if the backdrop is still the one last seen.
    keptVersion_ = 0;
}

// firstIndex counts from the start of the layer's index array, while the index values count from
// the batch's first vertex, hence the two offsets. An empty run, as between two adjacent thin
// triangles, is dropped.
void MeshRenderer2D::SubmitTriangles(const DrawLayer& layer, const DrawBatch& b, int firstIndex,
                                     int indexCount) {
    static_assert(offsetof(DrawVertex, g) == offsetof(DrawVertex, r) + 1 &&
                      offsetof(DrawVertex, b) == offsetof(DrawVertex, r) + 2 &&
                      offsetof(DrawVertex, a) == offsetof(DrawVertex, r) + 3 && sizeof(SDL_Color) == 4,
                  "the vertex colour is read as an SDL_Color");
    if (indexCount <= 0) return;
    constexpr int kStride = int(sizeof(DrawVertex));
    const DrawVertex* v = layer.vertices.data() + b.firstVertex;
    SDL_RenderGeometryRaw(renderer_, nullptr, &v->x, kStride, reinterpret_cast<const SDL_Color*>(&v->r),
                          kStride, nullptr, 0, b.vertexCount, layer.indices.data() + firstIndex, indexCount,
                          int(sizeof(int)));
}

void MeshRenderer2D::DrawLayerOf(const DrawLayer& layer, bool direct, const std::vector<DrawText>* texts) {
    size_t text = 0;
    for (const DrawBatch& b : layer.batches) {
        // textsBefore is a running total: at the start a value of 2 draws texts 0 and 1 before
        // this batch, and a next batch with 2 again adds none. The cursor never goes back.
        if (texts)
            while (text < texts->size() && int(text) < b.textsBefore) text_.Draw((*texts)[text++]);
        DrawBatchOf(layer, b, direct);
    }
    if (texts)
        while (text < texts->size()) text_.Draw((*texts)[text++]);
}

void MeshRenderer2D::DrawBatchOf(const DrawLayer& layer, const DrawBatch& b, bool direct) {
    SDL_SetRenderDrawBlendMode(renderer_, b.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    ++batches_;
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
    // With 12 indices and only the second triangle thin, indices 0 to 2 go to SDL, 3 to 5 are
    // filled here, and 6 to 11 follow as the last run, so the drawing order is kept.
    for (int i = 0; i + 2 < b.indexCount; i += 3) {
        const DrawVertex &p0 = v[idx[i]], &p1 = v[idx[i + 1]], &p2 = v[idx[i + 2]];
        if (!SoftwareTriangles::Thin(p0, p1, p2)) continue;
        SubmitTriangles(layer, b, b.firstIndex + run, i - run);
        SDL_RenderFlush(renderer_);
        if (SoftwareTriangles::Fill(direct_, p0, p1, p2, b.blended))
            ++directTriangles_;
        else
            SubmitTriangles(layer, b, b.firstIndex + i, 3);
        run = i + 3;
    }
    SubmitTriangles(layer, b, b.firstIndex + run, b.indexCount - run);
}

// Draws the backdrop into the texture; false when there is no texture to draw into.
bool MeshRenderer2D::KeepBackdrop(const DrawList& list) {
    // One failure is final: later frames draw the backdrop directly instead of retrying and
    // logging each time.
    if (textureFailed_) return false;
    if (!backdrop_ || backdropW_ != list.width || backdropH_ != list.height) {
        if (backdrop_) SDL_DestroyTexture(backdrop_);
        backdrop_ =
            SDL_CreateTexture(renderer_, pictureFormat_, SDL_TEXTUREACCESS_TARGET, list.width, list.height);
        if (!backdrop_) {
            Log::Warning(std::string("The backdrop is drawn every frame: no texture to keep it in (") +
                         SDL_GetError() + ")");
            textureFailed_ = true;
            return false;
        }
        backdropW_ = list.width;
        backdropH_ = list.height;
        SDL_SetTextureBlendMode(backdrop_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(backdrop_, SDL_ScaleModeNearest);
    }
    if (SDL_SetRenderTarget(renderer_, backdrop_) != 0) {
        Log::Warning(std::string("The backdrop is drawn every frame: cannot draw into its texture (") +
                     SDL_GetError() + ")");
        textureFailed_ = true;
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, list.clearR, list.clearG, list.clearB, 255);
    SDL_RenderClear(renderer_);
    // Not direct, even when a surface is set: that surface is not this texture, so thin triangles
    // would miss the picture being kept.
    DrawLayerOf(list.backdrop, false, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    keptVersion_ = list.backdropVersion;
    return true;
}

void MeshRenderer2D::Submit(const DrawList& list) {
    batches_ = 0;
    directTriangles_ = 0;
    usedKept_ = false;
    if (!list.backdrop.empty() && list.width > 0 && list.height > 0) {
        // Kept only once it has stayed the same for a frame: a sliding board would otherwise pay for a
        // texture it never reuses.
        if (list.backdropVersion == keptVersion_ ||
            (list.backdropVersion == seenVersion_ && KeepBackdrop(list))) {
            SDL_RenderCopy(renderer_, backdrop_, nullptr, nullptr);
            usedKept_ = true;
        }
    }
    if (!usedKept_) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, list.clearR, list.clearG, list.clearB, 255);
        SDL_RenderClear(renderer_);
        DrawLayerOf(list.backdrop, direct_ != nullptr, nullptr);
    }
    // Updated only after the comparison above. For version 7 on three frames running, the first
    // draws directly, the second fills the texture and copies it, the third only copies.
    seenVersion_ = list.backdropVersion;
    text_.Begin(list.width, list.height);
    DrawLayerOf(list.meshes, direct_ != nullptr, &list.texts);
    text_.End();
}
