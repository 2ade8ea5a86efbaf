// The daily habit a history holds: streaks, days played and days finished, counted on local dates.
#pragma once
#include "progress/PlayHistory.h"

#include <cstdint>

struct DailyStreaks {
    int current = 0;      // finished days in a row up to today (or up to yesterday, while today is open)
    int longest = 0;      // the longest such run ever
    int daysPlayed = 0;   // days on which a daily level of that day was played
    int daysFinished = 0; // days on which one of that day's daily sets was finished
    bool operator==(const DailyStreaks&) const = default;
};

// A day counts when at least one of its daily sets was finished on that same local date: a past day's set
// played later counts for neither day. Days after today (a clock set back) do not count toward the current
// streak.
DailyStreaks CountDailyStreaks(const PlayHistory& history, const LocalDate& today);
