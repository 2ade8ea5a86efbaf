// The built-in theme table and the per-day theme lookup.
#include "generation/ThemeList.h"

#include "engine/Log.h"
#include "engine/Random.h"

namespace {
// Holds the fixed theme table and draws themes from it by day and seed. InitLocalThemes must run
// before InitDayLists, which sorts the table's indices into one list per day. Each draw seeds the
// random generator first, so the same table, day and seed give the same theme.
GenTheme MakeTheme(int spawnDay, IntVector2 sizeMin, IntVector2 sizeMax, int typeNum, int lengthMin,
                   int lengthMax, int variance, int sizeIncrease, int crossingMax, int multiMax, int reward) {
    GenTheme t;
    t.spawn_day = spawnDay;
    t.size_min = sizeMin;
    t.size_max = sizeMax;
    t.tavo_type_num = typeNum;
    t.tavo_length_min = lengthMin;
    t.tavo_length_max = lengthMax;
    t.tavo_length_variance = variance;
    t.tavo_size_multi = 1.0f;
    t.tavo_size_increase = sizeIncrease;
    t.multi_crossing_max = crossingMax;
    t.multi_max = multiMax;
    t.reward_count = reward;
    t.spawn_chance_mod = 1.0f;
    return t;
}
} // namespace

void ThemeList::InitLocalThemes() {
    _week_day_num_sets = {2, 2, 2, 2, 1, 3, 3};
    _theme_list_version = 30;
    // The first argument is the spawn day. Days 5 and 6 have no theme of their own and draw from
    // the whole table. Reordering entries changes which theme a seed picks.
    _themes = {
        MakeTheme(1, {3, 4}, {3, 5}, 2, 12, 16, 3, 1, 4, 6, 2),
        MakeTheme(0, {3, 3}, {3, 3}, 2, 8, 10, 4, 0, 2, -1, 1),
        MakeTheme(2, {3, 4}, {3, 4}, 3, 10, 15, 1, 0, 2, 5, 3),
        MakeTheme(3, {3, 4}, {3, 8}, 3, 10, 15, 1, 1, 2, 5, 4),
        MakeTheme(4, {4, 5}, {4, 8}, 3, 24, 28, 3, 1, 4, 7, 5),
    };
}

void ThemeList::InitDayLists() {
    _day_themes.emplace();
    // Creates the lists for -1 to 6 up front, so days without themes have an empty one. The lists
    // hold positions in _themes and must be rebuilt when that changes.
    for (int day = -1; day <= 6; ++day) (*_day_themes)[day];
    for (int i = 0; i < int(_themes.size()); ++i) (*_day_themes)[_themes[size_t(i)].spawn_day].push_back(i);
}

int ThemeList::GetNumSetsForDay(int day) const {
    // Day ids past the week wrap around: 8 counts as day 1 and gives 2 sets.
    if (day >= 0 && day % 7 < int(_week_day_num_sets.size())) return _week_day_num_sets[size_t(day % 7)];
    Log::Error("Num sets week day array error.");
    return 2;
}

const GenTheme* ThemeList::GetRndThemeForDay(int day, int seed) const {
    Random::InitState(seed);
    if (!_day_themes) {
        Log::Warning("Theme day dictionary is null.");
    } else if (auto it = _day_themes->find(day);
               it != _day_themes->end() && !it->second.empty() && day >= 0) {
        return &_themes[size_t(it->second[size_t(Random::Range(0, int(it->second.size())))])];
    }
    return GetRndTheme(seed);
}

const GenTheme* ThemeList::GetRndTheme(int seed) const {
    Random::InitState(seed);
    if (_themes.empty()) return nullptr;
    // The upper bound is exclusive, so the index stays inside the table. The pointer is valid only
    // while _themes is unchanged.
    return &_themes[size_t(Random::Range(0, int(_themes.size())))];
}
