// The built-in generation themes, grouped by the weekday that offers them, and the daily set counts.
#pragma once
#include "generation/GenTheme.h"

#include <map>
#include <optional>
#include <vector>

class ThemeList {
public:
    int themeListVersion = 1;
    std::vector<GenTheme> themes;
    // Daily sets per day id (Monday 0 .. Sunday 6).
    std::vector<int> weekDayNumSets;
    // Day id (-1 for no particular day) to the indices in themes offered that day; unset until built.
    std::optional<std::map<int, std::vector<int>>> dayThemes;

    void InitLocalThemes();
    void InitDayLists();
    int GetNumSetsForDay(int day) const;
    // A theme offered on that day, or any theme when the day has none; nullptr when there are no themes.
    const GenTheme* GetRndThemeForDay(int day, int seed) const;
    const GenTheme* GetRndTheme(int seed) const;
};
