// Loading the built-in theme list and choosing a day's themes.
#include "generation/ThemeManager.h"

#include "engine/Log.h"

#include <algorithm>

// Replacing the list frees the old one, so theme pointers handed out earlier by GetTodaysThemes
// dangle after a reload. The event comes last, when the day lists are ready for its listeners.
void ThemeManager::LoadFromLocal() {
    themeList = std::make_unique<ThemeList>();
    themeList->InitLocalThemes();
    themeList->InitDayLists();
    eventThemeListUpdated.Invoke();
}

int ThemeManager::GetThemeListVersion() {
    if (!themeList) LoadFromLocal();
    return themeList ? themeList->themeListVersion : 0;
}

// Being const, this cannot load the list as the other getters do.
int ThemeManager::GetNumStagesForDay(int day) const {
    if (!themeList) {
        Log::Error("Theme list null.");
        return 2;
    }
    return themeList->GetNumSetsForDay(day);
}

// Picks are independent and may repeat: Friday has one theme, so each of its picks is that one.
std::vector<const GenTheme*> ThemeManager::GetTodaysThemes(int seed, int numThemes, int dayId) {
    if (!themeList) LoadFromLocal();
    std::vector<const GenTheme*> themes;
    for (int i = 0; i < numThemes; ++i) themes.push_back(themeList->GetRndThemeForDay(dayId, seed + i));
    // A stable sort keeps equal rewards in pick order, so one seed gives one order.
    std::stable_sort(themes.begin(), themes.end(),
                     [](const GenTheme* a, const GenTheme* b) { return CompareThemeByReward(a, b) < 0; });
    return themes;
}

// Null ties with everything, which is a consistent order only because picks are either all null or
// all set.
int ThemeManager::CompareThemeByReward(const GenTheme* a, const GenTheme* b) {
    if (!a || !b) return 0;
    return a->rewardCount < b->rewardCount ? -1 : (a->rewardCount > b->rewardCount ? 1 : 0);
}
