// The built-in theme table and the per-day theme lookup.
#include "generation/ThemeList.h"

#include "engine/Log.h"
#include "engine/Random.h"

namespace {
// The arguments are positional and mostly plain ints, so two swapped in a table row still compile.
// The size multiplier and spawn chance are not parameters: they are 1 for each built-in theme.
GenTheme MakeTheme(int spawnDay, IntVector2 sizeMin, IntVector2 sizeMax, int typeNum, int lengthMin,
                   int lengthMax, int variance, int sizeIncrease, int crossingMax, int multiMax, int reward) {
    GenTheme t;
    t.spawnDay = spawnDay;
    t.sizeMin = sizeMin;
    t.sizeMax = sizeMax;
    t.tavoTypeNum = typeNum;
    t.tavoLengthMin = lengthMin;
    t.tavoLengthMax = lengthMax;
    t.tavoLengthVariance = variance;
    t.tavoSizeMulti = 1.0f;
    t.tavoSizeIncrease = sizeIncrease;
    t.multiCrossingMax = crossingMax;
    t.multiMax = multiMax;
    t.rewardCount = reward;
    t.spawnChanceMod = 1.0f;
    return t;
}
} // namespace

void ThemeList::InitLocalThemes() {
    // Index 0 is Monday, so Friday (index 4) has one set and Saturday and Sunday have three each.
    weekDayNumSets = {2, 2, 2, 2, 1, 3, 3};
    themeListVersion = 31;
    // The first argument is the spawn day. No row has 5 or 6, so weekend picks fall back to the
    // whole table. Picks go by index, so adding or reordering rows changes which theme a seed
    // gives.
    themes = {
        MakeTheme(1, {3, 4}, {3, 5}, 2, 12, 16, 3, 1, 4, 6, 2),
        MakeTheme(0, {3, 3}, {3, 3}, 2, 8, 10, 4, 0, 2, -1, 1),
        MakeTheme(2, {3, 4}, {3, 4}, 3, 10, 15, 1, 0, 2, 5, 3),
        MakeTheme(3, {3, 4}, {3, 8}, 3, 10, 15, 1, 1, 2, 5, 4),
        // Friday's: the densest boards. With 7 nodes and paths of 24 to 28 steps one board in 250 had a
        // single solution, too few for the tries a day can pay; 5 nodes and 20 to 24 steps give one in 33.
        MakeTheme(4, {4, 5}, {4, 8}, 3, 20, 24, 3, 1, 4, 5, 5),
    };
}

// Needs themes filled first, and must run again after they change, because the lists hold indices
// into them. The emplace drops earlier lists, so a rebuild does not add an index twice.
void ThemeList::InitDayLists() {
    dayThemes.emplace();
    for (int day = -1; day <= 6; ++day) (*dayThemes)[day];
    for (int i = 0; i < int(themes.size()); ++i) (*dayThemes)[themes[size_t(i)].spawnDay].push_back(i);
}

// Days past Sunday wrap round: day 9 reads index 2. A negative day or a table not yet filled logs
// an error and gives 2.
int ThemeList::GetNumSetsForDay(int day) const {
    if (day >= 0 && day % 7 < int(weekDayNumSets.size())) return weekDayNumSets[size_t(day % 7)];
    Log::Error("Num sets week day array error.");
    return 2;
}

// Unlike the set count, the day is not wrapped here, so it must be 0 to 6 to reach its own list.
// The result points into themes and is valid only while that vector is unchanged.
const GenTheme* ThemeList::GetRndThemeForDay(int day, int seed) const {
    Random::InitState(seed);
    if (!dayThemes) {
        Log::Warning("Theme day dictionary is null.");
    } else if (auto it = dayThemes->find(day); it != dayThemes->end() && !it->second.empty() && day >= 0) {
        return &themes[size_t(it->second[size_t(Random::Range(0, int(it->second.size())))])];
    }
    // Nothing has been drawn on this path and the callee seeds again, so the pick equals a direct
    // GetRndTheme(seed).
    return GetRndTheme(seed);
}

const GenTheme* ThemeList::GetRndTheme(int seed) const {
    Random::InitState(seed);
    if (themes.empty()) return nullptr;
    return &themes[size_t(Random::Range(0, int(themes.size())))];
}
