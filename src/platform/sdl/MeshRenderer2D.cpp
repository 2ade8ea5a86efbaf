// Draw-list submission through SDL_RenderGeometryRaw, with the backdrop kept in a target texture.
#include "platform/sdl/MeshRenderer2D.h"

#include "engine/DrawList.h"
#include "engine/Log.h"

#include <cstddef>

MeshRenderer2D::MeshRenderer2D(SDL_Renderer* renderer, Uint32 pictureFormat)
    : _Renderer(renderer), _PictureFormat(pictureFormat), _Text(renderer) {}

MeshRenderer2D::~MeshRenderer2D() {
    if (_Backdrop) SDL_DestroyTexture(_Backdrop);
}

void MeshRenderer2D::ForgetBackdrop() {
    _KeptVersion = 0;
}

void MeshRenderer2D::DrawLayerOf(const DrawLayer& layer) {
    static_assert(offsetof(DrawVertex, g) == offsetof(DrawVertex, r) + 1 &&
                      offsetof(DrawVertex, b) == offsetof(DrawVertex, r) + 2 &&
                      offsetof(DrawVertex, a) == offsetof(DrawVertex, r) + 3 && sizeof(SDL_Color) == 4,
                  "the vertex colour is read as an SDL_Color");
    constexpr int stride = int(sizeof(DrawVertex));
    for (const DrawBatch& b : layer.batches) {
        const DrawVertex* v = layer.vertices.data() + b.firstVertex;
        SDL_SetRenderDrawBlendMode(_Renderer, b.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderGeometryRaw(_Renderer, nullptr, &v->x, stride, reinterpret_cast<const SDL_Color*>(&v->r),
                              stride, nullptr, 0, b.vertexCount, layer.indices.data() + b.firstIndex,
                              b.indexCount, int(sizeof(int)));
        ++_Batches;
    }
}

// Draws the backdrop into the texture; false when there is no texture to draw into.
bool MeshRenderer2D::KeepBackdrop(const DrawList& list) {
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
    DrawLayerOf(list.backdrop);
    SDL_SetRenderTarget(_Renderer, nullptr);
    _KeptVersion = list.backdropVersion;
    return true;
}

void MeshRenderer2D::Submit(const DrawList& list) {
    _Batches = 0;
    _UsedKept = false;
    if (!list.backdrop.empty() && list.width > 0 && list.height > 0) {
        // Kept only once it has stayed the same for a frame: a sliding board would otherwise pay for a
        // texture it never reuses.
        if (list.backdropVersion == _KeptVersion ||
            (list.backdropVersion == _SeenVersion && KeepBackdrop(list))) {
            SDL_RenderCopy(_Renderer, _Backdrop, nullptr, nullptr);
            _UsedKept = true;
        }
    }
    if (!_UsedKept) {
        SDL_SetRenderDrawBlendMode(_Renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_Renderer, list.clearR, list.clearG, list.clearB, 255);
        SDL_RenderClear(_Renderer);
        DrawLayerOf(list.backdrop);
    }
    _SeenVersion = list.backdropVersion;
    DrawLayerOf(list.meshes);
    _Text.Draw(list.texts, list.width, list.height);
}
