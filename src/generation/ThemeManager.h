// Owns the theme list and picks the themes of a day's daily sets.
#pragma once
#include "core/Delegates.h"
#include "core/MonoSingleton.h"
#include "generation/ThemeList.h"

#include <memory>
#include <vector>

class ThemeManager : public MonoSingleton<ThemeManager> {
public:
    std::unique_ptr<ThemeList> _theme_list;
    VoidDelegate EventThemeListUpdated;

    void Init() override { LoadFromLocal(); }
    void LoadFromLocal();
    int GetThemeListVersion();
    int GetNumStagesForDay(int day) const;
    // One theme per set, each picked with seed + i, ordered by ascending reward_count; a pick is missing
    // only when the list has no themes at all.
    std::vector<const GenTheme*> GetTodaysThemes(int seed, int num_themes, int day_id);
    static int CompareThemeByReward(const GenTheme* a, const GenTheme* b);
};
