// Where the about screen puts what, on the 4 x 8 menu grid: the credit lines with their terms, and the back
// button.
#pragma once
#include "engine/Maths.h"

namespace AboutLayout {
struct Line {
    const char* term;
    float row;  // grid row of the line's centre
    float font; // text height in cells
};
constexpr float LEFT = 1.5f; // grid column of the text's centre
constexpr float WIDTH = 3.6f;
constexpr Line TITLE{"about_title", 1.8f, 0.34f};
// Rows 2 to 5 (grid rows 1.5 to 5.5) carry no background cells: the credits fill them.
constexpr Line LINES[] = {
    {"about_game", 2.2f, 0.16f},        {"about_version", 2.5f, 0.15f},
    {"about_libraries", 2.9f, 0.19f},   {"about_lib_sdl", 3.2f, 0.115f},
    {"about_lib_text", 3.45f, 0.115f},  {"about_lib_fontconfig", 3.7f, 0.115f},
    {"about_fonts", 4.1f, 0.19f},       {"about_font_dejavu", 4.4f, 0.115f},
    {"about_font_noto", 4.65f, 0.115f}, {"about_sounds", 5.05f, 0.115f},
    {"about_code", 5.3f, 0.115f},
};
constexpr Vector2 BACK{0, 7};
constexpr Vector2 REVIEW{2, 7};
} // namespace AboutLayout
