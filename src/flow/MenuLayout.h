// Where the main menu puts what, on the 4 x 8 menu grid: grid positions, sizes and terms.
#pragma once
#include "core/IntVector2.h"
#include "engine/Maths.h"

#include <vector>

namespace MenuLayout {
struct Item {
    const char* name;
    Vector2 grid; // grid position of the widget's centre (column, row; row 0 at the top)
    float width;  // hexagon width (CellButtonMesh::width), in cells
    const char* term;
    std::vector<IntVector2> cells; // the grid positions it covers (no background cell while shown)
};
constexpr float kFont = 0.3f;
constexpr float kLetterFont = 0.42f;

// The title letters read T, A, V, O left to right on row 1; each one is a button of its own.
inline const Item kLetters[4] = {
    {"Letter T", {0, 1}, 0, "", {{0, 1}}},
    {"Letter A", {1, 1}, 0, "", {{1, 1}}},
    {"Letter V", {2, 1}, 0, "", {{2, 1}}},
    {"Letter O", {3, 1}, 0, "", {{3, 1}}},
};
inline const char* const kLetterText[4] = {"T", "A", "V", "O"};
inline const Item kTrytes{"Trytes", {1.5f, 2}, 1.6f, "", {{1, 2}, {2, 2}}};
inline const Item kBegin{"Begin", {1.5f, 4}, 3.2f, "menu_begin", {{0, 4}, {1, 4}, {2, 4}, {3, 4}}};
inline const Item kDaily{"Daily", {1.5f, 5}, 3.2f, "menu_daily", {{0, 5}, {1, 5}, {2, 5}, {3, 5}}};
inline const Item kExit{"Exit", {1.5f, 6}, 3.2f, "menu_exit", {{0, 6}, {1, 6}, {2, 6}, {3, 6}}};
inline const Item kPalette{"Palette", {0, 7}, 0, "", {{0, 7}}};
inline const Item kAbout{"About", {2, 7}, 0, "", {{2, 7}}};
inline const Item kMute{"Mute", {3, 7}, 0, "", {{3, 7}}};

// The mute icon's alpha while muted and while sounding.
constexpr float kMutedAlpha = 0.3f;
constexpr float kSoundAlpha = 1.0f;
} // namespace MenuLayout
