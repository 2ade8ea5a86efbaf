// Where the palette screen puts what, on the 4 x 8 menu grid: the title, one button per palette, the back
// button, and the parts of a palette button.
#pragma once
#include "engine/Maths.h"

namespace PaletteLayout {
constexpr Vector2 kTitle{1.5f, 0.3f};
constexpr float kTitleWidth = 3.6f;
constexpr float kTitleFont = 0.36f;
// Palette i sits in column i % 2 and row i / 2 of a two-column table: a shipped list longer than
// COLUMNS * ROWS keeps going downwards over the back button's row, so keep the list within it.
constexpr int kColumns = 2;
constexpr int kRows = 4;
constexpr Vector2 kFirst{0.5f, 1.6f}; // grid position of palette 0
constexpr Vector2 kStep{2.0f, 1.3f};  // from one column, and one row, to the next
constexpr float kButtonWidth = 0.75f; // hexagon width (CellButtonMesh::width), in cells
constexpr float kFont = 0.3f;         // the unlock count of a locked palette
// The preview: the three kinds' bodies in the palette's own colours, side by side on its background.
constexpr float kPreviewStep = 0.38f;
constexpr float kPreviewHeight = 0.32f;
constexpr float kPreviewBackWidth = 0.62f;
constexpr float kPreviewBackHeight = 0.66f;
// The selected palette's marker: a small diamond under its button.
constexpr float kMarkerBelow = 0.62f;
constexpr float kMarkerHeight = 0.22f;
constexpr Vector2 kBack{0, 7};
} // namespace PaletteLayout
