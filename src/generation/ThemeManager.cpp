// Loading the built-in theme list and choosing a day's themes.
#include "generation/ThemeManager.h"

#include "engine/Log.h"

#include <algorithm>

// Owns the theme list and answers questions about it, building it on first use in
// GetThemeListVersion and GetTodaysThemes. Loading replaces the whole list, so theme pointers
// handed out earlier no longer hold.
void ThemeManager::LoadFromLocal() {
    _theme_list = std::make_unique<ThemeList>();
    _theme_list->InitLocalThemes();
    _theme_list->InitDayLists();
    EventThemeListUpdated.Invoke();
}

int ThemeManager::GetThemeListVersion() {
    if (!_theme_list) LoadFromLocal();
    return _theme_list ? _theme_list->_theme_list_version : 0;
}

int ThemeManager::GetNumStagesForDay(int day) const {
    // This method is const and cannot load the list, so it answers 2 until another call has.
    if (!_theme_list) {
        Log::Error("Theme list null.");
        return 2;
    }
    return _theme_list->GetNumSetsForDay(day);
}

std::vector<const GenTheme*> ThemeManager::GetTodaysThemes(int seed, int num_themes, int day_id) {
    if (!_theme_list) LoadFromLocal();
    std::vector<const GenTheme*> themes;
    // Each set draws with its own seed, so two sets may get the same theme.
    for (int i = 0; i < num_themes; ++i) themes.push_back(_theme_list->GetRndThemeForDay(day_id, seed + i));
    // Puts the smallest reward first; equal rewards keep their draw order.
    std::stable_sort(themes.begin(), themes.end(),
                     [](const GenTheme* a, const GenTheme* b) { return CompareThemeByReward(a, b) < 0; });
    return themes;
}

int ThemeManager::CompareThemeByReward(const GenTheme* a, const GenTheme* b) {
    if (!a || !b) return 0;
    return a->reward_count < b->reward_count ? -1 : (a->reward_count > b->reward_count ? 1 : 0);
}
