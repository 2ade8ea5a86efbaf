// Where the palette screen puts what, on the 4 x 8 menu grid: the title, one button per palette, the back
// button, and the parts of a palette button.
#pragma once
#include "engine/Maths.h"

namespace PaletteLayout {
constexpr Vector2 TITLE{1.5f, 0.3f};
constexpr float TITLE_WIDTH = 3.6f;
constexpr float TITLE_FONT = 0.36f;
// Palette i sits in column i % 2 and row i / 2 of a two-column table: a shipped list longer than
// COLUMNS * ROWS keeps going downwards over the back button's row, so keep the list within it.
constexpr int COLUMNS = 2;
constexpr int ROWS = 4;
constexpr Vector2 FIRST{0.5f, 1.6f};  // grid position of palette 0
constexpr Vector2 STEP{2.0f, 1.3f};   // from one column, and one row, to the next
constexpr float BUTTON_WIDTH = 0.75f; // hexagon width (TavoUICellMeshNEW::width), in cells
constexpr float FONT = 0.3f;          // the unlock count of a locked palette
// The preview: the three kinds' bodies in the palette's own colours, side by side on its background.
constexpr float PREVIEW_STEP = 0.38f;
constexpr float PREVIEW_HEIGHT = 0.32f;
constexpr float PREVIEW_BACK_WIDTH = 0.62f;
constexpr float PREVIEW_BACK_HEIGHT = 0.66f;
// The selected palette's marker: a small diamond under its button.
constexpr float MARKER_BELOW = 0.62f;
constexpr float MARKER_HEIGHT = 0.22f;
constexpr Vector2 BACK{0, 7};
} // namespace PaletteLayout
