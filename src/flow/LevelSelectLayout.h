// Where level selection puts what, on the 4 x 8 menu grid: the 25 level buttons, the set's title and
// the back button.
#pragma once
#include "engine/Maths.h"

namespace LevelSelectLayout {
// Level 1 alone at the top left; then four a row, levels 2 to 5 in row 1 up to 22 to 25 in row 6.
constexpr Vector2 LevelPosition(int levelID) {
    if (levelID <= 0) return {0, 0};
    return {float((levelID - 1) % 4), float((levelID - 1) / 4 + 1)};
}
constexpr float kButtonWidth = 0; // a diamond, like the title letters of the menu
constexpr float kFont = 0.28f;
// The title beside level 1: the set's id over a bar.
constexpr Vector2 kTitle{2, 0};
constexpr Vector2 kTitleSize{2.6f, 0.6f};
constexpr float kTitleFont = 0.42f;
constexpr float kBarWidth = 1.6f;
constexpr float kBarHeight = 0.05f;
constexpr float kBarBelow = 0.33f;
constexpr Vector2 kBack{0, 7};
} // namespace LevelSelectLayout
