// Where the daily screen and the daily explanation put what, on the 4 x 8 menu grid: grid positions, sizes
// and terms.
#pragma once
#include "engine/Maths.h"

namespace DailyLayout {
// The sets, with today's date and weekday above them and the outlook below.
constexpr Vector2 TITLE{1.5f, 0.3f};
constexpr float TITLE_FONT = 0.36f;
constexpr Vector2 DAY{1.5f, 0.95f};
constexpr float DAY_FONT = 0.3f;
constexpr float LABEL_WIDTH = 3.8f;
// Set i's button (a stage button in its daily form) sits at SET_FIRST + i * SET_STEP rows.
constexpr Vector2 SET_FIRST{1.5f, 2.0f};
constexpr float SET_STEP = 1.1f;
constexpr float SET_ID_WIDTH = 0.75f; // room for a two-letter id (DA) at the stage button's id font
constexpr Vector2 TODAY{1.5f, 5.2f};
constexpr Vector2 TOMORROW{1.5f, 5.95f};
constexpr float OUTLOOK_FONT = 0.26f;
constexpr Vector2 BACK{0, 7};
constexpr Vector2 QUESTION{3, 7};
constexpr float QUESTION_FONT = 0.4f;

// The loading view: the turning cursor, the preparing (then done) text, the bar and its percentage.
constexpr Vector2 SPIN{1.5f, 2.3f};
constexpr float SPIN_SCALE = 0.9f;
constexpr Vector2 PREPARING{1.5f, 3.4f};
constexpr float PREPARING_FONT = 0.24f;
constexpr Vector2 BAR{1.5f, 4.3f};
constexpr float BAR_HEIGHT = 0.5f;
constexpr Vector2 PERCENT{1.5f, 5.0f};
constexpr float PERCENT_FONT = 0.3f;

// The explanation: the description and one line per weekday, then back.
constexpr Vector2 DESCRIPTION{1.5f, 3.0f};
constexpr float DESCRIPTION_FONT = 0.2f;
constexpr Vector2 QUESTION_BACK{3, 7};

constexpr const char* TERM_PREPARING = "daily_preparing";
constexpr const char* TERM_DONE = "daily_done";
} // namespace DailyLayout
