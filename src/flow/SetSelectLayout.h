// Where stage selection puts what, on the 4 x 8 menu grid: the list of sets, the random-level buttons,
// the back button, and the parts of one set's button.
#pragma once
#include "engine/Maths.h"

namespace SetSelectLayout {
// The scrolling list of sets: rows 0 to 5, one row per set. Its viewport ends a little above row 5's
// edge, so a set scrolling in from below stays unseen until it is clear of the dice.
constexpr Vector2 kListCentre{1.5f, 2.47f};
constexpr Vector2 kListSize{4, 5.94f};
constexpr float kRow = 1;
constexpr int kMinRows = 6;
// A set's button: the hexagon's width while the set is open and once it is complete; a daily set's
// button is wider by DAILY_EXTRA.
constexpr float kButtonWidth = 2.425f;
constexpr float kButtonWidthDone = 2.2f;
constexpr float kDailyExtra = 0.5f;
// Inside it, from the left: the set's id, its progress, its reward icons (centred on TRYTE_START,
// TRYTE_STEP apart; the covers cut a hole into an icon until the set is complete).
constexpr Vector2 kIdAt{-1.12f, 0};
constexpr float kIdFont = 0.36f;
constexpr Vector2 kProgressAt{-0.4f, 0};
constexpr float kProgressFont = 0.26f;
constexpr Vector2 kTryteStart{0.85f, 0.02f};
constexpr float kTryteStep = 0.275f;
constexpr float kTryteScale = 0.3f;
constexpr float kCoverScale = 0.15f;
// Icons per button: the most trytes a set is worth.
constexpr int kMaxTryteIcons = 6;
// The marker under the last open set: a faint outline holding a tryte icon and the trytes needed.
constexpr float kMarkerWidth = 1.2f;
constexpr float kMarkerAlpha = 0.45f;
constexpr Vector2 kMarkerIconAt{-0.42f, 0.02f};
constexpr Vector2 kMarkerTextAt{0.16f, 0};
constexpr float kMarkerFont = 0.28f;
// The random-level buttons in row 6, in the order of RANDOM_LEVEL_BUTTONS: a die whose face counts the
// kinds of the boards it makes, over their size.
constexpr Vector2 kRandom[3] = {{0.35f, 6.08f}, {1.5f, 6.08f}, {2.65f, 6.08f}};
constexpr const char* kRandomLabel[3] = {"3×4", "4×6", "3×4"};
constexpr float kRandomWidth = 0;      // a diamond
constexpr float kRandomHeight = 1.12f; // a little taller than the list's buttons, for the die
constexpr float kRandomFont = 0.19f;
// The label stays where the diamond is wide enough for it, the die above it.
constexpr Vector2 kRandomLabelAt{0, -0.09f};
constexpr Vector2 kRandomDieAt{0, 0.19f};
constexpr float kRandomDie = 0.26f;
constexpr float kRandomDieStroke = 0.022f;
constexpr Vector2 kBack{0, 7};
} // namespace SetSelectLayout
