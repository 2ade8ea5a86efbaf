// Where the daily screen and the daily explanation put what, on the 4 x 8 menu grid: grid positions, sizes
// and terms.
#pragma once
#include "engine/Maths.h"

namespace DailyLayout {
// The sets, with today's date and weekday above them and the outlook below.
constexpr Vector2 kTitle{1.5f, 0.3f};
constexpr float kTitleFont = 0.36f;
constexpr Vector2 kDay{1.5f, 0.95f};
constexpr float kDayFont = 0.3f;
constexpr float kLabelWidth = 3.8f;
// Set i's button (a stage button in its daily form) sits at SET_FIRST + i * SET_STEP rows.
constexpr Vector2 kSetFirst{1.5f, 2.0f};
constexpr float kSetStep = 1.1f;
constexpr float kSetIdWidth = 0.75f; // room for a two-letter id (DA) at the stage button's id font
constexpr Vector2 kToday{1.5f, 5.2f};
constexpr Vector2 kTomorrow{1.5f, 5.95f};
constexpr float kOutlookFont = 0.26f;
constexpr Vector2 kBack{0, 7};
constexpr Vector2 kQuestion{3, 7};
constexpr float kQuestionFont = 0.4f;

// The loading view: the turning cursor, the preparing (then done) text, the bar and its percentage.
constexpr Vector2 kSpin{1.5f, 2.3f};
constexpr float kSpinScale = 0.9f;
constexpr Vector2 kPreparing{1.5f, 3.4f};
constexpr float kPreparingFont = 0.24f;
constexpr Vector2 kBar{1.5f, 4.3f};
constexpr float kBarHeight = 0.5f;
constexpr Vector2 kPercent{1.5f, 5.0f};
constexpr float kPercentFont = 0.3f;

// The explanation: the description and one line per weekday, then back.
constexpr Vector2 kDescription{1.5f, 3.0f};
constexpr float kDescriptionFont = 0.25f;
constexpr Vector2 kQuestionBack{3, 7};

constexpr const char* kTermPreparing = "daily_preparing";
constexpr const char* kTermDone = "daily_done";
} // namespace DailyLayout
