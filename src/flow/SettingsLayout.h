// Where the settings screen puts what, on the 4 x 8 menu grid: grid positions, sizes and terms.
#pragma once
#include "engine/Maths.h"

namespace SettingsLayout {
struct Item {
    const char* name;
    Vector2 grid; // grid position of the widget's centre (column, row; row 0 at the top)
    float width;  // hexagon width (CellButtonMesh::width), in cells
    const char* term;
};
constexpr float kFont = 0.25f;
// Hexagon height (CellButtonMesh::height): a little under the row step, so outlines keep apart.
constexpr float kHeight = 0.8f;
// A label may reach this share of the way into its button's points, where the hexagon narrows.
constexpr float kTextIntoPoints = 0.5f;

// Rows 0.86 apart from the title down, so that Apply ends above the back button's diamond.
constexpr Item kTitle{"Title", {1.5f, 0.0f}, 3.2f, "settings_title"};
constexpr Item kLanguage{"Language", {1.5f, 0.85f}, 3.0f, "settings_language"};
constexpr Item kAbout{"About", {1.5f, 1.71f}, 3.0f, "settings_about"};
constexpr Item kAnimation{"Swipe Animation", {1.5f, 2.57f}, 3.0f, "settings_animation"};
constexpr Item kDeleteSave{"Delete Save", {1.5f, 3.43f}, 3.0f, "_reset_data"};
// Desktop only: rows 4 to 6.
constexpr Item kResolution{"Resolution", {1.5f, 4.29f}, 1.5f, ""};
constexpr Item kResolutionLeft{"Resolution Left", {0.2f, 4.29f}, 0, ""};
constexpr Item kResolutionRight{"Resolution Right", {2.8f, 4.29f}, 0, ""};
constexpr Item kFullscreen{"Full Screen", {1.5f, 5.15f}, 3.0f, "settings_fullscreen"};
constexpr Item kApply{"Apply", {1.5f, 6.01f}, 3.0f, "settings_apply"};
constexpr Item kBack{"Back", {0, 7}, 0, ""};

// The tick of a switch: a small diamond inside the right end of its button; the label keeps to the
// button's part left of it, TICK_ROOM from the button's right end.
constexpr float kTickHeight = 0.3f;
constexpr float kTickInset = 0.35f;
constexpr float kTickRoom = 0.6f;
} // namespace SettingsLayout
