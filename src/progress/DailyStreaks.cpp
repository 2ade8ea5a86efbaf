// Streaks from the set and level lines of the history.
#include "progress/DailyStreaks.h"

#include <algorithm>
#include <set>

DailyStreaks CountDailyStreaks(const PlayHistory& history, const LocalDate& today) {
    std::set<int64_t> finished, played;
    for (const SetRecord& s : history.Sets()) {
        if (s.mode != PlayMode::Daily) continue;
        const std::optional<LocalDate> setDate = PlayHistory::DateOfDailySet(s.set);
        if (setDate && *setDate == s.played) finished.insert(s.played.DayNumber());
    }
    for (const LevelRecord& l : history.Levels()) {
        if (l.mode != PlayMode::Daily) continue;
        const std::optional<LocalDate> setDate = PlayHistory::DateOfDailySet(l.set);
        if (setDate && *setDate == l.played) played.insert(l.played.DayNumber());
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
    const int64_t now = today.DayNumber();
    // Today still open: the run up to yesterday is alive.
    int64_t day = finished.count(now) ? now : now - 1;
    while (finished.count(day)) {
        ++out.current;
        --day;
    }
    return out;
}
