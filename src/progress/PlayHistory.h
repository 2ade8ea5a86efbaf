// The player's history: every level finished or left and every set finished, as the lines of history.txt.
#pragma once
#include "generation/LocalDate.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class PlayMode { Campaign, Daily, Random };

// A level finished (solved) or left before it was solved.
struct LevelRecord {
    LocalDate played; // the local date it was played on
    PlayMode mode = PlayMode::Campaign;
    std::string set; // "A".."Z", a daily set as "2026-12-30/DA", a random run's size as "4x6"
    int level = 1;   // 1-based within the set
    bool solved = false;
    int64_t tenths = 0; // tenths of a second in play: pauses and time away from the window left out
    int hints = 0;
    int undos = 0;
    bool operator==(const LevelRecord&) const = default;
};

// A set of 25 levels finished.
struct SetRecord {
    LocalDate played;
    PlayMode mode = PlayMode::Campaign;
    std::string set; // as in LevelRecord
    bool operator==(const SetRecord&) const = default;
};

// The level records of one month and mode folded into counts, so the file stays small.
struct MonthSummary {
    int year = 1970, month = 1;
    PlayMode mode = PlayMode::Campaign;
    int solved = 0, left = 0;
    int64_t tenths = 0;
    bool operator==(const MonthSummary&) const = default;
};

class PlayHistory {
public:
    static constexpr const char* kFileName = "history.txt";
    static constexpr const char* kVersionLine = "tavo history 1";
    // Level lines kept one by one; older ones are folded into month summaries. Set lines are never folded:
    // they hold the streaks.
    static constexpr size_t kMaxLevelLines = 20000;

    // Reads the text line by line; a line that cannot be read is dropped alone and counted in badLines.
    // A text without the version line reads as empty (and every line as bad).
    static PlayHistory Parse(std::string_view text, int* badLines = nullptr);
    std::string Format() const;

    void Add(const LevelRecord& record);
    void Add(const SetRecord& record);
    // Folds the oldest level lines into month summaries until at most maxLevelLines remain.
    void Bound(size_t maxLevelLines = kMaxLevelLines);

    const std::vector<LevelRecord>& Levels() const { return levels_; }
    const std::vector<SetRecord>& Sets() const { return sets_; }
    const std::vector<MonthSummary>& Months() const { return months_; }

    // The daily set of the date as the set field writes it ("2026-12-30/DA").
    static std::string DailySetName(const LocalDate& date, std::string_view setLetters);
    // The date a daily set field names, or nothing for other fields.
    static std::optional<LocalDate> DateOfDailySet(std::string_view set);

    static const char* ModeName(PlayMode mode);

private:
    std::vector<LevelRecord> levels_;
    std::vector<SetRecord> sets_;
    std::vector<MonthSummary> months_;
};
