// The frame's draw list drawn on the page's canvas with WebGL2, texts drawn by the browser in between.
#pragma once
#include "engine/DrawList.h"

// Draws in the draw list's order: clear, backdrop, each mesh batch after the texts before it, the texts
// left. A batch is one draw call with the desktop's blend mode; texts come from textures the page keeps.
class WebCanvas {
public:
    // False when the page has no WebGL2 (logged); nothing is drawn then.
    bool Open();
    bool Ok() const { return open_; }
    void Submit(const DrawList& list);

private:
    void DrawLayer(const DrawLayer& layer, const std::vector<DrawText>* texts, const std::string& language);
    bool open_ = false;
};
