// The word for how hard each weekday's daily sets are, and the measure it follows: `tavo-levels survey`
// gives every weekday's median effort over a year of sets and says where a word and the measure part.
#pragma once

namespace DayDifficulty {
// Localization terms: the scale from very easy up, the sets harder than the campaign's last set ({SET}
// its id), and the days whose sets mix every theme.
inline constexpr const char* kVeryEasy = "_difficulty_0";
inline constexpr const char* kEasy = "_difficulty_1";
inline constexpr const char* kMedium = "_difficulty_2";
inline constexpr const char* kHard = "_difficulty_3";
inline constexpr const char* kBeyondCampaign = "_difficulty_beyond";
inline constexpr const char* kMixed = "_difficulty_random";

// By day id (Monday 0 .. Sunday 6), as measured over the daily sets of 2027 in both orientations (median
// effort Monday 0.0, Tuesday 2.1, Wednesday 1.6, Thursday 2.1, Friday 6.4 against 17.9 for the campaign's
// last set; the weekend's sets come from every theme).
inline constexpr const char* kByDay[7] = {kVeryEasy, kMedium, kEasy, kMedium, kMedium, kMixed, kMixed};

// The word a weekday of sets of that median effort calls for: below 1 the deductions alone nearly always
// do, below 2 one guess looking one step ahead; at the campaign's last set's median or more, beyond it.
const char* ForEffort(double medianEffort, double campaignLastMedian);
} // namespace DayDifficulty
