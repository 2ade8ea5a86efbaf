// Streaks from the set and level lines of the history.
#include "progress/DailyStreaks.h"

#include <algorithm>
#include <set>

int64_t DayNumber(const LocalDate& date) {
    // Days from civil: the proleptic Gregorian calendar with years starting in March.
    const int64_t y = date.year - (date.month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t m = date.month;
    const int64_t dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

DailyStreaks CountDailyStreaks(const PlayHistory& history, const LocalDate& today) {
    std::set<int64_t> finished, played;
    for (const SetRecord& s : history.Sets()) {
        if (s.mode != PlayMode::Daily) continue;
        const std::optional<LocalDate> setDate = PlayHistory::DateOfDailySet(s.set);
        if (setDate && *setDate == s.played) finished.insert(DayNumber(s.played));
    }
    for (const LevelRecord& l : history.Levels()) {
        if (l.mode != PlayMode::Daily) continue;
        const std::optional<LocalDate> setDate = PlayHistory::DateOfDailySet(l.set);
        if (setDate && *setDate == l.played) played.insert(DayNumber(l.played));
    }
    // Folded months keep no days; a finished day was played even when its level lines were folded.
    played.insert(finished.begin(), finished.end());

    DailyStreaks out;
    out.daysPlayed = int(played.size());
    out.daysFinished = int(finished.size());
    int run = 0;
    int64_t previous = 0;
    for (int64_t day : finished) {
        run = (run > 0 && day == previous + 1) ? run + 1 : 1;
        previous = day;
        out.longest = std::max(out.longest, run);
    }
    const int64_t now = DayNumber(today);
    // Today still open: the run up to yesterday is alive.
    int64_t day = finished.count(now) ? now : now - 1;
    while (finished.count(day)) {
        ++out.current;
        --day;
    }
    return out;
}
