// WebGL2 submission of the draw list, through the page's side of the backend (library_tavo.js).
#include "platform/web/WebCanvas.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

extern "C" {
int tavo_gl_init();
void tavo_gl_begin(int width, int height, int r, int g, int b);
// Vertices are measured in bytes but indices in entries; the batches that follow address this data
// by vertex and index offsets.
void tavo_gl_layer(const void* vertices, int vertexBytes, const int* indices, int indexCount);
void tavo_gl_batch(int blended, int firstVertex, int firstIndex, int indexCount, int stride);
float tavo_gl_text(const char* text, float x, float y, int pixels, int r, int g, int b, int a, int align,
                   const char* language);
float tavo_gl_text_width(const char* text, int pixels, const char* language);
void tavo_gl_end();
}

namespace {
// As on the desktop: texts too small to read are left out, huge ones capped.
constexpr int kMaxPixelHeight = 400;
} // namespace

bool WebCanvas::Open() {
    // Two 4-byte floats put the colour at offset 8, and its four bytes make 12. Changing
    // DrawVertex stops the build here instead of feeding the shader shifted data.
    static_assert(offsetof(DrawVertex, r) == 8 && sizeof(DrawVertex) == 12, "the shader reads x, y, rgba");
    open_ = tavo_gl_init() != 0;
    if (!open_) Log::Error("This browser has no WebGL2: the game cannot draw");
    return open_;
}

// One text position runs through the whole layer, because textsBefore counts from the layer's
// start. With three texts and batches whose textsBefore is 0, 2 and 2, the first two texts go
// before the second batch and the third after the last batch.
void WebCanvas::DrawLayer(const ::DrawLayer& layer, const std::vector<DrawText>* texts,
                          const std::string& language) {
    size_t text = 0;
    auto drawText = [&](const DrawText& t) {
        int pixels = std::min(int(std::lround(t.pixels)), kMaxPixelHeight);
        if (t.text.empty()) return;
        // Measures with the same language that the text is drawn in, since the page's fonts depend
        // on it. The size that comes back may be too small, so the limit of 2 pixels is tested
        // after fitting.
        pixels = fitter_.Fit(t.text, pixels, t.boxWidth, [&](int size) {
            return tavo_gl_text_width(t.text.c_str(), size, language.c_str());
        });
        if (pixels < 2) return;
        // 0 is left, 2 is right, and any other alignment is sent as 1.
        const int align = t.align == TextAlign::Left ? 0 : t.align == TextAlign::Right ? 2 : 1;
        const float width =
            tavo_gl_text(t.text.c_str(), t.x, t.y, pixels, t.r, t.g, t.b, t.a, align, language.c_str());
        if (textDrawn) textDrawn(t, pixels, width);
    };
    if (!layer.empty())
        tavo_gl_layer(layer.vertices.data(), int(layer.vertices.size() * sizeof(DrawVertex)),
                      layer.indices.data(), int(layer.indices.size()));
    for (const DrawBatch& b : layer.batches) {
        if (texts)
            while (text < texts->size() && int(text) < b.textsBefore) drawText((*texts)[text++]);
        tavo_gl_batch(b.blended ? 1 : 0, b.firstVertex, b.firstIndex, b.indexCount, int(sizeof(DrawVertex)));
    }
    // Draws the texts behind the last batch, or the whole list when the layer has no batches.
    if (texts)
        while (text < texts->size()) drawText((*texts)[text++]);
}

// The backdrop gets no texts; they belong to the mesh layer and so lie above the backdrop.
void WebCanvas::Submit(const DrawList& list) {
    if (!open_) return;
    // The page's fonts are the language's: sizes fitted in another are measured again.
    if (list.language != fittedLanguage_) {
        fitter_.Clear();
        fittedLanguage_ = list.language;
    }
    tavo_gl_begin(list.width, list.height, list.clearR, list.clearG, list.clearB);
    DrawLayer(list.backdrop, nullptr, list.language);
    DrawLayer(list.meshes, &list.texts, list.language);
    tavo_gl_end();
}
