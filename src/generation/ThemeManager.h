// Owns the theme list and picks the themes of a day's daily sets.
#pragma once
#include "core/Delegates.h"
#include "core/Singleton.h"
#include "generation/ThemeList.h"

#include <memory>
#include <vector>

class ThemeManager : public Singleton<ThemeManager> {
public:
    std::unique_ptr<ThemeList> themeList;
    VoidDelegate eventThemeListUpdated;

    void Init() override { LoadFromLocal(); }
    void LoadFromLocal();
    int GetThemeListVersion();
    int GetNumStagesForDay(int day) const;
    // One theme per set, each picked with seed + i, ordered by ascending reward_count; a pick is missing
    // only when the list has no themes at all.
    std::vector<const GenTheme*> GetTodaysThemes(int seed, int numThemes, int dayId);
    static int CompareThemeByReward(const GenTheme* a, const GenTheme* b);
};
