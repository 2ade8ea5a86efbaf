// The frame's draw list drawn on the page's canvas with WebGL2, texts drawn by the browser in between.
#pragma once
#include "engine/DrawList.h"
#include "engine/Text.h"

#include <functional>
#include <string>

// Draws in the draw list's order: clear, backdrop, each mesh batch after the texts before it, the texts
// left. A batch is one draw call with the desktop's blend mode; texts come from textures the page keeps.
// A text wider than its box is drawn smaller to fit, measured with the browser's own fonts.
class WebCanvas {
public:
    // False when the page has no WebGL2 (logged); nothing is drawn then.
    bool Open();
    bool Ok() const { return open_; }
    void Submit(const DrawList& list);

    // Told of each text drawn, with the glyph height and the width it was drawn at (the browser tests).
    static inline std::function<void(const DrawText& text, int pixels, float width)> textDrawn;

private:
    void DrawLayer(const DrawLayer& layer, const std::vector<DrawText>* texts, const std::string& language);
    bool open_ = false;
    TextFitter fitter_;
    std::string fittedLanguage_;
};
