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
constexpr float kLeft = 1.5f; // grid column of the text's centre
constexpr float kWidth = 3.6f;
constexpr Line kTitle{"about_title", 0.85f, 0.34f};
// Rows 1 to 6 (grid rows 0.5 to 6.5) carry no background cells: the credits fill them. The long lines
// are two lines in every language, and the smallest text is 0.185 cells high: 11 pixels on a 960 x 540
// window.
constexpr Line kLines[] = {
    {"about_game", 1.3f, 0.19f},        {"about_version", 1.58f, 0.185f},
    {"about_libraries", 1.98f, 0.22f},  {"about_lib_sdl", 2.4f, 0.185f},
    {"about_lib_text", 2.93f, 0.185f},  {"about_lib_fontconfig", 3.35f, 0.185f},
    {"about_fonts", 3.74f, 0.22f},      {"about_font_dejavu", 4.15f, 0.185f},
    {"about_font_noto", 4.68f, 0.185f}, {"about_sounds", 5.23f, 0.185f},
    {"about_code", 5.76f, 0.185f},
};
constexpr Vector2 kBack{0, 7};
constexpr Vector2 kReview{2, 7};
} // namespace AboutLayout
