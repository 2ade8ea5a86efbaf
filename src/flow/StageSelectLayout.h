// Where stage selection puts what, on the 4 x 8 menu grid: the list of sets, the random-level buttons,
// the back button, and the parts of one set's button.
#pragma once
#include "engine/Maths.h"

namespace StageSelectLayout {
// The scrolling list of sets: rows 0 to 5, one row per set. Its viewport ends a little above row 5's
// edge, so a set scrolling in from below stays unseen until it is clear of the dice.
constexpr Vector2 LIST_CENTRE{1.5f, 2.47f};
constexpr Vector2 LIST_SIZE{4, 5.94f};
constexpr float ROW = 1;
constexpr int MIN_ROWS = 6;
// A set's button: the hexagon's width while the set is open and once it is complete; a daily set's
// button is wider by DAILY_EXTRA.
constexpr float BUTTON_WIDTH = 2.425f;
constexpr float BUTTON_WIDTH_DONE = 2.2f;
constexpr float DAILY_EXTRA = 0.5f;
// Inside it, from the left: the set's id, its progress, its reward icons (centred on TRYTE_START,
// TRYTE_STEP apart; the covers cut a hole into an icon until the set is complete).
constexpr Vector2 ID_AT{-1.12f, 0};
constexpr float ID_FONT = 0.36f;
constexpr Vector2 PROGRESS_AT{-0.4f, 0};
constexpr float PROGRESS_FONT = 0.26f;
constexpr Vector2 TRYTE_START{0.85f, 0.02f};
constexpr float TRYTE_STEP = 0.275f;
constexpr float TRYTE_SCALE = 0.3f;
constexpr float COVER_SCALE = 0.15f;
// Icons per button: the most trytes a set is worth.
constexpr int MAX_TRYTE_ICONS = 6;
// The marker under the last open set: a faint outline holding a tryte icon and the trytes needed.
constexpr float MARKER_WIDTH = 1.2f;
constexpr float MARKER_ALPHA = 0.45f;
constexpr Vector2 MARKER_ICON_AT{-0.42f, 0.02f};
constexpr Vector2 MARKER_TEXT_AT{0.16f, 0};
constexpr float MARKER_FONT = 0.28f;
// The random-level buttons in row 6, in the order of RANDOM_LEVEL_BUTTONS: a die whose face counts the
// kinds of the boards it makes, over their size.
constexpr Vector2 RANDOM[3] = {{0.35f, 6.08f}, {1.5f, 6.08f}, {2.65f, 6.08f}};
constexpr const char* RANDOM_LABEL[3] = {"3×4", "4×6", "3×4"};
constexpr float RANDOM_WIDTH = 0;      // a diamond
constexpr float RANDOM_HEIGHT = 1.12f; // a little taller than the list's buttons, for the die
constexpr float RANDOM_FONT = 0.19f;
// The label stays where the diamond is wide enough for it, the die above it.
constexpr Vector2 RANDOM_LABEL_AT{0, -0.09f};
constexpr Vector2 RANDOM_DIE_AT{0, 0.19f};
constexpr float RANDOM_DIE = 0.26f;
constexpr float RANDOM_DIE_STROKE = 0.022f;
constexpr Vector2 BACK{0, 7};
} // namespace StageSelectLayout
